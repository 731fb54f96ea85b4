#include "platform/input/Pointer.h"

#include <gtest/gtest.h>

#include "platform/video/Window.h"

namespace {

using namespace Platform;

// Where the system cannot capture, warp or shape the pointer (no video, SDL's dummy
// driver), the calls refuse without harm and the game carries on.
TEST(PointerTest, RefusalsAreAnswersNotFailures)
{
    int x = 5;
    int y = 7;
    EXPECT_FALSE(CapturePointer(true));
    EXPECT_FALSE(GetPointerPosition(x, y));
    EXPECT_FALSE(MovePointerBy(3, 4));
    EXPECT_EQ(x, 5);

    WindowOptions options;
    options.width = 64;
    options.height = 48;
    std::string error;
    auto window = Window::Create(options, error);
    ASSERT_TRUE(window) << error;
    // The dummy driver has no pointer focus and no system cursors: each call answers
    // for itself, and asking twice answers the same.
    const bool shaped = window->SetPointerShape(PointerShape::Hand);
    EXPECT_EQ(window->SetPointerShape(PointerShape::Hand), shaped);
    window->SetPointerShape(PointerShape::Arrow);
    EXPECT_FALSE(MovePointerBy(3, 4));
    CapturePointer(true);
    CapturePointer(false);
}

}  // namespace

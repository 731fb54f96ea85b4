#include "space/arena/ViewBackdrop.h"

#include "engine/core/Geometry.h"
#include "platform/video/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace FileViewBackdropTest {
namespace {

constexpr uint32_t kOutside = 0xFF123456u;
constexpr uint32_t kObject = 0xFF30E060u;

// A view that starts off the picture's corner and is no whole number of copy cells
// wide, so that runs widened to whole cells meet its right edge.
const Brisk::Rect kView{13, 7, 13 + 61, 7 + 45};

uint32_t BackdropPixel(int x, int y)
{
    return 0xFF000000u | uint32_t(x * 7 + y * 131);
}

void DrawBackdrop(Platform::Surface& back)
{
    for (int y = kView.top; y < kView.bottom; ++y)
        for (int x = kView.left; x < kView.right; ++x)
            back.Row(y)[x] = BackdropPixel(x, y);
}

// Draws `drawn` cut to the view, as the view's clip cuts an object, and notes it.
void DrawObject(Platform::Surface& back, ViewBackdrop& backdrop, const Brisk::Rect& drawn)
{
    Brisk::Rect r = drawn;
    r.ClipTo(kView);
    back.Fill(r.left, r.top, r.Width(), r.Height(), kObject);
    backdrop.NoteDrawn(drawn);
}

// Every pixel: the backdrop inside the view, untouched outside it.
void ExpectBackdropOnly(const Platform::Surface& back)
{
    int wrong = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x) {
            const uint32_t expected = kView.Contains(x, y) ? BackdropPixel(x, y) : kOutside;
            wrong += back.Pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

// The areas one frame drew over, copied back as runs of whole cells joined across
// small gaps, give back exactly the kept backdrop: areas that touch or overlap, lie a
// few pixels apart, cross the view's edges or end at its narrower last cell; and
// nothing outside the view is written. Something else writing into the picture
// between frames gets the whole view copied back.
TEST(ViewBackdropTest, TheAreasCopiedBackGiveTheKeptBackdropAndStayInTheView)
{
    Platform::Surface back(100, 60, kOutside);
    ViewBackdrop backdrop;
    const ViewBackdrop::Key key{.picture = 1, .surface = back.Serial(), .area = kView, .ambientLight = 1.0f};
    const std::vector<Brisk::Rect> objects = {
        {kView.right - 5, 10, kView.right + 10, 18},  // across the right edge
        {5, 20, 20, 30},                              // across the left edge
        {20, 20, 28, 26},                             // touching the one before
        {31, 21, 35, 24},                             // three pixels further on
        {30, 40, 45, 70},                             // across the bottom
        {40, 0, 44, 9},                               // across the top
        {22, 22, 26, 25},                             // inside another
    };
    auto frame = [&](bool objectsDrawn) {
        backdrop.BeginFrame();
        if (!backdrop.Restore(key, back)) {
            DrawBackdrop(back);
            backdrop.Offer(key, back);
        }
        if (objectsDrawn)
            for (const Brisk::Rect& r : objects)
                DrawObject(back, backdrop, r);
        backdrop.EndFrame(back);
    };
    frame(false);
    frame(true);
    ASSERT_EQ(backdrop.RestoredFrames(), 0);
    frame(false);
    EXPECT_EQ(backdrop.PartlyRestoredFrames(), 1);
    ExpectBackdropOnly(back);

    frame(true);
    back.Fill(kView.left, kView.top, 8, 8, kObject);
    frame(false);
    EXPECT_EQ(backdrop.RestoredFrames(), 3);
    EXPECT_EQ(backdrop.PartlyRestoredFrames(), 2);
    ExpectBackdropOnly(back);
}

}  // namespace
}  // namespace FileViewBackdropTest

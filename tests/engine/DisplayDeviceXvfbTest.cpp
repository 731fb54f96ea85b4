#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/video/Window.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/XvfbScreen.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A frame drawn the way the game draws (fills and sprites into the locked back
// buffer) and presented by the device is what the X server shows.
TEST(DisplayDeviceXvfbTest, PresentedFrameIsWhatTheServerShows)
{
    if (const std::string missing = KvTest::MissingXvfbTools(false); !missing.empty())
        GTEST_SKIP() << missing;
    KvTest::XvfbScreen screen;
    ASSERT_TRUE(screen.Open(320, 240, 64, 48));
    ASSERT_TRUE(screen.InitDevice());

    Brisk::DisplayDevice& device = screen.Device();
    device.LockBackBuffer();
    device.FillRect(device.BackSurface(), Brisk::Rect{0, 0, 64, 48}, 0xFF203040u);
    auto sprite = KvTest::MakeBitmap(20, 12, [](int x, int y) { return x == y ? 0x00FF00FFu : 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 20) << 8 | 0x99; });
    sprite->Blit(50, 40, nullptr, nullptr, true);
    sprite->Blit(5, 7, nullptr, nullptr, true);
    device.UnlockBackBuffer();

    // The window maps a moment after it is made; what is drawn before that is lost,
    // so present until the server shows the frame.
    bool matched = false;
    screen.Show([&] { screen.DropMessages(); }, matched);
    EXPECT_TRUE(matched) << "the X server did not show the frame";
}

}  // namespace

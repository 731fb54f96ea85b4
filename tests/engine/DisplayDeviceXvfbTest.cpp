#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/support/BlitFixtures.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A frame drawn the way the game draws (fills and sprites into the locked back
// buffer) and presented by the device is what the X server shows.
TEST(DisplayDeviceXvfbTest, PresentedFrameIsWhatTheServerShows)
{
    if (!KvTest::XvfbServer::Available())
        GTEST_SKIP() << "Xvfb is not installed";
    KvTest::XvfbServer server;
    ASSERT_TRUE(server.Start(320, 240)) << "Xvfb did not start";

    Platform::WindowOptions options;
    options.x = 0;
    options.y = 0;
    options.width = 64;
    options.height = 48;
    std::string error;
    auto window = Platform::Window::Create(options, error);
    ASSERT_TRUE(window) << error;
    Brisk::DisplayDevice device;
    ASSERT_EQ(device.Init(*window, 64, 48, false), 0);

    device.LockBackBuffer();
    device.FillRect(device.BackSurface(), Brisk::Rect{0, 0, 64, 48}, 0xFF203040u);
    auto sprite = KvTest::MakeBitmap(20, 12, [](int x, int y) { return x == y ? 0x00FF00FFu : 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 20) << 8 | 0x99; });
    sprite->Blit(50, 40, nullptr, nullptr, true);
    sprite->Blit(5, 7, nullptr, nullptr, true);
    device.UnlockBackBuffer();

    // The window maps a moment after it is made; what is drawn before that is lost,
    // so present until the server shows the frame.
    const Platform::Surface& back = *device.BackSurface();
    const unsigned long xWindow = KvTest::X11WindowOf(window->Native());
    int mismatches = -1;
    for (auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline && mismatches != 0;) {
        Platform::Message message;
        while (window->TakeMessage(message)) {
        }
        ASSERT_EQ(device.Present(), 0);
        std::vector<uint32_t> shown = KvTest::CaptureX11Window(server.DisplayName(), xWindow, 64, 48);
        if (shown.size() == 64u * 48u) {
            mismatches = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    mismatches += shown[size_t(y) * 64 + x] != (back.Pixel(x, y) & 0xFFFFFF);
        }
        if (mismatches != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace

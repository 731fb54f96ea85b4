/*
 * Checks the display device on a small window: creating and releasing its back buffer, locking it
 * for drawing, filling and outlining shapes, and reading joysticks. Each test makes its own device
 * and calls Init before anything else. Drawing goes to the back surface, whose pixels are then
 * read directly, and Present works only while the surfaces exist and the buffer is not locked.
 */
#include "engine/gfx/DisplayDevice.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"
#include "tests/support/BlitFixtures.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using Brisk::DisplayDevice;
using Brisk::Rect;

class DisplayDeviceTest : public ::testing::Test {
protected:
    // The window is made here and not in a constructor because ASSERT_TRUE needs a function that
    // returns void. As a fixture member it outlives the device local to each test.
    void SetUp() override
    {
        Platform::WindowOptions options;
        options.width = 64;
        options.height = 48;
        std::string error;
        window = Platform::Window::Create(options, error);
        ASSERT_TRUE(window) << error;
    }

    std::unique_ptr<Platform::Window> window;
};

TEST_F(DisplayDeviceTest, InitMakesAClearedBackBufferOfTheGameSize)
{
    DisplayDevice device;
    ASSERT_EQ(device.Init(*window, 64, 48, false), 0);
    EXPECT_TRUE(device.IsInitialised());
    EXPECT_EQ(device.PixelFormat(), 2);
    ASSERT_NE(device.BackSurface(), nullptr);
    EXPECT_EQ(device.BackSurface()->Width(), 64);
    EXPECT_EQ(device.BackBitmap()->Width(), 64);
    // The last pixel of the 64 x 48 buffer shows that the clearing reached the far corner.
    EXPECT_EQ(device.BackSurface()->Pixel(63, 47), 0u);
    EXPECT_EQ(Brisk::BlitBoundsWidth(), 64);
    EXPECT_GE(Brisk::GetDisplayRefreshRate(), 30);
    EXPECT_EQ(device.Present(), 0);
    device.ReleaseSurfaces();
    EXPECT_FALSE(device.IsInitialised());
    EXPECT_NE(device.Present(), 0);
}

TEST_F(DisplayDeviceTest, LockingTwiceIsBusyAndBlitsWriteIntoTheLockedBuffer)
{
    DisplayDevice device;
    ASSERT_EQ(device.Init(*window, 64, 48, false), 0);
    ASSERT_EQ(device.LockBackBuffer(), 0);
    EXPECT_EQ(device.LockBackBuffer(), Brisk::SurfaceResult::kSurfaceBusy);
    ASSERT_NE(Brisk::GetLockedBackBuffer(), nullptr);
    // Presenting is refused while the buffer is locked; the same call succeeds after the unlock.
    EXPECT_NE(device.Present(), 0);

    auto sprite = KvTest::MakeBitmap(4, 4, [](int, int) { return 0xFF112233u; });
    // The 4 x 4 sprite would reach 66, 50, so only its top left 2 x 2 pixels land, in columns 62
    // and 63 of rows 46 and 47.
    sprite->Blit(62, 46, nullptr, nullptr, true);  // no target: the locked back buffer, clipped
    // Right and bottom are exclusive, so after clipping the fill covers 0 and 1 on each axis and
    // leaves pixel 2, 2 untouched.
    EXPECT_EQ(device.FillRect(device.BackSurface(), Rect{-5, -5, 2, 2}, 0xFF00FF00u), 0);
    ASSERT_EQ(device.UnlockBackBuffer(), 0);
    EXPECT_EQ(Brisk::GetLockedBackBuffer(), nullptr);
    // Unlocking a buffer that is not locked counts as success.
    EXPECT_EQ(device.UnlockBackBuffer(), 0);
    EXPECT_EQ(device.BackSurface()->Pixel(63, 47), 0xFF112233u);
    EXPECT_EQ(device.BackSurface()->Pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(device.BackSurface()->Pixel(2, 2), 0u);
    EXPECT_EQ(device.Present(), 0);
}

TEST_F(DisplayDeviceTest, RectanglesAndEllipses)
{
    DisplayDevice device;
    ASSERT_EQ(device.Init(*window, 64, 48, false), 0);
    // Only an outline is drawn. It includes column 20 and row 20, but not the corner where they
    // meet.
    device.DrawRect(10, 10, 20, 20, 7);
    Platform::Surface& back = *device.BackSurface();
    EXPECT_EQ(back.Pixel(20, 15), 7u);
    EXPECT_EQ(back.Pixel(15, 20), 7u);
    EXPECT_EQ(back.Pixel(10, 10), 7u);
    EXPECT_EQ(back.Pixel(20, 20), 0u);
    EXPECT_EQ(back.Pixel(15, 15), 0u);

    Platform::Surface other(8, 8);
    device.FillEllipse(&other, Rect{0, 0, 8, 8}, 9);
    EXPECT_EQ(other.Pixel(4, 4), 9u);
    EXPECT_EQ(other.Pixel(0, 0), 0u);
    EXPECT_EQ(other.Pixel(7, 4), 9u);
    ASSERT_EQ(device.LockBackBuffer(), 0);
    // The centre is 60, 60 with a radius of 20, below the last row, 47; pixel 60, 47 is 13 above
    // the centre and so still inside.
    device.FillEllipse(device.BackSurface(), Rect{40, 40, 80, 80}, 5);  // past the edge: clipped
    device.UnlockBackBuffer();
    EXPECT_EQ(back.Pixel(60, 47), 5u);
}

TEST_F(DisplayDeviceTest, JoysticksReadAxesButtonsAndHats)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    // The virtual stick has 7 axes, 12 buttons and 2 hats, and is attached before Init so that the
    // device finds it.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 7, 12, 2);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    ASSERT_NE(handle, nullptr);
    {
        // The inner scope destroys the device before the stick is closed and detached below.
        DisplayDevice device;
        ASSERT_EQ(device.Init(*window, 64, 48, true), 0);
        ASSERT_EQ(device.Joysticks().size(), size_t(SDL_NumJoysticks()));
        device.PollJoysticks();
        // This is a reference to the live state, so the resting values must be checked before the
        // next poll.
        const Platform::JoystickState& rest = device.Joysticks().back().current;
        // Axes are shifted by 32768 to run from 0 to 65535, which puts the centre at 32768.
        EXPECT_EQ(rest.axes[0], 32768);
        // All bits set means a centred hat, and also one the stick lacks, such as number 3.
        EXPECT_EQ(rest.hats[0], 0xFFFFFFFFu);
        EXPECT_EQ(rest.hats[3], 0xFFFFFFFFu);

        SDL_JoystickSetVirtualAxis(handle, 0, -32768);
        SDL_JoystickSetVirtualAxis(handle, 1, 32767);
        SDL_JoystickSetVirtualAxis(handle, 6, 0);
        SDL_JoystickSetVirtualButton(handle, 0, 1);
        SDL_JoystickSetVirtualButton(handle, 11, 1);
        SDL_JoystickSetVirtualHat(handle, 1, SDL_HAT_LEFTDOWN);
        // SDL applies the virtual values only when joysticks are updated, so nothing set above is
        // seen until this poll.
        device.PollJoysticks();
        const auto& joystick = device.Joysticks().back();
        EXPECT_EQ(joystick.current.axes[0], 0);
        EXPECT_EQ(joystick.current.axes[1], 65535);
        // The seventh axis, index 6, is read as the first slider.
        EXPECT_EQ(joystick.current.sliders[0], 32768);
        EXPECT_EQ(joystick.current.sliders[1], 32768);  // the device has no eighth axis
        EXPECT_EQ(joystick.current.buttons[0], 0x80);
        EXPECT_EQ(joystick.current.buttons[1], 0);
        EXPECT_EQ(joystick.current.buttons[11], 0x80);
        // Hats are given in hundredths of a degree clockwise from up: left and down lies between
        // 18000 and 27000, at 22500.
        EXPECT_EQ(joystick.current.hats[1], 22500u);
        EXPECT_EQ(joystick.previous.buttons[0], 0);  // the last tick's state, for presses
    }
    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace

#pragma once

#include "engine/core/Geometry.h"
#include "engine/gfx/BackBuffer.h"
#include "platform/video/Display.h"
#include "platform/input/Joystick.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class Surface;
class Window;
}  // namespace Platform

namespace Brisk {

class Bitmap;

// The one display device of the client: the back buffer everything is drawn into
// (wrapped in a Bitmap), the presenting of it in the main window, and the list of
// joysticks polled every tick. The pixel format is always 32-bit ARGB (format 2).
//
// Init shows its failures through ShowErrorMessage ("Fatal") and goes on with the
// next step; a step that failed leaves its object missing, and everything after
// it checks for that: Present answers non-zero, fills and locks do nothing.
class DisplayDevice {
public:
    struct JoystickRecord {
        std::unique_ptr<Platform::Joystick> device;
        Platform::JoystickState current;
        Platform::JoystickState previous;
    };

    static constexpr int kPixelFormat32 = 2;

    DisplayDevice();
    ~DisplayDevice();
    DisplayDevice(const DisplayDevice&) = delete;
    DisplayDevice& operator=(const DisplayDevice&) = delete;

    void SetFullscreen(bool fullScreen) { fullScreen_ = fullScreen; }
    bool IsFullscreen() const { return fullScreen_; }
    // Makes the back buffer of the game size and the presenter for `window`.
    int32_t Init(Platform::Window& window, int gameWidth, int gameHeight, bool withJoysticks);
    int32_t Present();
    // Presents only this area of the back buffer (rectangles in its pixels); an empty
    // area presents nothing and answers success. The window shows exactly what a
    // whole present would show there.
    int32_t PresentArea(const std::vector<Rect>& area);
    // Presents sent to the window so far (an empty area sends none).
    int64_t Presents() const { return presents_; }
    // The back buffer's pixels those presents sent, counted by their rectangles.
    int64_t PixelsPresented() const { return pixelsPresented_; }
    void ReleaseSurfaces();
    int32_t LockBackBuffer();
    int32_t UnlockBackBuffer();
    void Clear();
    int32_t FillRect(Platform::Surface* surface, const Rect& rect, uint32_t colour);
    int32_t FillEllipse(Platform::Surface* surface, const Rect& rect, uint32_t colour);
    int32_t DrawRect(int left, int top, int right, int bottom, uint32_t colour);
    void PollJoysticks();
    int32_t AddJoystick(int deviceIndex);

    bool IsInitialised() const { return initialised_; }
    int PixelFormat() const { return kPixelFormat32; }
    Bitmap* BackBitmap() const { return backBitmap_.get(); }
    Platform::Surface* BackSurface() const { return back_.get(); }
    const std::vector<JoystickRecord>& Joysticks() const { return joysticks_; }

private:
    Platform::Window* window_ = nullptr;
    std::unique_ptr<Platform::Display> display_;
    std::vector<Platform::PresentRect> presentRects_;
    std::unique_ptr<Platform::Surface> back_;
    std::unique_ptr<Bitmap> backBitmap_;
    LockedSurface locked_;
    bool isLocked_ = false;
    int64_t presents_ = 0;
    int64_t pixelsPresented_ = 0;
    bool initialised_ = false;
    bool fullScreen_ = true;
    bool joysticksListed_ = false;
    std::vector<JoystickRecord> joysticks_;
};

// The process-wide display device.
DisplayDevice& GetDisplayDevice();

// The display's refresh rate in hertz (60 until the display set-up reads it).
int32_t GetDisplayRefreshRate();

}  // namespace Brisk

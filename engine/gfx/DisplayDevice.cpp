/*
 * Owns the display, the back buffer that drawing goes to, and the joysticks. Init creates the
 * display and a back buffer of the game size and registers that buffer for the rest of the drawing
 * code; drawing then fills it, and Present or PresentArea copies it to the window. Between
 * LockBackBuffer and UnlockBackBuffer the pixels are open for direct writing, and presenting is
 * refused. ReleaseSurfaces undoes the set-up but keeps the joysticks.
 */
#include "engine/gfx/DisplayDevice.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Display.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"

#include <string>

namespace Brisk {
namespace {

int32_t g_refreshRate = 60;

}  // namespace

DisplayDevice::DisplayDevice() = default;

DisplayDevice::~DisplayDevice()
{
    ReleaseSurfaces();
}

int32_t DisplayDevice::Init(Platform::Window& window, int gameWidth, int gameHeight, bool withJoysticks)
{
    SetBlitBounds(gameWidth, gameHeight);
    window_ = &window;
    std::string error;
    // The old display goes first; assigning alone would create the new one on the window while the
    // old one still existed.
    display_.reset();
    display_ = Platform::Display::Create(window, error);
    if (!display_)
        ShowErrorMessage("Fatal", "Could not initialize DirectDraw. 1: Error: " + error);

    g_refreshRate = 60;
    Platform::DesktopMode mode;
    // A reported rate of 29 or less counts as unknown and leaves 60, so GetDisplayRefreshRate
    // answers at least 30 and can be divided by.
    if (Platform::QueryDesktopMode(mode) && mode.refreshRate > 29)
        g_refreshRate = mode.refreshRate;

    // Full screen covers the desktop with the main window, so both modes draw into
    // a back buffer of the game size that is presented into the window.
    if (gameWidth >= 1 && gameWidth <= 65535 && gameHeight >= 1 && gameHeight <= 65535) {
        back_ = std::make_unique<Platform::Surface>(gameWidth, gameHeight);
        backBitmap_ = std::make_unique<Bitmap>();
        backBitmap_->AttachForeignSurface(back_.get());
        SetBackSurface(back_.get());
    } else {
        ShowErrorMessage("Fatal", "Could not initialize DirectDraw. 2: Error: invalid size " + std::to_string(gameWidth) + " x " +
                                      std::to_string(gameHeight));
    }
    Clear();
    // The flag outlives ReleaseSurfaces, so a second Init does not add the same joysticks again.
    if (withJoysticks && !joysticksListed_) {
        joysticksListed_ = true;
        for (int i = 0, count = Platform::Joystick::Count(); i < count; ++i)
            AddJoystick(i);
    }
    initialised_ = true;
    return display_ && back_ ? SurfaceResult::kOk : SurfaceResult::kInvalidParams;
}

int32_t DisplayDevice::Present()
{
    if (!display_ || !back_)
        return SurfaceResult::kInvalidParams;
    if (isLocked_)
        return SurfaceResult::kSurfaceBusy;
    ++presents_;
    // Widened before multiplying: the largest allowed buffer, 65535 x 65535, has 4294836225
    // pixels, too many for 32 signed bits.
    pixelsPresented_ += int64_t(back_->Width()) * back_->Height();
    return display_->Present(*back_) ? SurfaceResult::kOk : SurfaceResult::kSurfaceLost;
}

int32_t DisplayDevice::PresentArea(const std::vector<Rect>& area)
{
    if (!display_ || !back_)
        return SurfaceResult::kInvalidParams;
    if (isLocked_)
        return SurfaceResult::kSurfaceBusy;
    // Clearing keeps the vector's storage, so repeated calls rarely allocate.
    presentRects_.clear();
    for (const Rect& r : area)
        if (r.Width() > 0 && r.Height() > 0) {
            // Edges become a position and a size: {10, 20, 30, 25} is sent as 20 x 5 at (10, 20)
            // and counts 100 pixels. Overlapping rectangles are counted twice.
            presentRects_.push_back(Platform::PresentRect{r.left, r.top, r.Width(), r.Height()});
            pixelsPresented_ += int64_t(r.Width()) * r.Height();
        }
    if (!presentRects_.empty())
        ++presents_;
    return display_->PresentRects(*back_, presentRects_) ? SurfaceResult::kOk : SurfaceResult::kSurfaceLost;
}

void DisplayDevice::ReleaseSurfaces()
{
    // Unlocking needs the surface, so it comes before the resets. The global back surface is
    // cleared only if it is still this one, and the bitmap goes before the surface it is attached
    // to.
    UnlockBackBuffer();
    if (GetBackSurface() == back_.get())
        SetBackSurface(nullptr);
    backBitmap_.reset();
    back_.reset();
    display_.reset();
    initialised_ = false;
}

int32_t DisplayDevice::LockBackBuffer()
{
    // Locks do not nest: a second call is refused and leaves the first lock in force.
    if (isLocked_)
        return SurfaceResult::kSurfaceBusy;
    if (!back_)
        return SurfaceResult::kInvalidParams;
    Platform::Surface::Lock lock;
    if (!back_->LockPixels(lock))
        return back_->IsLost() ? SurfaceResult::kSurfaceLost : SurfaceResult::kSurfaceBusy;
    locked_ = LockedSurface{lock.pixels, lock.pitch, back_->Width(), back_->Height()};
    isLocked_ = true;
    // Other code receives the address of this member, so the pointer is good only until
    // UnlockBackBuffer withdraws it.
    SetLockedBackBuffer(&locked_);
    return SurfaceResult::kOk;
}

int32_t DisplayDevice::UnlockBackBuffer()
{
    if (!isLocked_)
        return SurfaceResult::kOk;
    back_->UnlockPixels();
    isLocked_ = false;
    SetLockedBackBuffer(nullptr);
    return SurfaceResult::kOk;
}

void DisplayDevice::Clear()
{
    if (back_)
        FillRect(back_.get(), Rect{0, 0, back_->Width(), back_->Height()}, 0);
}

int32_t DisplayDevice::FillRect(Platform::Surface* surface, const Rect& rect, uint32_t colour)
{
    // Having nothing to draw on, or nothing to draw, counts as success.
    if (!surface || surface->IsLost() || rect.Width() <= 0 || rect.Height() <= 0)
        return SurfaceResult::kOk;
    // While the lock is held, the fill writes through it. These raw writes have no bounds check,
    // hence the clipping: {-5, 0, 10, 4} touches columns 0 to 9.
    if (surface == back_.get() && isLocked_) {
        const Rect area = Intersect(rect, Rect{0, 0, locked_.width, locked_.height});
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                locked_.Row(y)[x] = colour;
        return SurfaceResult::kOk;
    }
    return surface->Fill(rect.left, rect.top, rect.Width(), rect.Height(), colour) ? SurfaceResult::kOk : SurfaceResult::kSurfaceBusy;
}

int32_t DisplayDevice::FillEllipse(Platform::Surface* surface, const Rect& rect, uint32_t colour)
{
    if (!surface || surface->IsLost() || rect.Width() <= 0 || rect.Height() <= 0)
        return SurfaceResult::kOk;
    LockedSurface pixels = locked_;
    // A lock that is already held is borrowed and left in place; only a lock taken here is
    // released at the end.
    const bool borrowed = surface == back_.get() && isLocked_;
    if (!borrowed) {
        Platform::Surface::Lock lock;
        if (!surface->LockPixels(lock))
            return SurfaceResult::kSurfaceBusy;
        pixels = LockedSurface{lock.pixels, lock.pitch, surface->Width(), surface->Height()};
    }
    const Rect area = Intersect(rect, Rect{0, 0, pixels.width, pixels.height});
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (PointInEllipse(x, y, rect.left, rect.top, rect.right, rect.bottom))
                pixels.Row(y)[x] = colour;
    if (!borrowed)
        surface->UnlockPixels();
    return SurfaceResult::kOk;
}

int32_t DisplayDevice::DrawRect(int left, int top, int right, int bottom, uint32_t colour)
{
    // The right and bottom lines lie just outside the half-open rectangle.
    const Rect lines[4] = {{left, top, left + 1, bottom}, {left, top, right, top + 1}, {right, top, right + 1, bottom}, {left, bottom, right, bottom + 1}};
    int32_t result = SurfaceResult::kOk;
    // A failing line does not stop the others, and the last failure is returned. The test relies
    // on kOk being zero.
    for (const Rect& line : lines)
        if (int32_t failed = FillRect(back_.get(), line, colour))
            result = failed;
    return result;
}

void DisplayDevice::PollJoysticks()
{
    for (JoystickRecord& joystick : joysticks_) {
        // The old state is saved before polling, so comparing the two shows what changed since the
        // last poll.
        joystick.previous = joystick.current;
        joystick.device->Poll(joystick.current);
    }
}

int32_t DisplayDevice::AddJoystick(int deviceIndex)
{
    std::unique_ptr<Platform::Joystick> device = Platform::Joystick::Open(deviceIndex);
    if (!device)
        return SurfaceResult::kInvalidParams;
    joysticks_.push_back(JoystickRecord{std::move(device), {}, {}});
    return SurfaceResult::kOk;
}

DisplayDevice& GetDisplayDevice()
{
    // Built on the first call and destroyed at process exit, where its destructor releases
    // whatever is still held.
    static DisplayDevice device;
    return device;
}

int32_t GetDisplayRefreshRate()
{
    return g_refreshRate;
}

}  // namespace Brisk

/*
 * Gives a blit a view of pixels by the cheapest route open to it: the back buffer view the display
 * already holds, then a read in place, and a real lock last.
 */
#include "engine/gfx/SurfaceLock.h"

#include "engine/gfx/SurfaceResult.h"
#include "platform/video/Surface.h"

namespace Brisk {

SurfaceLock::SurfaceLock(Platform::Surface* surface, Mode mode)
{
    if (mode != kSource) {
        const LockedSurface* back = GetLockedBackBuffer();
        if (back && (!surface || surface == GetBackSurface())) {
            view_ = *back;
            borrowed_ = true;
            return;
        }
        if (!surface && mode == kTargetOrBack)
            surface = GetBackSurface();
    }
    if (!surface) {
        result_ = SurfaceResult::kInvalidParams;
        return;
    }
    if (mode == kReadSource && !surface->IsLocked() && !surface->IsLost()) {
        const Platform::Surface& picture = *surface;
        view_ = LockedSurface{const_cast<uint32_t*>(picture.Row(0)), picture.Pitch(), picture.Width(), picture.Height()};
        return;
    }
    Platform::Surface::Lock lock;
    if (!surface->LockPixels(lock)) {
        result_ = surface->IsLost() ? SurfaceResult::kSurfaceLost : SurfaceResult::kSurfaceBusy;
        return;
    }
    // Set only after a real lock succeeds, so the destructor never unlocks a borrowed back buffer
    // or a surface that was merely read in place.
    locked_ = surface;
    view_ = LockedSurface{lock.pixels, lock.pitch, surface->Width(), surface->Height()};
}

SurfaceLock::~SurfaceLock()
{
    if (locked_)
        locked_->UnlockPixels();
}

}  // namespace Brisk

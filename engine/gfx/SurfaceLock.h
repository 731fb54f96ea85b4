#pragma once

#include "engine/gfx/BackBuffer.h"

#include <cstdint>

namespace Platform {
class Surface;
}

namespace Brisk {

// Holds one surface locked for the length of a blit and unlocks it when it goes.
// As a target it takes the display's locked back buffer instead when the target
// is the back surface, or is null; a null target with the back buffer unlocked
// means the back surface itself for `kTargetOrBack` and nothing for `kTarget`.
// Result() is 0 when the pixels are usable, otherwise the surface result (busy,
// lost) or kInvalidParams for a missing surface.
class SurfaceLock {
public:
    // kReadSource: a source only read. An unlocked surface is read in place, without
    // a lock: a lock moves the surface's version on, and that version is what the
    // picture's scaled copies and the frame keys over it are checked against, so a
    // picture drawn each frame would look changed after every drawing. A locked or
    // lost surface is locked as kSource is, and fails the same way.
    enum Mode { kSource, kReadSource, kTarget, kTargetOrBack };

    SurfaceLock(Platform::Surface* surface, Mode mode);
    ~SurfaceLock();
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool Ok() const { return result_ == 0; }
    int32_t Result() const { return result_; }
    const LockedSurface& View() const { return view_; }
    uint32_t* Row(int y) const { return view_.Row(y); }
    int Width() const { return view_.width; }
    int Height() const { return view_.height; }
    // True when this lock writes into the display's locked back buffer.
    bool IsBackBuffer() const { return borrowed_; }

private:
    Platform::Surface* locked_ = nullptr;
    LockedSurface view_;
    int32_t result_ = 0;
    bool borrowed_ = false;
};

}  // namespace Brisk

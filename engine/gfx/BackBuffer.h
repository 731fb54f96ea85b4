#pragma once

#include <cstdint>

namespace Platform {
class Surface;
}

namespace Brisk {

// The pixels of a locked surface: rows `pitch` bytes apart.
struct LockedSurface {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    uint32_t* Row(int y) const { return pixels + static_cast<long>(y) * (pitch / 4); }
};

// The display's back surface and, while the display holds it locked for a frame,
// its pixels. Blits aimed at the back surface (or at no surface) then write into
// that memory instead of locking it again. Set by the display device only.
void SetBackSurface(Platform::Surface* surface);
Platform::Surface* GetBackSurface();
void SetLockedBackBuffer(const LockedSurface* locked);
const LockedSurface* GetLockedBackBuffer();

}  // namespace Brisk

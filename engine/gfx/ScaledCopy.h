#pragma once

#include "engine/core/Geometry.h"
#include "engine/gfx/BackBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {
class Surface;
}

namespace Brisk {

// A picture's pixels sampled once at one drawn size, exactly as the stretched blit
// samples them (nearest texel: the copy's column i from from.left + i * from.Width()
// / width, its row j from from.top + j * from.Height() / height), so that a picture
// drawn at the same size frame after frame is sampled once rather than every frame.
// It remembers the surface (its serial and version) and the rectangle it was sampled
// from, and matches only while all of them and the size are unchanged; the owner
// then makes it again. A size beyond kMaxPixels is never copied (Make answers false
// and the copy stays empty), so one picture holds at most 1 MiB for it.
class ScaledCopy {
public:
    static constexpr int64_t kMaxPixels = 512 * 512;

    bool Matches(const Platform::Surface& surface, const Rect& from, int width, int height) const;
    // Samples `from` of `rows` (the locked pixels of `surface`) at width x height.
    bool Make(const Platform::Surface& surface, const LockedSurface& rows, const Rect& from, int width, int height);
    void Clear();

    const uint32_t* Pixels() const { return pixels_.data(); }
    size_t Bytes() const { return pixels_.capacity() * sizeof(uint32_t); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    std::vector<uint32_t> pixels_;
    int width_ = 0, height_ = 0;
    Rect from_{};
    uint64_t serial_ = 0, version_ = 0;
};

}  // namespace Brisk

#pragma once

#include "platform/system/RawMemory.h"

#include <cstddef>
#include <cstdint>

namespace Platform {

// A rectangle in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// A 32-bit ARGB (0xAARRGGBB) picture in memory: what the game's bitmaps, the back
// buffer and the off-screen pictures are drawn into. Rows are `Pitch()` bytes apart,
// which is more than four times the width, so code that walks rows must use it.
//
// Locking hands out the pixels; a second lock before the unlock answers false (the
// surface is busy). Surfaces here are never lost by the system, but a test can
// mark one lost: a lost surface refuses locks and blits until `Restore`, which
// clears its pixels, as a restored video surface would come back.
class Surface {
public:
    struct Lock {
        uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes between rows
    };

    Surface(int width, int height);
    // A surface whose every pixel starts as `fill` (the rows' padding clear), written
    // once rather than cleared first and filled after.
    Surface(int width, int height, uint32_t fill);
    // A surface whose every pixel the caller writes at once (a picture copied in):
    // its pixels start as whatever the memory held, the rows' padding clear.
    struct Unfilled {};
    Surface(int width, int height, Unfilled);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return pitchBytes_; }

    bool LockPixels(Lock& out);
    void UnlockPixels();
    bool IsLocked() const { return locked_; }

    // Direct row access for code that owns the surface and knows it is not locked
    // elsewhere (blitters, tests). A writable row counts as a change (see Version).
    uint32_t* Row(int y)
    {
        ++version_;
        return Words() + static_cast<std::size_t>(y) * (pitchBytes_ / 4);
    }
    const uint32_t* Row(int y) const { return Words() + static_cast<std::size_t>(y) * (pitchBytes_ / 4); }
    uint32_t Pixel(int x, int y) const { return Row(y)[x]; }

    // Fills the rectangle (clipped to the surface) with one colour; false when the
    // surface is locked or lost.
    bool Fill(int x, int y, int width, int height, uint32_t colour);
    bool FillAll(uint32_t colour) { return Fill(0, 0, width_, height_, colour); }

    // The source colour key: pixels whose low 24 bits equal it are not copied by a
    // keyed blit.
    void SetColorKey(uint32_t key) { colorKey_ = key & 0xFFFFFF; hasColorKey_ = true; }
    bool HasColorKey() const { return hasColorKey_; }
    uint32_t ColorKey() const { return colorKey_; }

    // Copies the rectangle `from` of `source` to (x, y), clipped to both surfaces;
    // with `keyed` the source's colour key is skipped. False when either surface is
    // locked or lost, or when source and target are the same surface.
    bool Blit(int x, int y, const Surface& source, const PixelRect& from, bool keyed);

    // Serial() is this surface's own number, never shared with another surface of
    // the process; Version() moves on whenever the pixels may change (a lock, a fill,
    // a blit into it, a restore, a writable row handed out). A copy made from the
    // pixels under a lock is current while both are what they were during that lock.
    uint64_t Serial() const { return serial_; }
    uint64_t Version() const { return version_; }

    bool IsLost() const { return lost_; }
    void MarkLost() { lost_ = true; }
    void Restore();

private:
    Surface(int width, int height, RawMemory::Start start);
    void ClearPadding();

    uint32_t* Words() { return reinterpret_cast<uint32_t*>(pixels_.Data()); }
    const uint32_t* Words() const { return reinterpret_cast<const uint32_t*>(pixels_.Data()); }

    int width_;
    int height_;
    int pitchBytes_;
    RawMemory pixels_;

    uint64_t serial_;
    uint64_t version_ = 0;
    bool locked_ = false;
    bool lost_ = false;
    bool hasColorKey_ = false;
    uint32_t colorKey_ = 0;
};

}  // namespace Platform

/*
 * Keeps a 32-bit picture in one padded block of memory and fills, copies and clears it in
 * software. The public constructors end in the private one, which sizes and allocates the block,
 * and then write only what still needs a value. Locks, fills and blits into a surface are refused
 * while it is locked or lost; those that may change pixels move its version on, so an older copy
 * can be told from a current one.
 */
#include "platform/video/Surface.h"

#include "platform/video/FilledRows.h"
#include "platform/video/KeyedRow.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Platform {
namespace {

std::atomic<uint64_t> g_surfaceSerials{0};

// Rows are padded to a multiple of 64 bytes, as video memory would be.
int PaddedPitch(int width)
{
    int bytes = std::max(width, 1) * 4;
    // A row that already ends on a multiple of 64 gets 64 bytes more, so every row has padding: 10
    // pixels (40 bytes) give 64, 16 pixels (64 bytes) give 128.
    return (bytes + 63) / 64 * 64 + (bytes % 64 == 0 ? 64 : 0);
}

}  // namespace

Surface::Surface(int width, int height) : Surface(width, height, 0) {}

// Members initialise in declaration order, so the pitch is ready when the pixels' size needs it. A
// height of zero still allocates one row.
Surface::Surface(int width, int height, RawMemory::Start start)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pitchBytes_(PaddedPitch(width)),
      pixels_(static_cast<size_t>(pitchBytes_) * static_cast<size_t>(std::max(height, 1)), start),
      serial_(++g_surfaceSerials)
{
}

Surface::Surface(int width, int height, uint32_t fill)
    : Surface(width, height, fill == 0 ? RawMemory::Start::kZeros : RawMemory::Start::kUnwritten)
{
    // Cleared memory needs nothing more; another colour is written once, over the
    // pictures' pixels, and the rows' padding stays clear, as on a surface filled
    // after it was made.
    if (fill == 0)
        return;
    for (int row = 0; row < height_; ++row) {
        uint32_t* line = Words() + static_cast<size_t>(row) * static_cast<size_t>(pitchBytes_ / 4);
        std::fill(line, line + width_, fill);
    }
    ClearPadding();
}

Surface::Surface(int width, int height, Unfilled)
    : Surface(width, height, RawMemory::Start::kUnwritten)
{
    ClearPadding();
}

void Surface::ClearPadding()
{
    // A surface with no rows still has one row of memory, all of it padding.
    const int rows = std::max(height_, 1);
    const int from = height_ > 0 ? width_ : 0;
    for (int row = 0; row < rows; ++row) {
        uint32_t* line = Words() + static_cast<size_t>(row) * static_cast<size_t>(pitchBytes_ / 4);
        std::fill(line + from, line + pitchBytes_ / 4, 0u);
    }
}

bool Surface::LockPixels(Lock& out)
{
    if (locked_ || lost_)
        return false;
    locked_ = true;
    // Counted at the lock because writes through the pointer go unseen; the unlock leaves it
    // alone, so a copy taken during the lock stays current afterwards.
    ++version_;
    out.pixels = Words();
    out.pitch = pitchBytes_;
    return true;
}

void Surface::UnlockPixels()
{
    locked_ = false;
}

bool Surface::Fill(int x, int y, int width, int height, uint32_t colour)
{
    if (locked_ || lost_)
        return false;
    ++version_;
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + width, width_), bottom = std::min(y + height, height_);
    if (right > left && bottom > top)
        FillRows(Row(top) + left, Pitch() / 4, right - left, bottom - top, colour);
    return true;
}

bool Surface::Blit(int x, int y, const Surface& source, const PixelRect& from, bool keyed)
{
    int sourceX = from.x, sourceY = from.y, width = from.width, height = from.height;
    if (&source == this || locked_ || lost_ || source.locked_ || source.lost_)
        return false;
    // Clip the source rectangle to the source, then the placed rectangle to the target.
    if (sourceX < 0) { x -= sourceX; width += sourceX; sourceX = 0; }
    if (sourceY < 0) { y -= sourceY; height += sourceY; sourceY = 0; }
    width = std::min(width, source.width_ - sourceX);
    height = std::min(height, source.height_ - sourceY);
    // A negative target edge skips as many source pixels: x -4, sourceX 2, width 10 become 0, 6
    // and 6, so the right edge already clipped to the source stays put.
    if (x < 0) { sourceX -= x; width += x; x = 0; }
    if (y < 0) { sourceY -= y; height += y; y = 0; }
    width = std::min(width, width_ - x);
    height = std::min(height, height_ - y);
    // Clipped to nothing still counts as success, and the version stays as it was.
    if (width <= 0 || height <= 0)
        return true;
    ++version_;

    const uint32_t* in = source.Row(sourceY) + sourceX;
    uint32_t* to = Row(y) + x;
    // A keyed blit from a source with no key set falls through to the plain copy.
    if (keyed && source.hasColorKey_) {
        KeyedRows({ .source = in,
            .sourceStride = source.pitchBytes_ / 4,
            .destination = to,
            .destinationStride = pitchBytes_ / 4,
            .width = width,
            .height = height,
            .mask = 0xFFFFFF,
            .key = source.colorKey_ });
        return true;
    }
    for (int row = 0; row < height; ++row, in += source.pitchBytes_ / 4, to += pitchBytes_ / 4)
        std::memcpy(to, in, static_cast<size_t>(width) * 4);
    return true;
}

void Surface::Restore()
{
    // Clears the padding too; a lock still held is dropped, while the colour key stays.
    std::memset(pixels_.Data(), 0, pixels_.Size());
    ++version_;
    lost_ = false;
    locked_ = false;
}

}  // namespace Platform

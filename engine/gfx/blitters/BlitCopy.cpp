/*
 * Copies one bitmap's pixels into another, and paints a bitmap's outline in a single colour from
 * stored column spans. Both work on locked rows and limit themselves to the area that exists on
 * each side.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"

#include <algorithm>
#include <cstring>

namespace Brisk {

void Bitmap::BlitCopy(Bitmap& other)
{
    if (!surface_ || !other.surface_ || &other == this)
        return;
    // The destination is locked as kSource because that mode never substitutes the display's
    // locked back buffer for the surface asked for.
    SurfaceLock to(other.surface_, SurfaceLock::kSource);
    if (!to.Ok()) {
        if (to.Result() == SurfaceResult::kSurfaceLost)
            Restore(false);
        return;
    }
    SurfaceLock from(surface_, SurfaceLock::kSource);
    if (!from.Ok())
        return;
    // Bitmaps of different sizes share their top-left corner; each surface keeps its own pitch.
    const int rows = std::min(from.Height(), to.Height()), columns = std::min(from.Width(), to.Width());
    for (int y = 0; y < rows; ++y)
        std::memcpy(to.Row(y), from.Row(y), size_t(columns) * 4);
}

int32_t Bitmap::FillOutline(int x, int y, Platform::Surface* target, const Rect* source, uint32_t colour)
{
    Rect from;
    if (!ResolveSource(source, from))
        return SurfaceResult::kOk;
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result() + SurfaceResult::kTargetLockOffset;
    const int left = std::max(x, 0), right = std::min(x + from.Width(), out.Width());
    for (int k = 0; k < from.Height(); ++k) {
        const int row = y + k, sourceRow = from.top + k;
        // The outline table may have fewer rows than the source rectangle, so its size is checked
        // before indexing.
        if (row < 0 || row >= out.Height() || sourceRow >= int(outline_.size()))
            continue;
        uint32_t* d = out.Row(row);
        for (const auto& [start, end] : outline_[sourceRow]) {
            // Spans are in bitmap columns and exclude their end: with x 100 and source left 10, a
            // span from 12 to 15 paints columns 102 to 104.
            const int a = std::max(x + start - from.left, left), b = std::min(x + end - from.left, right);
            for (int column = a; column < b; ++column)
                d[column] = colour;
        }
    }
    return SurfaceResult::kOk;
}

}  // namespace Brisk

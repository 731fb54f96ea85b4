/*
 * Copies part of a bitmap onto a surface with its colours scaled down by a darkness level, leaving
 * target pixels alone where the source is magenta. Having nothing to draw counts as success; only
 * a failed lock returns an error.
 */
#include "engine/Bitmap.h"

#include "engine/BlitClip.h"
#include "engine/BlitTables.h"
#include "engine/SurfaceLock.h"
#include "engine/SurfaceResult.h"

namespace Brisk {

int32_t Bitmap::BlitDarkened(int x, int y, Platform::Surface* target, const Rect* source, uint8_t level)
{
    Rect from;
    if (!surface_ || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok())
        return in.Result();
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    // Clipping has to wait for the target lock, which supplies the width and height.
    if (!ClipPlacement(x, y, from, Rect{0, 0, out.Width(), out.Height()}))
        return SurfaceResult::kOk;
    const float* unit = UnitTable();
    // Level 0 gives the full factor 255, level 55 gives 200, and level 255 gives 0, which draws
    // black.
    const float scale = float(255 - level);
    for (int row = 0; row < from.Height(); ++row) {
        const uint32_t* s = in.Row(from.top + row) + from.left;
        uint32_t* d = out.Row(y + row) + x;
        for (int i = 0; i < from.Width(); ++i) {
            const uint32_t p = s[i];
            if (IsMagenta(p))
                continue;
            // The result is always opaque; the source's top byte is dropped.
            uint32_t result = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8)
                result |= uint32_t(unit[(p >> shift) & 255] * scale) << shift;
            d[i] = result;
        }
    }
    return SurfaceResult::kOk;
}

}  // namespace Brisk

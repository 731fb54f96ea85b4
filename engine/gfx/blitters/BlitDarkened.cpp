/*
 * Draws a bitmap as opaque pixels with its colour channels scaled down evenly by a darkness level.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/TexelWalk.h"

namespace Brisk {

int32_t Bitmap::BlitDarkened(int x, int y, Platform::Surface* target, const Rect* source, uint8_t level)
{
    Rect from;
    if (!surface_ || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    const float* unit = UnitTable();
    // The scale carries the table's unit values back to bytes as it darkens: level 0 multiplies by
    // 255, and level 255 by 0, giving black.
    const float scale = float(255 - level);
    return WalkTexels(*this, x, y, target, &from, [&](uint32_t p, int, int, uint32_t& pixel, int, int) {
        uint32_t result = 0xFF000000u;
        for (int shift = 0; shift <= 16; shift += 8)
            result |= uint32_t(unit[(p >> shift) & 255] * scale) << shift;
        pixel = result;
    });
}

}  // namespace Brisk

/*
 * Draws a bitmap unscaled, either opaque, colour keyed or through its per-pixel alpha. Blit hands
 * alpha bitmaps to BlitAlpha; the rest go through the surface's own blit, or are copied row by row
 * into the back buffer while the display holds it locked. Both methods resolve the source
 * rectangle first and clip the placement before computing pixel pointers. Most early exits return
 * success, so a result of kOk does not prove that something was drawn.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/core/Log.h"
#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitRows.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/KeyedRow.h"
#include "platform/video/Surface.h"

#include <cstdio>
#include <cstring>

namespace Brisk {

int32_t Bitmap::Blit(int x, int y, Platform::Surface* target, const Rect* source, bool colorKey)
{
    const LockedSurface* back = GetLockedBackBuffer();
    // A null target is accepted only while the back buffer is locked; otherwise the test below
    // ends the call with nothing drawn.
    const bool toLockedBack = back && (!target || target == GetBackSurface());
    if ((!target && !toLockedBack) || !surface_ || hidden_)
        return SurfaceResult::kOk;
    if (perPixelAlpha_)
        return BlitAlpha(x, y, target, source, colorKey);
    Rect from;
    if (!ResolveSource(source, from))
        return SurfaceResult::kOk;

    if (!toLockedBack) {
        if (!ClipPlacement(x, y, from, Rect{0, 0, target->Width(), target->Height()}))
            return SurfaceResult::kOk;
        if (!target->Blit(x, y, *surface_, Platform::PixelRect{from.left, from.top, from.Width(), from.Height()}, colorKey)) {
            // Either surface may have caused the failure, so both are asked; the result goes to
            // HandleSurfaceLost before the caller sees it.
            const int32_t result = (surface_->IsLost() || target->IsLost()) ? SurfaceResult::kSurfaceLost : SurfaceResult::kSurfaceBusy;
            HandleSurfaceLost(result);
            return result;
        }
        return SurfaceResult::kOk;
    }

    if (!ClipPlacement(x, y, from, Rect{0, 0, back->width, back->height}))
        return SurfaceResult::kOk;
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok())
        return SurfaceResult::kOk;
    const uint32_t* in = lock.Row(from.top) + from.left;
    uint32_t* out = back->Row(y) + x;
    // Pitches are in bytes and the pointers step in 32-bit pixels, hence the division by 4.
    const ptrdiff_t inStride = lock.View().pitch / 4, outStride = back->pitch / 4;
    if (colorKey) {
        // Only magenta with alpha 0, as loading and filling make it.
        Platform::KeyedRows({ .source = in,
            .sourceStride = inStride,
            .destination = out,
            .destinationStride = outStride,
            .width = from.Width(),
            .height = from.Height(),
            .mask = 0xFFFFFFFFu,
            .key = kMagenta });
        return SurfaceResult::kOk;
    }
    for (int row = 0; row < from.Height(); ++row, in += inStride, out += outStride)
        std::memcpy(out, in, size_t(from.Width()) * 4);
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitAlpha(int x, int y, Platform::Surface* target, const Rect* source, bool colorKey)
{
    Rect from;
    if (!surface_ || !ResolveSource(source, from) || x < 0 || y < 0)
        return SurfaceResult::kOk;
    // Unlike Blit, a placement past the right or bottom bound is refused whole rather than
    // clipped, and only the overrun in width is logged.
    if (x + from.Width() > BlitBoundsWidth()) {
        char line[160];
        std::snprintf(line, sizeof line, "Alpha blit: screenX is %d srLeft is %d srRight is %d", x, from.left, from.right);
        AppendLog("debug.log", line, true, true);
        return SurfaceResult::kOk;
    }
    if (y + from.Height() > BlitBoundsHeight())
        return SurfaceResult::kOk;

    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok())
        return SurfaceResult::kOk;
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok()) {
        if (out.Result() == SurfaceResult::kSurfaceLost)
            Restore(false);
        return SurfaceResult::kOk;
    }
    // The bounds checked above need not match the locked target's size, so the placement is
    // clipped again before any row pointer is formed.
    if (!ClipPlacement(x, y, from, Rect{0, 0, out.Width(), out.Height()}))
        return SurfaceResult::kOk;
    AlphaRows(in.Row(from.top) + from.left, in.View().pitch / 4, out.Row(y) + x, out.View().pitch / 4, from.Width(), from.Height(), colorKey);
    return SurfaceResult::kOk;
}

}  // namespace Brisk

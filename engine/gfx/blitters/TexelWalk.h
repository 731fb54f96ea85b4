#pragma once

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <vector>

namespace Brisk {

// The frame of the software blits: locks the bitmap and the target (or takes the
// locked back buffer), clips the placement, and walks the texels.

// What a blit does, besides answering the lock's result, when a lock fails: by
// default nothing. A bitmap named in `handleSourceLost` has a failed source lock go
// to its HandleSurfaceLost; one named in `restoreOnTargetLost` restores itself
// (Restore(false)) when the target is lost.
struct LockFailure {
    Bitmap* handleSourceLost = nullptr;
    Bitmap* restoreOnTargetLost = nullptr;
};

// Takes the bitmap's surface as the source of a blit into `target` (null: the back
// buffer) and answers draw(in), or the failed lock's result. The walks only read
// their source: it is read in place unless it is the target itself, whose lock
// must then fail as before.
template <class Draw>
int32_t WithSourceLock(const Bitmap& bitmap, const Platform::Surface* target, const LockFailure& failure, Draw draw)
{
    Platform::Surface* const picture = bitmap.GetSurface();
    const bool intoItself = picture == target || picture == GetBackSurface();
    SurfaceLock in(picture, intoItself ? SurfaceLock::kSource : SurfaceLock::kReadSource);
    if (!in.Ok()) {
        if (failure.handleSourceLost)
            failure.handleSourceLost->HandleSurfaceLost(in.Result());
        return in.Result();
    }
    return draw(in);
}

// Locks the target (or takes the back buffer) and answers draw(out), or the failed
// lock's result.
template <class Draw>
int32_t WithTargetLock(Platform::Surface* target, const LockFailure& failure, Draw draw)
{
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok()) {
        if (failure.restoreOnTargetLost && out.Result() == SurfaceResult::kSurfaceLost)
            failure.restoreOnTargetLost->Restore(false);
        return out.Result();
    }
    return draw(out);
}

// The source lock, then the target lock, then draw(in, out).
template <class Draw>
int32_t WithBlitLocks(const Bitmap& bitmap, Platform::Surface* target, const LockFailure& failure, Draw draw)
{
    return WithSourceLock(bitmap, target, failure, [&](const SurfaceLock& in) {
        return WithTargetLock(target, failure, [&](const SurfaceLock& out) { return draw(in, out); });
    });
}

// The part of a width x height placement at (x, y) inside `clip` (null: the whole
// target) and inside the target.
inline Rect ClippedArea(const SurfaceLock& out, const Rect* clip, int x, int y, int width, int height)
{
    const Rect whole{0, 0, out.Width(), out.Height()};
    return Intersect(Intersect(clip ? *clip : whole, whole), Rect{x, y, x + width, y + height});
}

// The texel walks call shade(texel, column, row, pixel, x, y) for every source texel
// that is not magenta, with the texel's column and row in the bitmap, and the
// destination pixel at (x, y).

// 1:1 at (x, y) over `source` (null: the whole bitmap), a row at a time:
// row(texels, column, row, pixels, x, y, n) with the row's first texel, at (column,
// row) in the bitmap, and its destination pixel, at (x, y); skipping magenta is the
// row's task.
template <class Row>
int32_t WalkTexelRows(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source, Row row,
                      const LockFailure& failure = {})
{
    if (!bitmap.GetSurface())
        return SurfaceResult::kOk;
    return WithSourceLock(bitmap, target, failure, [&](const SurfaceLock& in) {
        Rect from = Intersect(source ? *source : Rect{0, 0, bitmap.Width(), bitmap.Height()},
                              Rect{0, 0, std::min(bitmap.Width(), in.Width()), std::min(bitmap.Height(), in.Height())});
        if (from.Width() < 1 || from.Height() < 1)
            return SurfaceResult::kOk;
        return WithTargetLock(target, failure, [&](const SurfaceLock& out) {
            if (!ClipPlacement(x, y, from, Rect{0, 0, out.Width(), out.Height()}))
                return SurfaceResult::kOk;
            for (int i = 0; i < from.Height(); ++i)
                row(in.Row(from.top + i) + from.left, from.left, from.top + i, out.Row(y + i) + x, x, y + i, from.Width());
            return SurfaceResult::kOk;
        });
    });
}

// 1:1 at (x, y) over `source` (null: the whole bitmap).
template <class Shade>
int32_t WalkTexels(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source, Shade shade,
                   const LockFailure& failure = {})
{
    return WalkTexelRows(
        bitmap, x, y, target, source,
        [&](const uint32_t* s, int column, int row, uint32_t* d, int left, int top, int n) {
            for (int i = 0; i < n; ++i)
                if (!IsMagenta(s[i]))
                    shade(s[i], column + i, row, d[i], left + i, top);
        },
        failure);
}

// Scaled to width x height at (x, y), nearest texel, clipped to `clip` (null: the target).
template <class Shade>
int32_t WalkScaledTexels(const Bitmap& bitmap, int x, int y, int width, int height, Platform::Surface* target, const Rect* clip,
                         Shade shade, const LockFailure& failure = {})
{
    if (!bitmap.GetSurface() || width < 1 || height < 1)
        return SurfaceResult::kOk;
    return WithSourceLock(bitmap, target, failure, [&](const SurfaceLock& in) {
        const int texelsWide = std::min(bitmap.Width(), in.Width()), texelsHigh = std::min(bitmap.Height(), in.Height());
        if (texelsWide < 1 || texelsHigh < 1)
            return SurfaceResult::kOk;
        return WithTargetLock(target, failure, [&](const SurfaceLock& out) {
            const Rect area = ClippedArea(out, clip, x, y, width, height);
            if (area.Width() < 1 || area.Height() < 1)
                return SurfaceResult::kOk;
            const std::vector<int> columns = ScaledTexels(x, area.left, area.Width(), texelsWide, width);
            const std::vector<int> rows = ScaledTexels(y, area.top, area.Height(), texelsHigh, height);
            for (int i = 0; i < area.Height(); ++i) {
                const uint32_t* s = in.Row(rows[i]);
                uint32_t* d = out.Row(area.top + i) + area.left;
                for (int j = 0; j < area.Width(); ++j)
                    if (!IsMagenta(s[columns[j]]))
                        shade(s[columns[j]], columns[j], rows[i], d[j], area.left + j, area.top + i);
            }
            return SurfaceResult::kOk;
        });
    });
}

}  // namespace Brisk

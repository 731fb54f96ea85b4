#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/KeyedRow.h"
#include "platform/video/Surface.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace Brisk {

int32_t Bitmap::BlitStretched(Rect& destination, Platform::Surface* target, const Rect* source, const Rect* clip, bool colorKey,
                              uint32_t keyColor)
{
    return StretchRows(destination, target, source, clip, colorKey, keyColor, true);
}

int32_t Bitmap::BlitStretchedOnce(Rect& destination, Platform::Surface* target, const Rect* source, bool colorKey, uint32_t keyColor)
{
    return StretchRows(destination, target, source, nullptr, colorKey, keyColor, false);
}

int32_t Bitmap::StretchRows(Rect& destination, Platform::Surface* target, const Rect* source, const Rect* clip, bool colorKey,
                            uint32_t keyColor, bool fromCopy)
{
    Rect from;
    if (!surface_ || !target || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    if (destination.Width() < 1 || destination.Height() < 1)
        return SurfaceResult::kOk;
    const Rect whole{0, 0, target->Width(), target->Height()};
    const Rect limit = clip ? Intersect(*clip, whole) : whole;
    const bool unclipped = destination.left >= limit.left && destination.top >= limit.top && destination.right <= limit.right &&
                       destination.bottom <= limit.bottom;
    const float sx = float(from.Width()) / float(destination.Width());
    const float sy = float(from.Height()) / float(destination.Height());
    auto cut = [](int distance, float factor) { return int(std::nearbyint(float(distance) * factor)); };
    if (destination.left < limit.left) {
        from.left += cut(limit.left - destination.left, sx);
        destination.left = limit.left;
    }
    if (destination.top < limit.top) {
        from.top += cut(limit.top - destination.top, sy);
        destination.top = limit.top;
    }
    if (destination.right > limit.right) {
        from.right -= cut(destination.right - limit.right, sx);
        destination.right = limit.right;
    }
    if (destination.bottom > limit.bottom) {
        from.bottom -= cut(destination.bottom - limit.bottom, sy);
        destination.bottom = limit.bottom;
    }
    if (destination.Width() < 1 || destination.Height() < 1 || from.Width() < 1 || from.Height() < 1)
        return SurfaceResult::kOk;
    if (fromCopy && unclipped && surface_ != target && surface_ != GetBackSurface())
        if (const int32_t drawn = BlitScaledCopy(destination, target, from, colorKey, keyColor); drawn != kNotFromCopy)
            return drawn;

    // Reading a picture changes none of its pixels, yet a lock moves its version on,
    // and the version is what the picture's scaled copy (and every key over the
    // picture) is checked against: a ship cut by the view's edge would otherwise have
    // the next whole ship of its hull sample the copy again. An unlocked picture drawn
    // into another surface is read in place; any other is locked as before, so a busy
    // or lost one still fails here.
    const bool readInPlace = surface_ != target && surface_ != GetBackSurface() && !surface_->IsLocked() && !surface_->IsLost();
    std::optional<SurfaceLock> in;
    if (!readInPlace)
        in.emplace(surface_, SurfaceLock::kSource);
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if ((in && !in->Ok()) || !out.Ok()) {
        const int32_t result = in && !in->Ok() ? in->Result() : out.Result();
        HandleSurfaceLost(result);
        return result;
    }
    const Platform::Surface& picture = *surface_;
    const auto pictureRow = [&](int row) { return in ? static_cast<const uint32_t*>(in->Row(row)) : picture.Row(row); };
    const int w = destination.Width(), h = destination.Height();
    const uint32_t key = keyColor & 0xFFFFFF;
    // One division per column for the whole blit rather than one per pixel, into a
    // table kept between blits (a picture cut by the view's edge comes here each frame).
    thread_local std::vector<int> columns;
    columns.resize(static_cast<size_t>(w));
    for (int i = 0; i < w; ++i)
        columns[size_t(i)] = from.left + int(int64_t(i) * from.Width() / w);
    const int* column = columns.data();
    // The destination rows showing one source row sample it once and take it in
    // one go: whole, or merged through the key.
    thread_local std::vector<uint32_t> sampled;
    sampled.resize(static_cast<size_t>(w));
    const ptrdiff_t stride = out.View().pitch / 4;
    const auto sourceRowOf = [&](int row) { return from.top + int(int64_t(row) * from.Height() / h); };
    for (int row = 0; row < h;) {
        const int sourceRow = sourceRowOf(row);
        int rows = 1;
        while (row + rows < h && sourceRowOf(row + rows) == sourceRow)
            ++rows;
        const uint32_t* s = pictureRow(sourceRow);
        for (int i = 0; i < w; ++i)
            sampled[size_t(i)] = s[column[i]];
        uint32_t* d = out.Row(destination.top + row) + destination.left;
        if (colorKey)
            Platform::KeyedRows({ .source = sampled.data(),
                .destination = d,
                .destinationStride = stride,
                .width = w,
                .height = rows,
                .mask = 0xFFFFFF,
                .key = key });
        else
            for (int r = 0; r < rows; ++r)
                std::memcpy(d + r * stride, sampled.data(), size_t(w) * 4);
        row += rows;
    }
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitScaledCopy(const Rect& destination, Platform::Surface* target, const Rect& from, bool colorKey, uint32_t keyColor)
{
    // A picture drawn whole at one size frame after frame (a sprite at the in-space
    // zoom) is sampled once into its scaled copy; a clipped one is left to the
    // stretched rows, whose clipping moves the sampling grid.
    const int w = destination.Width(), h = destination.Height();
    if (int64_t(w) * h > ScaledCopy::kMaxPixels || surface_->IsLocked() || surface_->IsLost())
        return kNotFromCopy;
    if (!scaledCopy_.Matches(*surface_, from, w, h)) {
        SurfaceLock in(surface_, SurfaceLock::kSource);
        if (!in.Ok() || !scaledCopy_.Make(*surface_, in.View(), from, w, h))
            return kNotFromCopy;
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok()) {
        HandleSurfaceLost(out.Result());
        return out.Result();
    }
    const ptrdiff_t stride = out.View().pitch / 4;
    uint32_t* d = out.Row(destination.top) + destination.left;
    if (colorKey) {
        Platform::KeyedRows({ .source = scaledCopy_.Pixels(),
            .sourceStride = w,
            .destination = d,
            .destinationStride = stride,
            .width = w,
            .height = h,
            .mask = 0xFFFFFF,
            .key = keyColor & 0xFFFFFF });
    } else {
        for (int row = 0; row < h; ++row)
            std::memcpy(d + row * stride, scaledCopy_.Pixels() + size_t(row) * size_t(w), size_t(w) * 4);
    }
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitKeyed(Rect& destination, Platform::Surface* target, const Rect* source, bool colorKey)
{
    return BlitStretched(destination, target, source, nullptr, colorKey, kMagenta);
}

}  // namespace Brisk

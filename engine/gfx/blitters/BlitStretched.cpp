#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitClip.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/KeyedRow.h"
#include "platform/Surface.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Brisk {

int32_t Bitmap::BlitStretched(Rect& destination, Platform::Surface* target, const Rect* source, const Rect* clip, bool colorKey,
                              uint32_t keyColor)
{
    Rect from;
    if (!surface_ || !target || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    if (destination.Width() < 1 || destination.Height() < 1)
        return SurfaceResult::kOk;
    const Rect whole{0, 0, target->Width(), target->Height()};
    const Rect limit = clip ? Intersect(*clip, whole) : whole;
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

    SurfaceLock in(surface_, SurfaceLock::kSource);
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!in.Ok() || !out.Ok()) {
        const int32_t result = in.Ok() ? out.Result() : in.Result();
        HandleSurfaceLost(result);
        return result;
    }
    const int w = destination.Width(), h = destination.Height();
    const uint32_t key = keyColor & 0xFFFFFF;
    // One division per column for the whole blit rather than one per pixel.
    std::vector<int> columns(static_cast<size_t>(w));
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
        const uint32_t* s = in.Row(sourceRow);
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

int32_t Bitmap::BlitKeyed(Rect& destination, Platform::Surface* target, const Rect* source, bool colorKey)
{
    return BlitStretched(destination, target, source, nullptr, colorKey, kMagenta);
}

}  // namespace Brisk

/*
 * Draws a bitmap shaded by its light map, either at its own size or stretched to a given one. Both
 * draws lock the bitmap first and the target second, cut the placement down to the target, then
 * shade pixel by pixel with a model built once per call. Magenta pixels leave the target as it
 * was.
 */
#include "engine/Bitmap.h"

#include "engine/BlitClip.h"
#include "engine/BlitTables.h"
#include "engine/LightModel.h"
#include "engine/SurfaceLock.h"
#include "engine/SurfaceResult.h"

namespace Brisk {

int32_t Bitmap::BlitLit(int x, int y, float lightX, float lightY, float lightZ, Platform::Surface* target, const Rect* source, float intensity)
{
    Rect from;
    const LightMapView map = GetLightMap();
    // Having nothing to draw counts as success, so kOk does not prove that pixels were written.
    if (!surface_ || !map.words || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok())
        return in.Result();
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok()) {
        // Restoring does not retry the draw: the lost result still goes back to the caller.
        if (out.Result() == SurfaceResult::kSurfaceLost)
            Restore(false);
        return out.Result();
    }
    // The loops below check no bounds, so they rely on the clipped x, y and source rectangle.
    if (!ClipPlacement(x, y, from, Rect{0, 0, out.Width(), out.Height()}))
        return SurfaceResult::kOk;
    const LightModel model = LightModel::Given(lightX, lightY, lightZ, intensity, false, false);
    for (int row = 0; row < from.Height(); ++row) {
        const int sourceRow = from.top + row;
        const uint32_t* s = in.Row(sourceRow);
        // The light map's row stride is its own width, not the surface's: at width 64, row 3,
        // column 5 is word 197.
        const uint32_t* words = map.words + size_t(sourceRow) * map.width;
        uint32_t* d = out.Row(y + row) + x;
        for (int i = 0; i < from.Width(); ++i) {
            const int column = from.left + i;
            if (!IsMagenta(s[column]))
                d[i] = model.Shade(s[column], words[column]);
        }
    }
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitScaledLit(int x, int y, int width, int height, Platform::Surface* target, float lightX, float lightY, float intensity,
                              const Rect* clip)
{
    const LightMapView map = GetLightMap();
    if (!surface_ || !map.words || width < 1 || height < 1)
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok()) {
        HandleSurfaceLost(in.Result());
        return in.Result();
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    const Rect whole{0, 0, out.Width(), out.Height()};
    // On a target 100 wide with no clip, x = -10 and width = 50 leave columns 0 to 39.
    const Rect area = Intersect(Intersect(clip ? *clip : whole, whole), Rect{x, y, x + width, y + height});
    if (area.Width() < 1 || area.Height() < 1)
        return SurfaceResult::kOk;
    // The unclipped origin and size go in beside the clipped start, so a partly hidden picture
    // keeps its scale.
    const std::vector<int> columns = ScaledTexels(x, area.left, area.Width(), std::min(width_, in.Width()), width);
    const std::vector<int> rows = ScaledTexels(y, area.top, area.Height(), std::min(height_, in.Height()), height);
    const LightModel model = LightModel::Flat(lightX, lightY, 0.0f, intensity, true, true);
    for (int i = 0; i < area.Height(); ++i) {
        const uint32_t* s = in.Row(rows[i]);
        const uint32_t* words = map.words + size_t(rows[i]) * map.width;
        uint32_t* d = out.Row(area.top + i) + area.left;
        for (int j = 0; j < area.Width(); ++j) {
            const int column = columns[j];
            if (!IsMagenta(s[column]))
                d[j] = model.Shade(s[column], words[column]);
        }
    }
    return SurfaceResult::kOk;
}

}  // namespace Brisk

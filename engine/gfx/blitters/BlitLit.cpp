/*
 * Lights a bitmap by the normals in its light map, unscaled or scaled. Each method builds one
 * light model for the whole call and lets a walker supply the texels, pairing each texel with the
 * map word at the same column and row. Without a light map nothing is drawn and the call succeeds.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/TexelWalk.h"

namespace Brisk {
namespace {

// Shades each scaled texel through the model by the light-map word at its column and row.
auto ShadeByMap(const LightModel& model, const LightMapView& map)
{
    // The model is captured by reference, so it must outlive the walk; the map view is copied.
    return [&model, map](uint32_t texel, int column, int row, uint32_t& pixel, int, int) {
        pixel = model.Shade(texel, map.words[size_t(row) * map.width + column]);
    };
}

}  // namespace

int32_t Bitmap::BlitLit(int x, int y, float lightX, float lightY, float lightZ, Platform::Surface* target, const Rect* source, float intensity)
{
    Rect from;
    const LightMapView map = GetLightMap();
    if (!surface_ || !map.words || !ResolveSource(source, from))
        return SurfaceResult::kOk;
    const LightModel model = LightModel::Given(lightX, lightY, lightZ, intensity, false, false);
    return WalkTexelRows(
        *this, x, y, target, &from,
        [&](const uint32_t* texels, int column, int row, uint32_t* pixels, int, int, int n) {
            // Texels, map words and pixels advance together through a run of n, so the map pointer
            // must start at the run's own column and row.
            model.ShadeRow(texels, map.words + size_t(row) * map.width + column, pixels, n);
        },
        LockFailure{.restoreOnTargetLost = this});
}

int32_t Bitmap::BlitScaledLit(int x, int y, int width, int height, Platform::Surface* target, float lightX, float lightY, float intensity,
                              const Rect* clip)
{
    const LightMapView map = GetLightMap();
    if (!map.words)
        return SurfaceResult::kOk;
    const LightModel model = LightModel::Flat(lightX, lightY, 0.0f, intensity, true, true);
    return WalkScaledTexels(*this, x, y, width, height, target, clip, ShadeByMap(model, map), LockFailure{.handleSourceLost = this});
}

}  // namespace Brisk

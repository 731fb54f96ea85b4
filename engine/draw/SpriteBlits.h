#pragma once

#include "engine/core/Geometry.h"
#include "engine/gfx/BlitParams.h"

#include <cstdint>

namespace Platform {
class Surface;
}

namespace Brisk {

class Bitmap;

// The blits a sprite draws with that the bitmap layer does not offer: the light-level
// blit (the cached lit copy of a frame), the drop shadow on planet surfaces and the
// unlit normal-map blit. Each has a 1:1 form at (x, y) over a source rectangle (null:
// the whole bitmap) and a scaled form that samples the nearest texel over
// width x height at (x, y), clipped to `clip` (null: the target). All are clipped to
// the target, skip magenta texels, and answer 0 or the surface result of a failed
// lock; a bitmap without a surface draws nothing. The silhouette is
// Bitmap::FillOutline.

// The frame lit by the draw colour, ambient level added. With a light map its normals
// take the light from the light level's direction (128 steps to the turn, measured
// from +y towards +x, at the global light height); without one the picture is lit
// head-on, so the level does not show. The scaled form reads the params' x, y, width,
// height, target and clip, and blends their `tint` (0xAARRGGBB, weighted by its alpha)
// over each lit texel in their blendMode when `tinted` is set.
int32_t BlitLightLevel(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source, uint8_t level);
int32_t BlitScaledLightLevel(const Bitmap& bitmap, const BlitParams& params, uint8_t level, bool tinted);

// A stippled black copy: every texel that is not magenta and whose destination
// column + row is even turns the pixel black.
int32_t BlitDropShadow(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source);
int32_t BlitScaledDropShadow(const Bitmap& bitmap, int x, int y, int width, int height, Platform::Surface* target, const Rect* clip);

// A white light from (lightX, lightY) at the global light height, with the diffuse
// intensity and the ambient level of the normal-mapped blits.
struct NormalLight {
    float lightX = 0.0f;
    float lightY = 0.0f;
    float ambient = 0.0f;
    float intensity = 1.0f;
};

// The frame shaded by its light-map normals: each channel times (diffuse x intensity
// + ambient), limited to 255. Without a light map it draws nothing. The 1:1 form reads
// the params' x, y, target and source, the scaled form x, y, width, height, target and clip.
int32_t BlitNormalMapped(const Bitmap& bitmap, const BlitParams& params, const NormalLight& light);
int32_t BlitScaledNormalMapped(const Bitmap& bitmap, const BlitParams& params, const NormalLight& light);

}  // namespace Brisk

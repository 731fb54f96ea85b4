#include "engine/draw/SpriteBlits.h"

#include "engine/gfx/BlendModes.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <numbers>

namespace Brisk {
namespace {

// A normal pointing out of the picture, no specular, no luminance.
constexpr uint32_t kFacingNormal = 0x008080FF;

// The level as a heading: 128 steps to the turn. Turning by its negative takes +y
// towards +x, as headings go.
float LevelAngle(uint8_t level)
{
    return float(level) * 2.0f * std::numbers::pi_v<float> / 128.0f;
}

// Lights texels by the bitmap's light map turned to the level, or head-on without one.
class LevelShader {
public:
    LevelShader(const Bitmap& bitmap, uint8_t level)
        : map_(bitmap.GetLightMap())
        , model_(map_.words ? LightModel::Flat(0.0f, 1.0f, -LevelAngle(level), 1.0f, true, false)
                            : LightModel::Given(0.0f, 0.0f, 1.0f, 1.0f, true, false))
    {
    }

    uint32_t Shade(uint32_t texel, int column, int row) const
    {
        const bool mapped = map_.words && column < map_.width && row < map_.height;
        return model_.Shade(texel, mapped ? map_.words[size_t(row) * size_t(map_.width) + size_t(column)] : kFacingNormal);
    }

private:
    LightMapView map_;
    LightModel model_;
};

}  // namespace

int32_t BlitLightLevel(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source, uint8_t level)
{
    const LevelShader shader(bitmap, level);
    return WalkTexels(bitmap, x, y, target, source,
                      [&](uint32_t texel, int column, int row, uint32_t& pixel, int, int) { pixel = shader.Shade(texel, column, row); });
}

int32_t BlitScaledLightLevel(const Bitmap& bitmap, int x, int y, int width, int height, Platform::Surface* target, const Rect* clip,
                             uint8_t level, bool tinted, uint32_t tint, int tintMode)
{
    const LevelShader shader(bitmap, level);
    return WalkScaledTexels(bitmap, x, y, width, height, target, clip, [&](uint32_t texel, int column, int row, uint32_t& pixel, int, int) {
        const uint32_t lit = shader.Shade(texel, column, row);
        pixel = tinted ? BlendColor(lit, tint, 1.0f, tintMode) : lit;
    });
}

}  // namespace Brisk

/*
 * Lights a bitmap with a single white light and an ambient floor, using the normals in its light
 * map. A shader object is built once per call from the bitmap and the light, and the walker then
 * calls it for each texel it visits, unscaled or scaled. Callers must test HasMap before walking,
 * because shading reads the map without a null check.
 */
#include "engine/draw/SpriteBlits.h"

#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/LightState.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <algorithm>

namespace Brisk {
namespace {

// White light from one direction plus an ambient floor, by the light-map normals.
class NormalShader {
public:
    NormalShader(const Bitmap& bitmap, const NormalLight& light)
        : map_(bitmap.GetLightMap())
        , intensity_(light.intensity)
        , ambient_(light.ambient)
    {
        light_[0] = light.lightX;
        light_[1] = light.lightY;
        // The caller gives only the light's x and y; the height comes from shared light state, so
        // changing that state alters later calls.
        light_[2] = GetLightHeight();
        NormaliseLight(light_[0], light_[1], light_[2]);
    }

    bool HasMap() const { return map_.words != nullptr; }

    void Shade(uint32_t texel, int column, int row, uint32_t& pixel) const
    {
        // Texels beyond the map have no normal, so their target pixels stay as they were.
        if (column >= map_.width || row >= map_.height)
            return;
        const uint32_t word = map_.words[size_t(row) * size_t(map_.width) + size_t(column)];
        // The normal's x, y and z sit in the red, green and blue positions; a surface turned away
        // from the light gets 0, not a negative amount.
        const float diffuse = std::max(0.0f, ByteToSigned(uint8_t(word >> 16)) * light_[0] + ByteToSigned(uint8_t(word >> 8)) * light_[1]
                                                 + ByteToSigned(uint8_t(word)) * light_[2]);
        // Diffuse 0.5, intensity 1 and ambient 0.25 make 0.75, so a channel of 200 becomes 150;
        // factors above 1 brighten until the clamp stops them.
        const float factor = diffuse * intensity_ + ambient_;
        uint32_t out = 0xFF000000;
        for (int shift = 0; shift <= 16; shift += 8)
            out |= uint32_t(std::clamp(float((texel >> shift) & 0xFF) * factor, 0.0f, 255.0f)) << shift;
        pixel = out;
    }

private:
    LightMapView map_;
    float light_[3];
    float intensity_;
    float ambient_;
};

}  // namespace

int32_t BlitNormalMapped(const Bitmap& bitmap, int x, int y, Platform::Surface* target, const Rect* source, const NormalLight& light)
{
    const NormalShader shader(bitmap, light);
    if (!shader.HasMap())
        return 0;
    return WalkTexels(bitmap, x, y, target, source,
                      [&](uint32_t texel, int column, int row, uint32_t& pixel, int, int) { shader.Shade(texel, column, row, pixel); });
}

int32_t BlitScaledNormalMapped(const Bitmap& bitmap, int x, int y, int width, int height, Platform::Surface* target, const Rect* clip,
                               const NormalLight& light)
{
    const NormalShader shader(bitmap, light);
    if (!shader.HasMap())
        return 0;
    return WalkScaledTexels(bitmap, x, y, width, height, target, clip,
                            [&](uint32_t texel, int column, int row, uint32_t& pixel, int, int) { shader.Shade(texel, column, row, pixel); });
}

}  // namespace Brisk

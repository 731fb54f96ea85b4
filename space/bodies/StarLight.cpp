/*
 * Looks up a star class's colour in a table of nine and packs it, lightened and perhaps boosted,
 * into one opaque colour.
 */
#include "space/bodies/StarLight.h"

#include "engine/gfx/ColorMath.h"

#include <array>

namespace StarLight {

namespace {

constexpr std::array<Params, 9> kClassLight = {{
    {1.0f, 1.0f, 0.95f},
    {1.0f, 0.88f, 0.65f},
    {1.0f, 0.78f, 0.7f},
    {0.8f, 0.6f, 0.5f},
    {0.7f, 0.85f, 1.0f},
    {0.9f, 0.94f, 1.0f},
    {1.0f, 0.96f, 1.0f},
    {0.8f, 1.0f, 0.85f},
    {0.4f, 0.5f, 0.7f},
}};

}  // namespace

Params GetStarLightParams(int starClass)
{
    if (starClass < 0 || starClass >= static_cast<int>(kClassLight.size()))
        return Params{};
    return kClassLight[static_cast<size_t>(starClass)];
}

uint32_t StarLightColor(int starClass, float starSize)
{
    const Params light = GetStarLightParams(starClass);
    float channels[3] = {light.red, light.green, light.blue};
    // Takes effect above size 10. At size 12 the boost is 2, so class 3's blue goes from 0.5 to
    // 0.7 and then 1.4, past 1 before packing.
    const float boost = starSize * 0.5f - 4.0f;
    for (float& c : channels) {
        c = c * 0.6f + 0.4f;
        if (boost > 1.0f)
            c *= boost;
    }
    return Brisk::PackARGBFloats(channels[0], channels[1], channels[2], 1.0f);
}

}  // namespace StarLight

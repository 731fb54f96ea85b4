/*
 * Prepares the values a lit blit shades with: light direction, half vector, scaled colour, ambient
 * level and luminance choice. `Given` and `Flat` differ only in how they obtain the direction;
 * both end in the same constructor, which reads the global light state once.
 */
#include "engine/gfx/LightModel.h"

#include "engine/gfx/BlitTables.h"
#include "engine/gfx/LightState.h"

#include <algorithm>
#include <cmath>

namespace Brisk {

void NormaliseLight(float& x, float& y, float& z)
{
    float length = std::sqrt(x * x + y * y + z * z);
    // A zero vector stays zero instead of causing a division by zero.
    if (length < 1e-8f)
        length = 0.5f;
    x /= length;
    y /= length;
    z /= length;
}

LightModel::LightModel(const float direction[3], float intensity, bool testLuminance, bool roundNearest)
    : signedUnit_(SignedTable())
{
    for (int i = 0; i < 3; ++i)
        light[i] = direction[i];
    // Adding the view axis (0, 0, 1) to the light and normalising gives the direction halfway
    // between them, used for the highlight.
    half[0] = light[0];
    half[1] = light[1];
    half[2] = light[2] + 1.0f;
    NormaliseLight(half[0], half[1], half[2]);
    GetDrawColorFloats(colour_[0], colour_[1], colour_[2]);
    for (float& c : colour_)
        c *= intensity;
    ambient_ = GetAmbientLevel();
    // Without `testLuminance` luminance is always on; with it, the global switch decides.
    useLuminance_ = !testLuminance || GetUseLuminance();
    roundNearest_ = roundNearest;
}

LightModel LightModel::Given(float lightX, float lightY, float lightZ, float intensity, bool testLuminance, bool roundNearest)
{
    const float direction[3] = {lightX, lightY, lightZ};
    return LightModel(direction, intensity, testLuminance, roundNearest);
}

LightModel LightModel::Flat(float lightX, float lightY, float angle, float intensity, bool testLuminance, bool roundNearest)
{
    float x = lightX, y = lightY, z = GetLightHeight();
    NormaliseLight(x, y, z);
    const float c = std::cos(angle), s = std::sin(angle);
    // Turning about z keeps the unit length, so normalising beforehand is enough; a quarter turn
    // takes (1, 0) to (0, 1).
    const float direction[3] = {x * c - y * s, x * s + y * c, z};
    return LightModel(direction, intensity, testLuminance, roundNearest);
}

}  // namespace Brisk

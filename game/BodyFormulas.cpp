/*
 * Turns masses, directions, signed bytes and type numbers into sizes, facing steps, rates and
 * yes-or-no answers. Planet and star sizes both come from the cube root of a scaled mass, and a
 * planet's radius is taken from its whole-number size, not straight from the mass. Whole facing
 * steps are cut down from the fractional facing. The functions share only constants, so they can
 * be called in any order.
 */
#include "game/BodyFormulas.h"

#include "game/HasObjectKind.h"
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <math.h>

namespace {

// One third rounded to a float; the sizes depend on it not being an exact cube root.
constexpr float kOneThird = 0.33333331f;
constexpr float kMassUnit = 0.000000035f;
constexpr float kSphereFactor = 3.5604718f;
constexpr float kMinimumPlanetRadius = 15.0f;

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;

enum StarColor { Red = 2, Brown = 3, White = 6, Black = 8 };

constexpr float kSurfaceValues[] = {0.022f, 0.038f, 0.028f, 0.034f, 0.012f, 0.041f, 0.045f, 0.018f, 0.014f, 0.275f, 0.007f};

}  // namespace

int PlanetSize(float mass)
{
    // Raising the mass to at least 1e-20 keeps zero and negative masses out of powf. Mass 1 gives
    // a radius near 200; tiny masses stop at 15, a size of 30.
    const float r = std::max(powf(std::max(mass, 1e-20f) / kMassUnit / kSphereFactor, kOneThird), kMinimumPlanetRadius);
    return Brisk::SaturatingInt(2.0f * r);
}

float PlanetRadius(float mass)
{
    return static_cast<float>(PlanetSize(mass)) * 2.0f * 0.25f;
}

float StarRadius(float mass, int starColor)
{
    float density = 1.0f;
    if (starColor == Red && IsHeavyStar(mass))
        density = 0.75f;
    else if (starColor == White)
        density = 2.0f;
    else if (starColor == Black)
        density = 5.0f;
    return powf(mass / density / kMassUnit / kSphereFactor, kOneThird);
}

bool IsHeavyStar(float mass)
{
    return mass > 3.5f;
}

bool IsLightStar(float mass)
{
    return mass < 0.8f;
}

float VectorToFacingFloat(float y, float x)
{
    // Makes 0.0 and -0.0 face the same way: with x = -1 both give about 128, where -0.0 would
    // otherwise give 0. The zero vector comes out at about 96.
    if (std::fabs(y) < 0.0000001f)
        y = 0.0000001f;
    return (atan2f(y, x) + kPi) * 128.0f / kTwoPi;
}

int VectorToFacing128(float y, float x)
{
    const float facing = VectorToFacingFloat(y, x);
    // NaN directions (from NaN coordinates) face step 0.
    if (!(facing >= 0.0f && facing < 256.0f))
        return 0;
    // The facing can reach a full 128, which the remainder folds back to step 0.
    return static_cast<uint8_t>(facing) % 128;
}

float RotationIncrement(float period, float distance, float base, float rate)
{
    return base + 380.0f / period * distance * (rate + 0.001f);
}

void SpinRatesFromBytes(int8_t a, int8_t b, float& first, float& second)
{
    // A byte of 0 gives 0.5 and 0.003333; 10 brings both to about zero, and larger bytes turn them
    // negative.
    first = 0.5f - static_cast<float>(a) * 0.05f;
    second = 0.003333f - static_cast<float>(b) * 0.000333f;
}

float SolarIntensityFormula(float distance, float brightness, int starColor, float reach)
{
    // Stays at 1 within a tenth of the reach, is 0.6 at half of it, and 0.1 from the reach
    // outwards.
    const float closeness = std::clamp(1.0f - distance / std::max(1.0f, reach) + 0.1f, 0.1f, 1.0f);
    float dimming = 1.0f;
    if (starColor == Brown)
        dimming = 0.75f;
    else if (starColor == White)
        dimming = 0.6f;
    else if (starColor == Black)
        dimming = 0.13f;
    return std::clamp((brightness + 4.0f) * 0.5f * closeness * closeness * dimming * 0.4f, 0.0001f, 2.0f);
}

float SurfaceCoefficient(int planetType, int mode)
{
    if (planetType < 0 || planetType >= static_cast<int>(std::size(kSurfaceValues)) || (planetType == 8 && mode == 2))
        return 0.0f;
    return 5.7f * kSurfaceValues[planetType];
}

bool IsTurretOrBuilding(const HasObjectKind* object)
{
    if (object == nullptr)
        return false;
    const int kind = object->GetObjectKind();
    return kind == 11 || kind == 12;
}

bool HasTruceIdBit(uint32_t value)
{
    return (value >> 29 & 1u) != 0;
}

bool IsColonizablePlanetType(int planetType)
{
    return planetType != 9 && planetType != 10;
}

bool IsSurfaceCreatureKind(int kind)
{
    return (kind >= 4 && kind <= 19) || kind == 25 || kind == 26;
}

bool IsTeamOwnership(int value)
{
    return value >= 2 && value <= 16;
}

bool IsTeamIndex(int value)
{
    return value >= 0 && value <= 14;
}

bool IsLargeHullType(int hullType)
{
    if (hullType < 1 || hullType > 15)
        return false;
    // The range test above lets the default answer true: only 1 to 15 get here.
    switch (hullType) {
    case 8: case 9: case 10: case 12: case 14: return false;
    default: return true;
    }
}

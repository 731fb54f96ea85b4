#pragma once

#include "engine/core/MathUtil.h"

// Where the server places a star system in its galaxy, or a planet or port in its
// system. A coordinate is held within kFarthest of the centre as it is read, and one
// that is no number is the centre, so that every figure made from it (hundredths
// shown, map and picture pixels) is a number an int can hold.
namespace GalaxyCoordinates {

constexpr float kFarthest = 1.0e9f;

inline float Held(float coordinate)
{
    return Brisk::ClampFinite(coordinate, -kFarthest, kFarthest, 0.0f);
}

}  // namespace GalaxyCoordinates

#pragma once

#include <cstdint>

// The colour of a star's light by star class, and the packed light colour the
// session lights a system's objects with. Pure functions: a class outside 0..8 gives
// white light, and no input makes them fail.
namespace StarLight {

struct Params {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
};

// The colour multipliers of a star class's light.
Params GetStarLightParams(int starClass);

// The opaque light colour of a star: its class's colour lightened towards white
// (0.6 x c + 0.4), brightened for very large stars. Without a system, pass class 0
// and size 1.
uint32_t StarLightColor(int starClass, float starSize);

// The light colour asked for where no session shows a system.
constexpr uint32_t kNoSessionColor = 0xFFC0C0E0u;

}  // namespace StarLight

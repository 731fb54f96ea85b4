#pragma once

#include "engine/core/Geometry.h"

class ObjectLighting;

// The light a body's picture is built with: the direction from the body towards the
// star (at the origin of the system), the ambient level and the star's intensity at
// the body's distance, plus a floor of 0.1. Without a session, or without a shown
// system, the star is a size-1.0 class-0 star; without a session its intensity is
// taken as 1.0, the model's value where nothing is shown.
struct BodySunlight {
    static constexpr float kAmbient = 0.4f;
    static constexpr float kIntensityFloor = 0.1f;

    Brisk::Vector2 direction;
    float ambient = kAmbient;
    float intensity = 1.0f + kIntensityFloor;

    static BodySunlight At(const ObjectLighting* session, float x, float y);
};

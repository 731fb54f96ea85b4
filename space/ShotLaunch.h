#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

class GObj;

// One shot an object fires on the server's word, as the session creates it: an
// animated bullet of `shotKind` from `start` with `velocity`, drawn with the session's
// sprite for the kind and facing `heading`, owned by the shooter's id and team, making
// up `catchUpTime` of lag at `catchUpRate`. Plain data; the shooter is not owned.
struct ShotLaunch {
    GObj* shooter = nullptr;
    int32_t shotKind = 0;
    int32_t ownerId = 0;
    int32_t team = 0;
    Brisk::Vector2 start;
    Brisk::Vector2 velocity;
    float heading = 0.0f;
    float catchUpTime = 0.0f;
    float catchUpRate = 0.04f;
    int32_t depth = 1950;
};

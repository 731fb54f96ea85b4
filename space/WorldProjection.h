#pragma once

#include <cstdint>

// How the camera maps world points to screen pixels; space objects place themselves
// with it every frame. The camera implements it. It cannot fail: any point has a
// screen position, on screen or not.
class WorldProjection {
public:
    virtual ~WorldProjection() = default;

    virtual void WorldToScreen(float x, float y, int32_t& screenX, int32_t& screenY) const = 0;
};

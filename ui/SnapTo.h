#pragma once

#include <cstdint>

// One snap target of a draggable frame: a screen point and how near the frame's
// centre must come to it.
class SnapTo {
public:
    SnapTo(int32_t x, int32_t y, int32_t distance) : x(x), y(y), distance(distance) {}
    virtual ~SnapTo() = default;

    // The whole-pixel distance from (px, py) to the target is below the distance.
    virtual bool IsNear(int32_t px, int32_t py) const;

    int32_t x;
    int32_t y;
    int32_t distance;
};

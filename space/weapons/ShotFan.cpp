/*
 * Turns a heading and a spread into evenly stepped facings, from one edge of the fan to the other.
 */
#include "space/weapons/ShotFan.h"

#include <algorithm>

namespace ShotFan {

std::vector<float> Facings(float heading, float spread, int count)
{
    if (count <= 1)
        return {heading};
    count = std::min(count, kMaxShots);
    // Both edges get a shot, so 3 shots have 2 gaps: heading 20 with spread 11 gives 14.5, 20 and
    // 25.5.
    const float step = spread / static_cast<float>(count - 1);
    float facing = heading - spread / 2.0f;
    if (facing < 0.0f)
        facing += kWrap;
    std::vector<float> facings;
    facings.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        facings.push_back(facing);
        facing += step;
        if (facing > kWrap)
            facing -= kWrap;
    }
    return facings;
}

}  // namespace ShotFan

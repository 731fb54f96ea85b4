/*
 * Decides whether a point lies within a snap target's reach.
 */
#include "ui/SnapTo.h"

#include "engine/core/MathUtil.h"

bool SnapTo::IsNear(int32_t px, int32_t py) const
{
    // Without the sign check a negative distance would cast to a huge unsigned limit.
    return distance > 0 && Brisk::IntDistance(px, py, x, y) < static_cast<uint64_t>(distance);
}

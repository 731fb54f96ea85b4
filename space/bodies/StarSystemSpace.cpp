#include "space/bodies/StarSystemSpace.h"

#include "space/bodies/GAsteroidBelt.h"

#include <cmath>

namespace StarSystemSpace {

GAsteroidBelt* FindAsteroidBeltAt(const std::vector<GAsteroidBelt*>& belts, float x, float y, float r)
{
    for (GAsteroidBelt* belt : belts)
        if (belt && belt->HitTest(x, y, r, nullptr, nullptr, nullptr))
            return belt;
    return nullptr;
}

bool IsFreeLocation(float starRadius, const std::vector<GAsteroidBelt*>& belts, const GObj* pickedObject, float x, float y, float r)
{
    if (FindAsteroidBeltAt(belts, x, y, r))
        return false;
    if (pickedObject && !pickedObject->IsWarpTunnel())
        return false;
    const float distance = std::hypot(x, y);
    if (starRadius > distance - r)
        return false;
    return distance + r <= kSystemRadius;
}

}  // namespace StarSystemSpace

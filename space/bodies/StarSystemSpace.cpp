/*
 * Answers overlap questions about circles in the star's system, with the star at the origin. It
 * keeps no state: ListBelts yields the belt list that FindAsteroidBeltAt and IsFreeLocation
 * search.
 */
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
    if (pickedObject && !pickedObject->Is(ObjectKind::WarpTunnel))
        return false;
    const float distance = std::hypot(x, y);
    if (starRadius > distance - r)
        return false;
    // With a star radius of 300 and r 50, distances from 350 to 4950 are free. NaN passes the star
    // test above, so this must stay a positive comparison to refuse it.
    return distance + r <= kSystemRadius;
}

std::vector<GAsteroidBelt*> ListBelts(const std::set<GObj*>& fixedBodies)
{
    std::vector<GAsteroidBelt*> belts;
    for (GObj* body : fixedBodies)
        if (body->Is(ObjectKind::AsteroidBelt))
            belts.push_back(static_cast<GAsteroidBelt*>(body));
    return belts;
}

const GObj* BodyAt(const std::set<GObj*>& fixedBodies, float x, float y, float r)
{
    for (GObj* body : fixedBodies) {
        if (body->Is(ObjectKind::AsteroidBelt) || body->Is(ObjectKind::Star) || body->State().removed)
            continue;
        const Brisk::Vector2 offset = body->GetPosition() - Brisk::Vector2(x, y);
        // Bodies that exactly touch do not count. The set is ordered by pointer, so which of
        // several overlapping bodies comes back is not fixed.
        if (offset.Length() < body->GetRadius() + r)
            return body;
    }
    return nullptr;
}

}  // namespace StarSystemSpace

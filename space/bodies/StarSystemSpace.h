#pragma once

#include <set>
#include <vector>

class GAsteroidBelt;
class GObj;

// The star system's questions that need its space objects: which belt a circle
// touches, and whether a circle is free to put something in. The session answers
// them for the system it shows, handing in its belt objects and what its object pick
// found at the point. Null belts are skipped; a point that is not a number is never
// free.
namespace StarSystemSpace {

// The system's interior: a disc of this radius around the star.
constexpr float kSystemRadius = 5000.0f;

// The first belt whose hit test reports the circle; null when none does.
GAsteroidBelt* FindAsteroidBeltAt(const std::vector<GAsteroidBelt*>& belts, float x, float y, float r);

// Free when no belt reports the circle, the object picked at the point (null for
// none) is nothing or a warp tunnel, the circle clears the star and lies inside the
// system's disc.
bool IsFreeLocation(float starRadius, const std::vector<GAsteroidBelt*>& belts, const GObj* pickedObject, float x, float y, float r);

// The belts among the system's fixed bodies.
std::vector<GAsteroidBelt*> ListBelts(const std::set<GObj*>& fixedBodies);

// The first fixed body other than a belt or the star (and not removed) that a circle
// touches; null when none.
const GObj* BodyAt(const std::set<GObj*>& fixedBodies, float x, float y, float r);

}  // namespace StarSystemSpace

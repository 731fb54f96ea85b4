#pragma once

#include "engine/core/Geometry.h"

class GObj;

// Whether anything blocks the way of a missile or a tractor beam from an object to a
// point: on a planet surface its walls; in a shown star system the listed star,
// planets and moons and the station. Asteroid belts never block these tests (they
// ask for no crossing point). Without a session, or in space without a shown
// system, the way is clear.
namespace LineOfSight {

bool IsPathClear(const GObj& from, const Brisk::Vector2& to, bool planetsOnly);
// Towards another object's position; false without one.
bool IsPathClearTo(const GObj& from, const GObj* to);

}  // namespace LineOfSight

#pragma once

#include "engine/core/Geometry.h"

class GObj;
class GPlanetSurface;

// What stands in a weapon's way besides the listed objects: the walls of the planet
// surface the object's place shows, and the rocks of an asteroid belt. Nothing fails:
// without a place on a surface (or one without walls) there are none, and an object
// that is no belt has no rocks.
namespace ShotObstacles {

// The shown surface's walls as the object's place has them; null in space.
const GPlanetSurface* ShownWalls(const GObj& object);
// A belt's rocks against a circle at `point`: whether it hits, and then where it
// touches.
bool HitTestBelt(const GObj& belt, const Brisk::Vector2& point, float radius, const Brisk::Vector2& reference,
                 Brisk::Vector2& contact);

}  // namespace ShotObstacles

#pragma once

#include "engine/core/Geometry.h"

// The bounce of a ship's step off a contact point: the velocity is reflected about
// the line from the contact point to the ship's position, scaled by the restitution,
// and the next position is moved along it from the current one for the step's
// length. A ship without speed stays where it is.
namespace ShipCollision {

void ReflectOffPoint(const Brisk::Vector2& position, const Brisk::Vector2& contact, Brisk::Vector2& next, Brisk::Vector2& velocity,
                     float restitution);

}  // namespace ShipCollision

#include "space/ships/ShipCollision.h"

namespace ShipCollision {

namespace {

constexpr float kNoSpeed = 1e-20f;

}  // namespace

void ReflectOffPoint(const Brisk::Vector2& position, const Brisk::Vector2& contact, Brisk::Vector2& next, Brisk::Vector2& velocity,
                     float restitution)
{
    if (velocity.Length() < kNoSpeed) {
        next = position;
        return;
    }
    // Measured from the ship's own position: from the contact point (an obstacle's
    // centre) the ship would land inside what it hit.
    Brisk::ReflectOffCircle(contact, position, next, velocity, restitution, 0.0f);
}

}  // namespace ShipCollision

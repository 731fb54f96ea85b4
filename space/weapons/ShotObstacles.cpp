#include "space/weapons/ShotObstacles.h"

#include "game/galaxy/ClientPlanet.h"
#include "space/GObj.h"
#include "space/ObjectLighting.h"
#include "space/bodies/GAsteroidBelt.h"

namespace ShotObstacles {

const GPlanetSurface* ShownWalls(const GObj& object)
{
    const ObjectLighting* place = object.Roles().lighting;
    if (!SessionOnSurface(object) || place == nullptr)
        return nullptr;
    const ClientPlanet* planet = place->CurrentPlanet();
    if (planet == nullptr || !planet->HasSurface())
        return nullptr;
    // The record hands its surface out only for change; once it has one, reading it
    // through that accessor changes nothing.
    return &const_cast<ClientPlanet*>(planet)->GetSurface();
}

bool HitTestBelt(const GObj& belt, const Brisk::Vector2& point, float radius, const Brisk::Vector2& reference,
                 Brisk::Vector2& contact)
{
    const auto* rocks = dynamic_cast<const GAsteroidBelt*>(&belt);
    if (rocks == nullptr)
        return false;
    return rocks->HitTest(point.x, point.y, radius, &contact.x, &contact.y, &reference);
}

}  // namespace ShotObstacles

/*
 * Tests the straight line from an object to a point, against the walls when on a surface and
 * against the listed fixed bodies in space; the test towards another object feeds that object's
 * position into the same check.
 */
#include "space/weapons/LineOfSight.h"

#include "game/galaxy/GPlanetSurface.h"
#include "space/GObj.h"
#include "space/ObjectSurroundings.h"
#include "space/weapons/ShotObstacles.h"
#include "space/world/SpaceWorld.h"

namespace LineOfSight {

bool IsPathClear(const GObj& from, const Brisk::Vector2& to, bool planetsOnly)
{
    (void)planetsOnly;
    const SpaceWorld* shots = from.Roles().world;
    if (shots == nullptr)
        return true;
    const Brisk::Vector2 a = from.GetPosition();
    const ObjectSurroundings* session = from.Roles().surroundings;
    if (session != nullptr && session->IsOnSurface()) {
        const GPlanetSurface* surface = ShotObstacles::ShownWalls(from);
        if (surface == nullptr)
            return true;
        Brisk::Vector2 wall;
        // TraceLine answers true for a hit, hence the negation; the struck point goes unused.
        return !surface->TraceLine(a.x, a.y, to.x, to.y, &wall);
    }
    if (session == nullptr || session->ShownStarSystem() == nullptr)
        return true;
    bool blocked = false;
    shots->Registry().ForEachListed(ShotList::FixedBodies, [&](GObj& body) {
        // True goes on to the next body: a body that is itself the starting object must not block
        // its own line.
        if (&body == &from)
            return true;
        // The listed bodies do not tell moons from planets, so planetsOnly cannot
        // leave moons out here: every listed body blocks.
        const bool counts = body.Is(ObjectKind::Star) || body.Is(ObjectKind::Planet) || body.Is(ObjectKind::Wharfhold);
        if (counts && SegmentHits(body, a, to, nullptr, nullptr))
            blocked = true;
        // Ends the walk at the first body in the way.
        return !blocked;
    });
    return !blocked;
}

bool IsPathClearTo(const GObj& from, const GObj* to)
{
    return to != nullptr && IsPathClear(from, to->GetPosition(), false);
}

}  // namespace LineOfSight

/*
 * Answers where the player is and what stands in the way, from fields that the Show and Set
 * methods change with the location. Whether a surface is the location and whether a docked screen
 * is up are stored apart and read together through IsOnSurface, so a change to either is passed on
 * to the registry. Questions about space go to the star system record and the registry's fixed
 * bodies, those about ground to the surface's walls and the object search. FindFreeSpotNear builds
 * on these through IsFreeSpotForShip and IsFreeLocation.
 */
#include "space/world/WorldPlace.h"

#include "engine/core/Random.h"
#include "engine/draw/DrawList.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/galaxy/LocationId.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/StarSystemSpace.h"
#include "space/world/SpaceWorld.h"

#include <cmath>

namespace {

constexpr float kStarReach = 5000.0f;
// The location's planet field while a port or star-dock screen is up.
constexpr int32_t kDockedPlace = 10;
// The starting best distance of the object search, so nothing at 10000 or farther is found,
// whatever the range.
constexpr float kNoObjectDistance = 10000.0f;
// One past the highest type bit (31), so it cannot be confused with a type that a mask can name.
constexpr int32_t kWorldPlaceAnyType = 32;
constexpr float kWorldPlacePi = 3.14159265f;
constexpr float kSpotProbeRadius = 5.0f;
constexpr int kSpotProbes = 6;
constexpr float kTunnelReach = 1300.0f;
constexpr float kPortReach = 250.0f;
constexpr int kWorldPlaceFreeSpotTries = 320;
// The heading scale: a full turn is 127 units.
constexpr float kWorldPlaceHeadingTurn = 127.0f;

constexpr float kSurfaceSize = 8192.0f;
constexpr float kSpaceHalfSize = 5000.0f;
// The diagonal of the surface square: 8192 times the square root of 2.
constexpr float kSurfacePickRange = 11585.237f;
constexpr float kSpacePickRange = 10000.0f;

}  // namespace

// The travel state is kept as a reference, so IsInWarp sees the session's current value; the world
// and that variable must outlive this object.
WorldPlace::WorldPlace(SpaceWorld& world, const int32_t& travelState)
    : world_(world)
    , travelState_(travelState)
{
}

void WorldPlace::SetStarSystem(const ClientStarSystem* system)
{
    starSystem_ = system;
    starSystemId_ = system != nullptr ? system->GetId() : -1;
}

void WorldPlace::SetShownSystem(int32_t systemId, const ClientStarSystem* system)
{
    // The id may be known while the record is null. Code that tests starSystem_, such as
    // GetCurrentLocation, then answers as if no system were shown.
    starSystemId_ = systemId;
    starSystem_ = system;
}

// The docked flag and the surface variant keep their values; the rest of the surface location is
// reset so that GetCurrentPlanet finds none.
void WorldPlace::ShowOpenSpace(const ClientStarSystem& system, uint32_t locationId, float ambientLight)
{
    SetOnSurface(false);
    SetStarSystem(&system);
    surfacePlanet_ = nullptr;
    planetIndex_ = -1;
    moonIndex_ = -1;
    locationKind_ = 0;
    ambientLight_ = ambientLight;
    locationId_ = locationId;
}

void WorldPlace::ShowSurface(const ClientStarSystem& system, const Surface& surface)
{
    SetOnSurface(true);
    moonIndex_ = surface.moonIndex;
    planetIndex_ = surface.planetIndex;
    surfaceVariant_ = surface.variant;
    locationKind_ = 3;
    SetStarSystem(&system);
    surfacePlanet_ = surface.planet;
    ambientLight_ = surface.ambientLight;
    locationId_ = surface.locationId;
}

void WorldPlace::SetOnSurface(bool on)
{
    onSurface_ = on;
    TellRegistry();
}

void WorldPlace::SetDockedScreenUp(bool up)
{
    dockedScreenUp_ = up;
    TellRegistry();
}

void WorldPlace::TellRegistry()
{
    // Depends on both flags: with a surface as the location, raising a docked screen turns this
    // off and taking the screen down turns it on again.
    world_.Registry().SetSurfaceBodies(IsOnSurface());
}

void WorldPlace::ClearPlanet()
{
    surfacePlanet_ = nullptr;
    planetIndex_ = -1;
    moonIndex_ = -1;
}

float WorldPlace::SolarIntensity(float distance, float starSize, int starType) const
{
    // A size this low is a request for the shown system's own star, and the passed type is then
    // replaced too. Without a system the result is a plain 1.0, not scaled by the 0.8 below.
    if (starSize <= -9.0f) {
        if (starSystem_ == nullptr)
            return 1.0f;
        starSize = starSystem_->GetStarSize();
        starType = starSystem_->GetStarType();
    }
    return SolarIntensityFormula(distance, starSize, starType, kStarReach) * 0.8f;
}

float WorldPlace::SurfaceCoefficient(int32_t objectType) const
{
    // Away from a planet nothing drags.
    const ClientPlanet* planet = GetCurrentPlanet();
    // The leading colons reach the free function; without them the name would mean this method.
    return planet != nullptr ? ::SurfaceCoefficient(planet->GetPlanetType(), objectType) : 0.0f;
}

Brisk::Vector2 WorldPlace::GravityAt(float x, float y, float range) const
{
    if (!starSystem_)
        return Brisk::Vector2(0.0f, 0.0f);
    return starSystem_->GetGravityAt(Brisk::Vector2(x, y), range, false);
}

bool WorldPlace::EngagementTimersApply() const
{
    // U.N. protected space times no engagement; with no system shown there is none.
    return starSystem_ != nullptr && !starSystem_->IsProtectedSpace();
}

bool WorldPlace::IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj* self, bool checkHostile) const
{
    // Tests the raw flag, not IsOnSurface: with a docked screen over the surface each spot counts
    // as free, instead of being judged by the rules of space below.
    if (onSurface_) {
        if (dockedScreenUp_)
            return true;
        return IsSurfaceSpotFree(point, radius, self, checkHostile);
    }
    if (starSystem_ == nullptr)
        return true;
    // The object itself and checkHostile play no part in space; only the star, the belts and the
    // fixed bodies do.
    return StarSystemSpace::IsFreeLocation(starSystem_->GetStarRadius(), ListedBelts(), BodyAt(point.x, point.y, radius),
                                           point.x, point.y, radius);
}

const ClientPlanet* WorldPlace::GetCurrentPlanet() const
{
    // The surface's planet wins over the indices. Otherwise a moon index of 0 or more picks the
    // moon, and a negative one the planet itself.
    if (surfacePlanet_ != nullptr)
        return surfacePlanet_;
    if (starSystem_ == nullptr || planetIndex_ < 0)
        return nullptr;
    if (moonIndex_ >= 0)
        return starSystem_->GetMoon(planetIndex_, moonIndex_);
    return starSystem_->GetPlanet(planetIndex_);
}

int32_t WorldPlace::GetCurrentLocation() const
{
    // Which docked screen is up is the screens' to say; a docked session counts as
    // at the port.
    const int32_t place = dockedScreenUp_ ? kDockedPlace : (GetCurrentPlanet() != nullptr ? planetIndex_ : -1);
    const int32_t moon = GetCurrentPlanet() != nullptr ? moonIndex_ : -1;
    // In system 7 at planet 2 without a moon, the place packed is 2, or 10 while a docked screen
    // is up. The moon index is kept in both cases.
    return MakeLocation(starSystem_ != nullptr ? starSystemId_ : -1, place, moon, -1, false);
}

bool WorldPlace::IsInSpace() const
{
    return !dockedScreenUp_ && !onSurface_ && starSystem_ != nullptr;
}

const GPlanetSurface* WorldPlace::ShownSurface() const
{
    if (!IsOnSurface() || surfacePlanet_ == nullptr || !surfacePlanet_->HasSurface())
        return nullptr;
    // The record hands its surface out only for change; once it has one, reading it
    // through that accessor changes nothing.
    return &const_cast<ClientPlanet*>(surfacePlanet_)->GetSurface();
}

bool WorldPlace::IsSurfaceSpotFree(const Brisk::Vector2& point, float radius, const GObj* self, bool checkHostile) const
{
    const GPlanetSurface* surface = ShownSurface();
    if (surface == nullptr)
        return false;
    // The centre counts too: a small circle inside a wall is not free.
    if (surface->IsBlockedAt(point.x, point.y, false, true))
        return false;
    // A circle of radius 5 or less is judged by its centre alone. A larger one is also probed at
    // six points on its rim, 60 degrees apart.
    if (radius > kSpotProbeRadius) {
        for (int i = 0; i < kSpotProbes; ++i) {
            const float angle = float(i) * 2.0f * kWorldPlacePi / float(kSpotProbes);
            if (surface->IsBlockedAt(point.x + std::cos(angle) * radius, point.y + std::sin(angle) * radius, false, true))
                return false;
        }
    }
    if (!checkHostile)
        return true;
    // Only the nearest object decides. It blocks the spot when it is not the asker, is of a
    // special type and is hostile to the asker; the search may well return the asker itself.
    const GObj* near = FindNearestObject(kWorldPlaceAnyType, point.x, point.y, radius, 1.0f, false);
    return near == nullptr || near == self || !IsSpecialType(*near) || !near->IsHostileTo(self);
}

GObj* WorldPlace::FindNearestObject(int32_t typeMask, float x, float y, float range, float radiusScale,
                                    bool inShipSet) const
{
    const Brisk::Vector2 point(x, y);
    GObj* best = nullptr;
    float bestDistance = kNoObjectDistance;
    auto consider = [&](GObj* object) {
        if (object == nullptr || object->State().removed)
            return;
        const int32_t type = object->State().objectType;
        // A type from 0 up must match exactly. A negative value is a set of bits: 0x80000005
        // matches types 0, 2 and 31. Bit 31 is what makes the value negative, so each mask
        // includes type 31.
        const bool matches = typeMask == kWorldPlaceAnyType || typeMask == type ||
                             (typeMask < 0 && type >= 0 && type < 32 && ((uint32_t(typeMask) >> type) & 1u) != 0);
        if (!matches)
            return;
        const float distance = object->GetPosition().DistanceTo(point);
        // The object's size extends the reach: with radius 20, scale 1 and range 50 it counts
        // below a distance of 70. Closeness is still measured to the centre, and of two equally
        // near objects the first one met stays.
        if (distance < object->GetRadius() * radiusScale + range && distance < bestDistance) {
            bestDistance = distance;
            best = object;
        }
    };
    if (inShipSet) {
        for (const auto& entry : world_.Registry().Ships())
            consider(entry.first);
    } else if (world_.ObjectList() != nullptr) {
        // The list is null once the world is closing, hence the check above. Elements that are not
        // a GObj come out of the cast as null and are skipped by consider.
        for (Brisk::DrawListElement* element : world_.ObjectList()->Elements())
            consider(dynamic_cast<GObj*>(element));
    }
    return best;
}

std::vector<GAsteroidBelt*> WorldPlace::ListedBelts() const
{
    return StarSystemSpace::ListBelts(world_.Registry().FixedBodies());
}

const GObj* WorldPlace::BodyAt(float x, float y, float radius) const
{
    return StarSystemSpace::BodyAt(world_.Registry().FixedBodies(), x, y, radius);
}

bool WorldPlace::IsFreeSpotForShip(const Brisk::Vector2& point) const
{
    const float radius = world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetRadius() : 32.0f;
    return IsFreeLocation(point, radius, world_.PlayerShip(), false);
}

Brisk::Vector2 WorldPlace::FindFreeSpotNear(const Brisk::Vector2& point) const
{
    float angle = 0.0f;
    float distance = 2.0f;
    for (int attempt = 0; attempt < kWorldPlaceFreeSpotTries; ++attempt) {
        // Turns on by a random part of a full turn and wraps: from 100, a draw of 0.5 gives 163.5,
        // which becomes 36.5. Each attempt takes one number from the shared generator.
        angle = std::fmod(angle + Brisk::SharedRandomFloat() * kWorldPlaceHeadingTurn, kWorldPlaceHeadingTurn);
        // The steps widen as attempts fail: the distance runs 2, 2.5, 3.5, 5, 7 and reaches 25522
        // at the last attempt.
        distance += float(attempt) * 0.5f;
        const float radians = angle / kWorldPlaceHeadingTurn * 2.0f * kWorldPlacePi;
        const Brisk::Vector2 candidate = point + Brisk::Vector2(std::cos(radians), std::sin(radians)) * distance;
        if (IsFreeSpotForShip(candidate))
            return candidate;
    }
    return point;
}

bool WorldPlace::IsNearWarpOrPort(bool alsoPort) const
{
    if (world_.PlayerShip() == nullptr)
        return true;
    const Brisk::Vector2 ship = world_.PlayerShip()->GetPosition();
    for (GObj* body : world_.Registry().FixedBodies()) {
        // A removed object may still exist until the draw list's next update, so it is passed over
        // by its flag.
        if (body->State().removed)
            continue;
        const float distance = body->GetPosition().DistanceTo(ship);
        if (body->Is(ObjectKind::WarpTunnel) && distance < kTunnelReach)
            return true;
        if (alsoPort && body->Is(ObjectKind::Wharfhold) && distance < kPortReach)
            return true;
    }
    return false;
}

bool WorldPlace::GetPlayerPosition(Brisk::Vector2& position) const
{
    // In space without a ship neither branch applies, since IsInSpace rules out a surface; the
    // answer is then false.
    if (IsInSpace() && world_.PlayerShip() != nullptr) {
        position = world_.PlayerShip()->GetPosition();
        return true;
    }
    if (IsOnSurface() && surfacePlanet_ != nullptr) {
        // These are the coordinates of the planet's record, not the ship's place on the ground.
        position = Brisk::Vector2(surfacePlanet_->GetX(), surfacePlanet_->GetY());
        return true;
    }
    // The port, star-dock and Earth screens place the player once they are part of
    // the session.
    return false;
}

void WorldPlace::GetArenaBounds(float& minX, float& minY, float& maxX, float& maxY) const
{
    // A docked screen hides the surface, so the bounds are then those of space even if a surface
    // is the location.
    if (IsOnSurface()) {
        minX = 0.0f;
        minY = 0.0f;
        maxX = kSurfaceSize;
        maxY = kSurfaceSize;
    } else {
        minX = -kSpaceHalfSize;
        minY = -kSpaceHalfSize;
        maxX = kSpaceHalfSize;
        maxY = kSpaceHalfSize;
    }
}

bool WorldPlace::IsInsideArena(float x, float y) const
{
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    GetArenaBounds(minX, minY, maxX, maxY);
    if (x < minX || x > maxX || y < minY || y > maxY)
        return false;
    if (IsOnSurface() || dockedScreenUp_)
        return true;
    // The square's edge counts as inside but the circle's does not. The point (4000, 4000) passes
    // the square and fails here, as 32 million is more than 25 million. The squares are taken in
    // double to keep float rounding out of the comparison.
    return double(x) * x + double(y) * y < kSystemRadiusSquared;
}

float WorldPlace::GetPickRange() const
{
    return IsOnSurface() ? kSurfacePickRange : kSpacePickRange;
}

float WorldPlace::DistanceToPlayer(const Brisk::Vector2& point) const
{
    const GObj* ship = world_.PlayerShip();
    const Brisk::Vector2 at = ship != nullptr ? ship->GetPosition() : Brisk::Vector2(0.0f, 0.0f);
    const float dx = point.x - at.x;
    const float dy = point.y - at.y;
    return std::sqrt(dx * dx + dy * dy);
}

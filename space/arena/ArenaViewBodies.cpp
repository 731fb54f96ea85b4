// The fixed bodies of the shown star system, built from the galaxy model when the
// session enters open space: the star, the planets and moons, the station, the
// asteroid belts and the tunnels to the linked systems; and the questions answered
// with them (the star's light colour, whether a place is free).
#include "space/arena/ArenaView.h"

#include "engine/draw/DrawList.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/MotionFormulas.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/LocationId.h"
#include "space/GObj.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/GWharfhold.h"
#include "space/bodies/StarLight.h"
#include "space/bodies/StarSystemSpace.h"

#include <cmath>

namespace {

// The four bodies get different depths, rising from star through planets and station to tunnels,
// so their order in the world's list does not hang on the order they are created in.
constexpr int32_t kStarDepth = 700;
constexpr int32_t kPlanetDepth = 1000;
constexpr int32_t kStationDepth = 1030;
constexpr int32_t kTunnelDepth = 1050;
constexpr int32_t kStarType = 0;
constexpr int32_t kPlanetType = 1;
constexpr int32_t kTunnelType = 3;
constexpr int32_t kStationType = 4;
constexpr uint32_t kLeavingProtectedColor = 0x0000B0u;
constexpr uint32_t kToProtectedColor = 0xB0B000u;

// Built from the system's id alone. The star, station, belts and tunnels all carry this location,
// while planets and moons take the session's locationId_ instead.
uint32_t SystemLocation(const ClientStarSystem& system)
{
    return uint32_t(MakeLocation(system.GetId(), -1, -1, -1, false));
}

}  // namespace

// Last step for every body here except the belts. Session, location, position, clipping and depth
// are set before AddObject, so the world receives a finished body; from then on the body belongs
// to the world, and callers must not delete it.
void ArenaView::PlaceBody(GObj* body, uint32_t location, float x, float y, int32_t depth)
{
    body->SetSession(&objectRoles_);
    body->SetLocation(location);
    body->SetPosition(x, y);
    body->SetClipRect(viewRect_);
    body->SetZ(depth, false);
    world_.AddObject(body);
}

// Replaces the current star, so it can be called again for the same or another system. Without a
// shown system it returns early and leaves the old star in place.
void ArenaView::CreateStar()
{
    if (starSystem_ == nullptr)
        return;
    if (world_.StarObject() != nullptr) {
        GObj* old = world_.StarObject();
        // The world's star pointer is cleared before the removal, so it never refers to an object
        // that is already gone.
        world_.SetStarObject(nullptr);
        world_.RemoveObject(old);
    }
    auto* star = new GStar(starSystem_->GetStarType());
    star->SetStarSystem(starSystem_);
    star->SetObjectType(kStarType);
    star->BuildBitmap(collaborators_.spaceSprites);
    star->SetDrawsWhole(false);
    // The star sits at the origin. The other bodies' coordinates are relative to it, and
    // IsFreeLocation tests the star with nothing but its radius.
    PlaceBody(star, SystemLocation(*starSystem_), 0.0f, 0.0f, kStarDepth);
    world_.SetStarObject(star);
}

// Makes one body for each planet and moon record of the system. With removeOld false the existing
// bodies stay, so calling it twice that way would double them.
void ArenaView::CreatePlanetBodies(bool removeOld)
{
    // Comes before the check for a system, so the old planets go even when there is no system to
    // build new ones from.
    if (removeOld)
        world_.RemovePlanets();
    if (starSystem_ == nullptr)
        return;
    const bool systemProtected = starSystem_->IsProtectedSpace();
    for (int i = 0; i < starSystem_->GetPlanetCount(); ++i) {
        // Index -1 stands for the planet itself and 0 upwards for its moons: a planet with two
        // moons runs through -1, 0 and 1 and yields three bodies.
        for (int j = -1; j < starSystem_->GetMoonCount(i); ++j) {
            ClientPlanet* record = j < 0 ? starSystem_->GetPlanet(i) : starSystem_->GetMoon(i, j);
            if (record == nullptr)
                continue;
            // Writes the system's protection into the galaxy's own record, before the body is made
            // from it.
            record->SetProtected(systemProtected);
            CreatePlanetBody(*record);
        }
    }
}

void ArenaView::CreatePlanetBody(const ClientPlanet& record)
{
    auto* planet = new GPlanet(record.GetPlanetType(), record.GetPlanetIndex(), record.GetMoonIndex());
    planet->SetPlanet(&record);
    planet->SetObjectType(kPlanetType);
    planet->BuildBitmap(collaborators_.spaceSprites);
    planet->SetDrawsWhole(false);
    // Uses the session's current location rather than one derived from the system, so locationId_
    // must already be set when planets are created.
    PlaceBody(planet, locationId_, record.GetX(), record.GetY(), kPlanetDepth);
}

// Does not remove an earlier station, so the caller must have cleared it. GetWharfhold is used
// unchecked on the strength of HasWharfhold.
void ArenaView::CreateStation()
{
    if (starSystem_ == nullptr || !starSystem_->HasWharfhold())
        return;
    const ClientWharfhold* port = starSystem_->GetWharfhold();
    auto* station = new GWharfhold();
    station->SetPort(port);
    station->SetObjectType(kStationType);
    station->BuildBitmap(collaborators_.spaceSprites);
    PlaceBody(station, SystemLocation(*starSystem_), port->GetX(), port->GetY(), kStationDepth);
}

void ArenaView::CreateAsteroidBelts()
{
    if (starSystem_ == nullptr)
        return;
    const uint32_t location = SystemLocation(*starSystem_);
    // Old belts go first, so a repeated call rebuilds the set instead of adding to it.
    world_.RemoveAsteroidBelts();
    for (const AsteroidBeltRecord& record : starSystem_->GetAsteroidBelts()) {
        // Held by a unique_ptr until accepted, so a refused belt is freed by the continue;
        // release() then hands an accepted one to the world.
        auto belt = std::make_unique<GAsteroidBelt>();
        // A description the belt refuses (no cells, a geometry that is not finite)
        // makes no belt rather than an empty ring that blocks nothing.
        if (!belt->ConfigureFromRecord(record))
            continue;
        belt->SetSession(&objectRoles_);
        belt->SetLocation(location);
        world_.AddObject(belt.release());
    }
    // Set even when the system has no belts or all were refused: it records that the work was
    // done, not that belts exist.
    beltsCreated_ = true;
}

void ArenaView::CreateProtectedSpaceTunnels()
{
    if (starSystem_ == nullptr)
        return;
    const uint32_t location = SystemLocation(*starSystem_);
    world_.RemoveWarpTunnels();
    const bool hereProtected = starSystem_->IsProtectedSpace();
    // The same index i addresses the link list, the linked system and the link id, so it must not
    // be renumbered when a link without a system is skipped.
    for (int i = 0; i < int(starSystem_->GetLinks().size()); ++i) {
        const ClientStarSystem* linked = starSystem_->GetLinkedSystem(i);
        if (linked == nullptr)
            continue;
        std::string label;
        uint32_t color = GNamedObj::kLabelColor;
        // Only a link that crosses the border of protected space is labelled. Between two
        // protected or two unprotected systems the label stays empty and the colour the default.
        if (hereProtected && !linked->IsProtectedSpace()) {
            label = "Leaving Protected Space";
            color = kLeavingProtectedColor;
        } else if (!hereProtected && linked->IsProtectedSpace()) {
            label = "To Protected Space";
            color = kToProtectedColor;
        }
        // Already scaled to the tunnels' distance from the star.
        const Brisk::Vector2 place =
            ScaledDirection(starSystem_->GetX(), starSystem_->GetY(), linked->GetX(), linked->GetY());
        auto* tunnel = new GWarpTunnel(starSystem_->GetLinkId(i));
        tunnel->SetLabel(label, color);
        tunnel->SetSpriteName("WarpTunnel2");
        tunnel->SetObjectType(kTunnelType);
        tunnel->SetAnimationTimer(GWarpTunnel::kSessionFirstStep);
        tunnel->SetHeading(0.0f, true);
        tunnel->SetDrawsWhole(true);
        tunnel->RandomizeFrame();
        PlaceBody(tunnel, location, place.x, place.y, kTunnelDepth);
    }
}

// Belts and tunnels are not built here but by their own calls. Only the star replaces its
// predecessor; planets and station are added to what is there.
void ArenaView::BuildSystemBodies()
{
    CreateStar();
    CreatePlanetBodies(false);
    CreateStation();
}

std::vector<GAsteroidBelt*> ArenaView::ListedBelts() const
{
    return StarSystemSpace::ListBelts(world_.Registry().FixedBodies());
}

const GObj* ArenaView::BodyAt(float x, float y, float radius) const
{
    return StarSystemSpace::BodyAt(world_.Registry().FixedBodies(), x, y, radius);
}

// On a surface the spot is judged by the surface's own test, and any spot counts as free while a
// docked screen is up. In space the star, the belts and the fixed bodies decide; self and
// checkHostile play no part there.
bool ArenaView::IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj* self, bool checkHostile) const
{
    if (onSurface_ != 0) {
        if (dockedScreenUp_ != 0)
            return true;
        return IsSurfaceSpotFree(point, radius, self, checkHostile);
    }
    if (starSystem_ == nullptr)
        return true;
    return StarSystemSpace::IsFreeLocation(starSystem_->GetStarRadius(), ListedBelts(), BodyAt(point.x, point.y, radius),
                                           point.x, point.y, radius);
}

void ArenaView::ApplyStarLight(int32_t systemId)
{
    Brisk::SetDrawColor(GetStarLightColor(systemId), false);
}

// A negative id means the shown system. With system 12 shown, -1 and 12 use it directly, while 40
// is looked up through its galaxy.
uint32_t ArenaView::GetStarLightColor(int32_t systemId) const
{
    const ClientStarSystem* system = starSystem_;
    if (systemId >= 0 && (system == nullptr || system->GetId() != systemId))
        system = (starSystem_ && starSystem_->GetGalaxy()) ? starSystem_->GetGalaxy()->GetStarSystem(systemId) : nullptr;
    // Reached for an unknown id, and for every id while no system is shown, since the galaxy is
    // found through the shown system. Type 0 at size 1.0 then supplies the colour.
    if (system == nullptr)
        return StarLight::StarLightColor(0, 1.0f);
    return StarLight::StarLightColor(system->GetStarType(), system->GetStarSize());
}

// The fixed bodies of the shown star system, built from the galaxy model when the
// session enters open space: the star, the planets and moons, the station, the
// asteroid belts and the tunnels to the linked systems; and the star's light and
// radius that the pictures and the star field take from the shown system.
#include "space/session/ShownPlaceSession.h"

#include "space/arena/ArenaView.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include "client/StarFieldBackground.h"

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

// Draw depths that PlaceBody hands to SetZ. Each kind of body has its own value, so bodies that
// overlap keep one fixed order among kinds.
constexpr int32_t kStarDepth = 700;
constexpr int32_t kPlanetDepth = 1000;
constexpr int32_t kStationDepth = 1030;
constexpr int32_t kTunnelDepth = 1050;
// Written into each body's objectType before it enters the world. Asteroid belts get no such value
// here.
constexpr int32_t kStarType = 0;
constexpr int32_t kPlanetType = 1;
constexpr int32_t kTunnelType = 3;
constexpr int32_t kStationType = 4;
constexpr uint32_t kLeavingProtectedColor = 0x0000B0u;
constexpr uint32_t kToProtectedColor = 0xB0B000u;

// A location that names the system alone, with every finer part left at -1. Star, station, belts
// and tunnels carry it; planets take the place's current location instead.
uint32_t SystemLocation(const ClientStarSystem& system)
{
    return uint32_t(MakeLocation(system.GetId(), -1, -1, -1, false));
}

}  // namespace

// Shared last step for every body except belts. The caller sets the record, type and picture
// first, since AddObject comes last and the world should receive a finished object. From then on
// the world holds the body, and the caller must not delete it.
void ShownPlaceSession::PlaceBody(GObj* body, uint32_t location, float x, float y, int32_t depth)
{
    body->SetSession(view_.GetObjectRoles());
    body->MutableState().location = location;
    body->SetPosition(x, y);
    body->SetClipRect(view_.ViewRect());
    body->SetZ(depth, false);
    world_.AddObject(body);
}

void ShownPlaceSession::CreateStar()
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    if (shown == nullptr)
        return;
    // The world's star pointer is cleared before the old star is removed, so it never refers to an
    // object that is going away.
    if (world_.StarObject() != nullptr) {
        GObj* old = world_.StarObject();
        world_.SetStarObject(nullptr);
        world_.RemoveObject(old);
    }
    auto* star = new GStar(shown->GetStarType());
    star->SetStarSystem(shown);
    star->MutableState().objectType = kStarType;
    star->BuildBitmap(view_.GetSpaceSprites());
    star->SetDrawsWhole(false);
    PlaceBody(star, SystemLocation(*shown), 0.0f, 0.0f, kStarDepth);
    // RefreshStarSystem looks at this pointer to decide whether a star still has to be created, so
    // it must be set whenever a star is placed.
    world_.SetStarObject(star);
}

void ShownPlaceSession::CreatePlanetBodies(bool removeOld)
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    // This runs before the test for a shown system, so with removeOld the planets go even when no
    // system is shown.
    if (removeOld)
        world_.RemovePlanets();
    if (shown == nullptr)
        return;
    const bool systemProtected = shown->IsProtectedSpace();
    for (int i = 0; i < shown->GetPlanetCount(); ++i) {
        // Index -1 stands for the planet itself and 0 upward for its moons: a planet with two
        // moons runs through -1, 0 and 1 and yields three bodies.
        for (int j = -1; j < shown->GetMoonCount(i); ++j) {
            ClientPlanet* record = j < 0 ? shown->GetPlanet(i) : shown->GetMoon(i, j);
            if (record == nullptr)
                continue;
            // The mark is written to the record itself before its body is built. SyncSystemBodies
            // does the same for records that gain a body later.
            record->SetProtected(systemProtected);
            CreatePlanetBody(*record);
        }
    }
}

// The body keeps a pointer to the record, so it has to let go before the record ends, as
// DropShownBodies makes it do. Nothing here checks for an existing body: a second call for one
// record makes a second body, and SyncSystemBodies removes such extras.
void ShownPlaceSession::CreatePlanetBody(const ClientPlanet& record)
{
    auto* planet = new GPlanet(record.GetPlanetType(), record.GetPlanetIndex(), record.GetMoonIndex());
    planet->SetPlanet(&record);
    planet->MutableState().objectType = kPlanetType;
    planet->BuildBitmap(view_.GetSpaceSprites());
    planet->SetDrawsWhole(false);
    PlaceBody(planet, place_.GetLocationId(), record.GetX(), record.GetY(), kPlanetDepth);
}

// Does not look for a station already there; SyncShownStation calls it only after finding none for
// the current port.
void ShownPlaceSession::CreateStation()
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    if (shown == nullptr || !shown->HasWharfhold())
        return;
    const ClientWharfhold* port = shown->GetWharfhold();
    auto* station = new GWharfhold();
    station->SetPort(port);
    station->MutableState().objectType = kStationType;
    station->BuildBitmap(view_.GetSpaceSprites());
    PlaceBody(station, SystemLocation(*shown), port->GetX(), port->GetY(), kStationDepth);
}

void ShownPlaceSession::CreateAsteroidBelts()
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    if (shown == nullptr)
        return;
    const uint32_t location = SystemLocation(*shown);
    world_.RemoveAsteroidBelts();
    for (const AsteroidBeltRecord& record : shown->GetAsteroidBelts()) {
        // The unique_ptr frees a refused belt when the loop moves on; an accepted one is released
        // to the world below.
        auto belt = std::make_unique<GAsteroidBelt>();
        // A description the belt refuses (no cells, a geometry that is not finite)
        // makes no belt rather than an empty ring that blocks nothing.
        if (!belt->ConfigureFromRecord(record))
            continue;
        belt->SetSession(view_.GetObjectRoles());
        belt->MutableState().location = location;
        world_.AddObject(belt.release());
    }
    // Set even when the system has no belts or all were refused, so a later AsteroidBelts refresh
    // does not build again. A BeltObjects refresh ignores the flag.
    beltsCreated_ = true;
}

void ShownPlaceSession::CreateProtectedSpaceTunnels()
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    if (shown == nullptr)
        return;
    const uint32_t location = SystemLocation(*shown);
    // Old tunnels go first, so repeated BoundaryTunnels refreshes do not pile up duplicates.
    world_.RemoveWarpTunnels();
    const bool hereProtected = shown->IsProtectedSpace();
    for (int i = 0; i < int(shown->GetLinks().size()); ++i) {
        const ClientStarSystem* linked = shown->GetLinkedSystem(i);
        if (linked == nullptr)
            continue;
        // The label stays empty and the colour at its default when both systems are protected or
        // neither is; only a link that crosses the border gets a text.
        std::string label;
        uint32_t color = GNamedObj::kLabelColor;
        if (hereProtected && !linked->IsProtectedSpace()) {
            label = "Leaving Protected Space";
            color = kLeavingProtectedColor;
        } else if (!hereProtected && linked->IsProtectedSpace()) {
            label = "To Protected Space";
            color = kToProtectedColor;
        }
        // Already scaled to the tunnels' distance from the star.
        const Brisk::Vector2 place =
            ScaledDirection(shown->GetX(), shown->GetY(), linked->GetX(), linked->GetY());
        auto* tunnel = new GWarpTunnel(shown->GetLinkId(i));
        tunnel->SetLabel(label, color);
        tunnel->SetSpriteName("WarpTunnel2");
        tunnel->MutableState().objectType = kTunnelType;
        tunnel->SetAnimationTimer(GWarpTunnel::kSessionFirstStep);
        tunnel->SetHeading(0.0f, true);
        tunnel->SetDrawsWhole(true);
        RandomizeFrame(*tunnel);
        PlaceBody(tunnel, location, place.x, place.y, kTunnelDepth);
    }
}

// Passes false for removeOld and adds a station unchecked, so the arena must already be clear of
// planets and stations. Belts and tunnels are created separately.
void ShownPlaceSession::BuildSystemBodies()
{
    CreateStar();
    CreatePlanetBodies(false);
    CreateStation();
}

void ShownPlaceSession::ApplyStarLight(int32_t systemId)
{
    Brisk::SetDrawColor(GetStarLightColor(systemId), false);
}

uint32_t ShownPlaceSession::GetStarLightColor(int32_t systemId) const
{
    const ClientStarSystem* shown = place_.ShownStarSystem();
    const ClientStarSystem* system = shown;
    // With system 12 shown, -1 and 12 both use the shown record, while 40 is looked up in its
    // galaxy. When nothing is shown there is no galaxy to search, so every id ends at the class-0
    // light below.
    if (systemId >= 0 && (system == nullptr || system->GetId() != systemId))
        system = (shown && shown->GetGalaxy()) ? shown->GetGalaxy()->GetStarSystem(systemId) : nullptr;
    if (system == nullptr)
        return StarLight::StarLightColor(0, 1.0f);
    return StarLight::StarLightColor(system->GetStarType(), system->GetStarSize());
}

void ShownPlaceSession::ApplySystemBackground()
{
    const ClientStarSystem* system = place_.ShownStarSystem();
    if (system == nullptr)
        return;
    const float radius = system->GetStarRadius();
    // A record whose star size came out unusable keeps the radius the session had.
    if (!std::isfinite(radius) || radius < 0.0f)
        return;
    // The place and the star field each hold a copy of the radius, so both are set together. Zero
    // is accepted.
    place_.SetStarRadius(radius);
    view_.GetStarField().SetInnerRadius(radius);
}

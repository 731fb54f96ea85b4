// The place the session shows as the player enters it: open space of a system (its
// bodies from the system's cache or built afresh), the wait for a system's planet
// list, a planet's surface; the location bar's text; and the world model's questions
// about where the player is.
#include "space/session/ShownPlaceSession.h"
#include "space/arena/SurfaceTerrain.h"

#include "client/StarFieldBackground.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/PlanetTypeText.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "space/GCachedObj.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/bodies/PlanetSurfaceImages.h"
#include "space/session/PlayerFlight.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kSpaceLight = 0.4f;
constexpr float kSurfaceLight = 0.67f;
constexpr int32_t kHighestMoonIndex = 4;
constexpr int64_t kSlowSurfaceMs = 100;
constexpr size_t kLongUNLocation = 30;
constexpr float kShownPlaceHalfSize = 5000.0f;
constexpr float kFlyingRadiusSquared = 25000000.0f;

// The heads-up display installed now; null (with the call logged) without one.
ArenaHud* ShownPlaceHud(const ArenaView& view, const char* call)
{
    ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get();
    if (hud == nullptr)
        view.NoteNotHandled(call);
    return hud;
}

}  // namespace

ShownPlaceSession::ShownPlaceSession(ArenaView& view, SpaceWorld& world, WorldPlace& place, Hooks hooks)
    : view_(view)
    , world_(world)
    , place_(place)
    , hooks_(std::move(hooks))
    , surfaceImages_(std::make_unique<PlanetSurfaceImages>())
{
}

ShownPlaceSession::~ShownPlaceSession() = default;

int ShownPlaceSession::ShownStarSystemId() const
{
    return place_.GetStarSystemId();
}

bool ShownPlaceSession::IsInSpace() const
{
    return place_.IsInSpace();
}

int ShownPlaceSession::CurrentLocation() const
{
    return place_.GetCurrentLocation();
}

float ShownPlaceSession::SolarIntensity(float distance, float starSize, int starType) const
{
    return place_.SolarIntensity(distance, starSize, starType);
}

std::string ShownPlaceSession::GetPlanetTypeName(int32_t type, bool plain)
{
    return PlanetTypeText(type, plain);
}

void ShownPlaceSession::ClearObjects(bool keepInCache)
{
    // Only open space of a shown system keeps its bodies.
    const bool cache = place_.GetLocationKind() == 0 && place_.ShownStarSystem() != nullptr && keepInCache;
    world_.ClearObjects(cache ? std::optional<int32_t>(place_.GetStarSystemId()) : std::nullopt);
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    bodiesSystemId_ = -1;
}

void ShownPlaceSession::EnterStarSystem(const ClientStarSystem* system)
{
    if (system == nullptr)
        system = place_.ShownStarSystem();
    if (system == nullptr)
        return;
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    if (view_.Step().GetTravelState() != 3 && view_.Step().GetTravelState() != 5)
        view_.Step().SetTravelState(0);
    place_.ShowOpenSpace(*system, uint32_t(MakeLocation(system->GetId(), -1, -1, -1, false)), kSpaceLight);
    beltsCreated_ = false;

    if (std::optional<std::vector<GObj*>> objects = world_.Caches().TakeSystemCache(system->GetId())) {
        for (GObj* object : *objects) {
            world_.AddObject(object);
            if (object->Is(ObjectKind::Star))
                world_.SetStarObject(object);
            if (object->Traits().cachedBody)
                static_cast<GCachedObj*>(object)->SetRegistered(false);
        }
    } else {
        BuildSystemBodies();
    }
    bodiesSystemId_ = system->GetId();
    CreateAsteroidBelts();
    CreateProtectedSpaceTunnels();
    ApplyStarLight(-1);
    ShowEnteredSystemOnMaps(system->GetId());
    // The radar keeps its zoom step and takes the scale of open space for it.
    if (ArenaHud* hud = ShownPlaceHud(view_, "ZoomRadar"))
        hud->ZoomRadar(0);
    ApplySystemBackground();
    ApplyStarLight(-1);
}

void ShownPlaceSession::AwaitStarSystem(const ClientStarSystem& system)
{
    if (system.ArePlanetsLoaded()) {
        EnterStarSystem(&system);
        return;
    }
    place_.SetStarSystem(&system);
    awaitedSystemId_ = system.GetId();
    awaitedSurface_ = AwaitedSurface{};
}

void ShownPlaceSession::AwaitSurface(const ClientStarSystem& system, int32_t planetIndex, int32_t moonIndex, int32_t variant)
{
    if (system.ArePlanetsLoaded()) {
        EnterSurface(&system, planetIndex, moonIndex, variant);
        return;
    }
    place_.SetStarSystem(&system);
    awaitedSystemId_ = system.GetId();
    awaitedSurface_ = AwaitedSurface{.planet = planetIndex, .moon = moonIndex, .variant = variant};
}

void ShownPlaceSession::EnterAwaitedPlace()
{
    const AwaitedSurface surface = awaitedSurface_;
    // The wait ends here even when the list lacks the named body: the view then
    // stays on the system as it is shown.
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    if (surface.planet >= 0)
        EnterSurface(place_.ShownStarSystem(), surface.planet, surface.moon, surface.variant);
    else
        EnterStarSystem(place_.ShownStarSystem());
}

void ShownPlaceSession::ShowEnteredSystemOnMaps(int32_t systemId)
{
    const int32_t left = systemShownOnMaps_;
    systemShownOnMaps_ = systemId;
    // The open galaxy map's selection follows the player out of the system it showed;
    // a system the player picked elsewhere stays picked. The map draws the player's
    // place and the radar's chart centres on it when they next draw.
    GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get();
    if (map == nullptr)
        return;
    if (left >= 0 && map->SelectedSystem() == left)
        map->SetSelectedSystem(systemId);
    map->MarkDirty();
}

void ShownPlaceSession::EnterSurface(const ClientStarSystem* system, int32_t planetIndex, int32_t moonIndex, int32_t variant)
{
    const int64_t start = Brisk::GetTickMs();
    if (system == nullptr)
        system = place_.ShownStarSystem();
    if (system == nullptr)
        return;
    if (planetIndex == -1)
        planetIndex = place_.GetPlanetIndex();
    if (variant == -1)
        variant = place_.GetSurfaceVariant();
    const ClientPlanet* body = nullptr;
    if (moonIndex >= 0 && moonIndex <= kHighestMoonIndex)
        body = system->GetMoon(planetIndex, moonIndex);
    if (body == nullptr) {
        body = system->GetPlanet(planetIndex);
        moonIndex = -1;
    }
    // Without the body's record the view stays as it was.
    if (body == nullptr)
        return;
    place_.ShowSurface(*system, WorldPlace::Surface{.planet = body,
                                                    .planetIndex = planetIndex,
                                                    .moonIndex = moonIndex,
                                                    .variant = variant,
                                                    .locationId = uint32_t(MakeLocation(system->GetId(), planetIndex, moonIndex, -1, false)),
                                                    .ambientLight = kSurfaceLight});
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    bodiesSystemId_ = -1;
    // Without the map yet the ground is drawn when it comes (RefreshSurface).
    surfaceImages_->ClearFlags();
    view_.Terrain().BuildSurfaceView(true);
    ApplyStarLight(system->GetId());
    view_.Step().SetTravelState(0);
    view_.Step().SetTerrainEffectTimer(-1.0f);
    CreateWarpTunnels();
    // A new player sees the surface on the system radar; the radar's zoom step takes
    // the surface's scale.
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (ArenaHud* hud = ShownPlaceHud(view_, "ZoomRadar")) {
        if (client != nullptr && client->IsNewPlayer()) {
            view_.Modes().SetRadarPanel(0);
            hud->SetRadarMode(0);
        }
        hud->ZoomRadar(0);
    }
    const int64_t took = Brisk::GetTickMs() - start;
    if (took > kSlowSurfaceMs) {
        Brisk::DebugLine("initSurface took %d milis", int(took));
    }
}

void ShownPlaceSession::SetLocationText(const std::string& text, bool inUN)
{
    inUNSpace_ = inUN;
    view_.Flight().SetModeIndicator(StatusLineDisplay::kProtectedSpace, inUN, std::string());
    if (inUN) {
        locationFontSize_ = text.size() < kLongUNLocation ? 16 : 14;
        locationText_ = text + " (UN)";
    } else {
        locationText_ = text;
    }
}

std::string ShownPlaceSession::GetLocationName() const
{
    return locationText_.empty() ? std::string("unknown sysname") : locationText_;
}

bool ShownPlaceSession::IsInSystemBounds(float x, float y) const
{
    // The inner edge is the star field's: nothing is flown to inside the star.
    const float innerRadius = std::sqrt(view_.GetStarField().GetInnerRadiusSquared());
    const float manhattan = std::fabs(x) + std::fabs(y);
    if (manhattan >= innerRadius && manhattan <= kShownPlaceHalfSize)
        return true;
    const float squared = x * x + y * y;
    return squared >= innerRadius * innerRadius && squared <= kFlyingRadiusSquared;
}

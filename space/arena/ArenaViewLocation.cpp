// The location the session shows (open space of a system or a planet surface) and
// the travel state with its phases of warping and leaving ports.
#include "space/arena/ArenaView.h"

#include "client/StarFieldBackground.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "space/GCachedObj.h"
#include "space/GObj.h"
#include "space/bodies/PlanetSurfaceImages.h"
#include "space/session/PlayerFlight.h"


namespace {

constexpr float kSpaceLight = 0.4f;
constexpr float kSurfaceLight = 0.67f;
constexpr int32_t kHighestMoonIndex = 4;
constexpr int64_t kSlowSurfaceMs = 100;
constexpr size_t kLongUNLocation = 30;

}  // namespace

void ArenaView::SetStarSystem(const ClientStarSystem* system)
{
    starSystem_ = system;
    starSystemId_ = system != nullptr ? system->GetId() : -1;
}

void ArenaView::ClearObjects(bool keepInCache)
{
    // Only open space of a shown system keeps its bodies.
    const bool cache = locationKind_ == 0 && starSystem_ != nullptr && keepInCache;
    world_.ClearObjects(cache ? std::optional<int32_t>(starSystemId_) : std::nullopt);
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    bodiesSystemId_ = -1;
}

void ArenaView::EnterStarSystem(const ClientStarSystem* system)
{
    if (system == nullptr)
        system = starSystem_;
    if (system == nullptr)
        return;
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    if (travelState_ != 3 && travelState_ != 5)
        SetTravelState(0);
    SetOnSurface(false);
    SetStarSystem(system);
    surfacePlanet_ = nullptr;
    beltsCreated_ = false;
    planetIndex_ = -1;
    moonIndex_ = -1;
    locationKind_ = 0;
    ambientLight_ = kSpaceLight;
    locationId_ = uint32_t(MakeLocation(system->GetId(), -1, -1, -1, false));

    if (std::optional<std::vector<GObj*>> objects = world_.Caches().TakeSystemCache(system->GetId())) {
        for (GObj* object : *objects) {
            world_.AddObject(object);
            if (object->IsStar())
                world_.SetStarObject(object);
            if (object->IsCachedObj())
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
    if (ArenaHud* hud = Hud("ZoomRadar"))
        hud->ZoomRadar(0);
    ApplySystemBackground();
    ApplyStarLight(-1);
}

void ArenaView::AwaitStarSystem(const ClientStarSystem& system)
{
    if (system.ArePlanetsLoaded()) {
        EnterStarSystem(&system);
        return;
    }
    SetStarSystem(&system);
    awaitedSystemId_ = system.GetId();
    awaitedSurface_ = AwaitedSurface{};
}

void ArenaView::AwaitSurface(const ClientStarSystem& system, int32_t planetIndex, int32_t moonIndex, int32_t variant)
{
    if (system.ArePlanetsLoaded()) {
        EnterSurface(&system, planetIndex, moonIndex, variant);
        return;
    }
    SetStarSystem(&system);
    awaitedSystemId_ = system.GetId();
    awaitedSurface_ = AwaitedSurface{.planet = planetIndex, .moon = moonIndex, .variant = variant};
}

void ArenaView::EnterAwaitedPlace()
{
    const AwaitedSurface surface = awaitedSurface_;
    // The wait ends here even when the list lacks the named body: the view then
    // stays on the system as it is shown.
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    if (surface.planet >= 0)
        EnterSurface(starSystem_, surface.planet, surface.moon, surface.variant);
    else
        EnterStarSystem(starSystem_);
}

void ArenaView::ShowEnteredSystemOnMaps(int32_t systemId)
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

void ArenaView::EnterSurface(const ClientStarSystem* system, int32_t planetIndex, int32_t moonIndex, int32_t variant)
{
    const int64_t start = Brisk::GetTickMs();
    if (system == nullptr)
        system = starSystem_;
    if (system == nullptr)
        return;
    if (planetIndex == -1)
        planetIndex = planetIndex_;
    if (variant == -1)
        variant = surfaceVariant_;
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
    SetOnSurface(true);
    awaitedSystemId_ = -1;
    awaitedSurface_ = AwaitedSurface{};
    bodiesSystemId_ = -1;
    moonIndex_ = moonIndex;
    planetIndex_ = planetIndex;
    surfaceVariant_ = variant;
    locationKind_ = 3;
    SetStarSystem(system);
    surfacePlanet_ = body;
    ambientLight_ = kSurfaceLight;
    locationId_ = uint32_t(MakeLocation(system->GetId(), planetIndex, moonIndex, -1, false));
    // Without the map yet the ground is drawn when it comes (RefreshSurface).
    terrainBuilt_ = false;
    surfaceImages_->ClearFlags();
    BuildSurfaceView();
    ApplyStarLight(system->GetId());
    SetTravelState(0);
    terrainEffectTimer_ = -1.0f;
    CreateWarpTunnels();
    // A new player sees the surface on the system radar; the radar's zoom step takes
    // the surface's scale.
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (ArenaHud* hud = Hud("ZoomRadar")) {
        if (client != nullptr && client->IsNewPlayer()) {
            radarPanelMode_ = 0;
            hud->SetRadarMode(0);
        }
        hud->ZoomRadar(0);
    }
    const int64_t took = Brisk::GetTickMs() - start;
    if (took > kSlowSurfaceMs) {
        Brisk::DebugLine("initSurface took %d milis", int(took));
    }
}

void ArenaView::SetTravelState(int32_t state)
{
    if (!IsGameConnected() || state == travelState_)
        return;
    travelState_ = state;
    SoundManager* sound = collaborators_.sound;
    switch (state) {
    case 0:
        starField_->ResetStars(StarFieldBackground::kNormal);
        break;
    case 1:
        if (sound != nullptr)
            sound->PlaySound(34, 145, false, false);
        break;
    case 2:
        if (sound != nullptr)
            sound->PlaySound(33, 125, false, false);
        break;
    case 3:
        starField_->StartWarpStreak();
        if (sound != nullptr)
            sound->PlaySound(32, 166, false, false);
        break;
    case 4:
        starField_->StartWarpReturn();
        break;
    default:
        break;
    }
    if (timers_->screenCloseDeferred && !IsInTransition()) {
        timers_->screenCloseDeferred = false;
        if (ArenaHud* hud = Hud("CloseCurrentScreen"))
            hud->CloseCurrentScreen();
    }
}

void ArenaView::DeferScreenClose(bool deferred)
{
    timers_->screenCloseDeferred = deferred;
}

bool ArenaView::IsScreenCloseDeferred() const
{
    return timers_->screenCloseDeferred;
}

bool ArenaView::IsInTransition() const
{
    return travelState_ == 3 || travelState_ == 4 || travelState_ == 6;
}

bool ArenaView::IsSettled() const
{
    return travelState_ != 1 && travelState_ != 2 && travelState_ != 5 && travelState_ != 6;
}

void ArenaView::SetLocationText(const std::string& text, bool inUN)
{
    inUNSpace_ = inUN;
    flight_->SetModeIndicator(StatusLineDisplay::kProtectedSpace, inUN, std::string());
    if (inUN) {
        locationFontSize_ = text.size() < kLongUNLocation ? 16 : 14;
        locationText_ = text + " (UN)";
    } else {
        locationText_ = text;
    }
}

// The location the session shows (open space of a system or a planet surface) and
// the travel state with its phases of warping and leaving ports.
#include "space/arena/ArenaView.h"

#include "client/StarFieldBackground.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "space/GCachedObj.h"
#include "space/GObj.h"
#include "space/bodies/PlanetSurfaceImages.h"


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

void ArenaView::EnterStarSystem(const ClientStarSystem* system)
{
    if (system == nullptr)
        system = starSystem_;
    if (system == nullptr)
        return;
    if (travelState_ != 3 && travelState_ != 5)
        SetTravelState(0);
    onSurface_ = 0;
    SetStarSystem(system);
    surfacePlanet_ = nullptr;
    beltsCreated_ = false;
    planetIndex_ = -1;
    moonIndex_ = -1;
    locationKind_ = 0;
    ambientLight_ = kSpaceLight;
    locationId_ = uint32_t(MakeLocation(system->GetId(), -1, -1, -1, false));

    if (SystemCache* cache = FindSystemCache(system->GetId())) {
        const std::vector<GObj*> objects = std::move(cache->objects);
        cache->objects.clear();
        for (auto entry = systemCaches_.begin(); entry != systemCaches_.end(); ++entry) {
            if (&*entry == cache) {
                systemCaches_.erase(entry);
                break;
            }
        }
        for (GObj* object : objects) {
            AddObject(object);
            if (object->IsStar())
                starObject_ = object;
            if (object->IsCachedObj())
                static_cast<GCachedObj*>(object)->SetRegistered(false);
        }
    } else {
        BuildSystemBodies();
    }
    CreateAsteroidBelts();
    CreateProtectedSpaceTunnels();
    ApplyStarLight(-1);
    NoteNotHandled("EnterStarSystem: galaxy map, radar and background");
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
    onSurface_ = 1;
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
        // The deferred close belongs to the interface screen, which the screens bring.
        timers_->screenCloseDeferred = false;
        NoteNotHandled("deferred screen close");
    }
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
    SetModeIndicator(2, inUN, std::string());
    if (inUN) {
        locationFontSize_ = text.size() < kLongUNLocation ? 16 : 14;
        locationText_ = text + " (UN)";
    } else {
        locationText_ = text;
    }
}

void ArenaView::ForgetWindows()
{
    // The session holds no window of its own yet: the heads-up display and the
    // docked screens come with their own classes.
    NoteNotHandled("ForgetWindows");
}

void ArenaView::DismissHoldings()
{
    NoteNotHandled("DismissHoldings");
}

// The server's placements of the player (open space, port, star dock, planet surface,
// Earth, colony): the session moved to the place, the docked screens and the location
// bar that go with it, and the last places the travel commands go back to.
#include "shell/session/WorldHost.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "hud/GameHud.h"
#include "hud/map/GalaxyWnd.h"
#include "net/ClientServerTCPSocket.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/guide/TutorialManager.h"
#include "shell/session/ChatTravel.h"
#include "shell/screens/DockedScreens.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyLogin.h"
#include "space/session/SessionAdapter.h"
#include "space/session/SessionStep.h"

#include <cstdio>

namespace {

// Codes from this on name the planet itself: the high byte is no moon index.
constexpr uint32_t kFirstNonMoonCode = 1536;
// In a colony's place code this high byte means the planet itself. A surface code marks the same
// case differently, by being kFirstNonMoonCode or more, so the two decoders below cannot be
// swapped.
constexpr int kNoMoon = 255;

// Compared with LocationChange::kind as it arrives, so the values must stay as they are. kPort and
// kStarDock share one branch, which hands the number on to openDockedScreen.
enum LocationKind { kOpenSpace = 0, kPort = 1, kStarDock = 2, kSurface = 3, kEarth = 4, kColony = 5 };

}  // namespace

void WorldHost::CentreOpenGalaxyMap(const ClientStarSystem& system)
{
    Brisk::DrawList* root = RootDrawList();
    if (!root)
        return;
    for (Brisk::DrawListElement* element : root->Elements())
        if (auto* map = dynamic_cast<GalaxyWnd*>(element))
            map->CentreOn(system.GetX(), system.GetY());
}

void WorldHost::ShowSystemLocation(const ClientStarSystem& system)
{
    if (!arena_)
        return;
    // Two int values of at most 11 characters each, four characters of punctuation and the closing
    // zero make 27, so 32 bytes hold any pair. The map position is divided by 100 and cut toward
    // zero: 1250 shows as 12.
    char coordinates[32];
    std::snprintf(coordinates, sizeof coordinates, " (%d,%d)", int(system.GetX() / 100.0f), int(system.GetY() / 100.0f));
    arena_->PlaceSession().SetLocationText(system.GetName() + coordinates, system.IsProtectedSpace());
}

// The place being left is recorded first, then the common session state is set, one branch per
// kind does its part, and the ship, the time stamp and the location bar follow. A change that
// comes without a game connection or a galaxy, or that names an unknown system, alters nothing.
void WorldHost::OnLocationChanged(const LocationChange& change)
{
    ClientGalaxy* galaxy = GetClientGalaxy();
    if (!connection_.GameConnection() || !galaxy)
        return;
    // Past the id range the cast makes the id negative, which names no system.
    const int systemId = int(change.StarSystem());
    ClientStarSystem* system = galaxy->GetStarSystem(systemId);
    if (!system)
        return;
    if (!arena_)
        EnterWorld();
    // Must run while Place() still describes the place being left; SetArrival and the branches
    // below overwrite it.
    RememberLastLocation();

    ArenaView& arena = *arena_;
    // The player's ship carries the character's id, which the log-in reply gave.
    arena.World().SetPlayerShipId(int32_t(login_.PlayerId()));
    // Only the new kind is tested, and before a branch changes the system id: with the session in
    // system 12, open space of 12 gives true, while a port in 12 or open space of 13 gives false
    // and counts as an arrival.
    const bool sameSystem = change.kind == kOpenSpace && arena.Place().GetStarSystemId() == systemId;
    // The bodies of the open space left are kept for a return, unless the placement
    // is open space of the same system, which is built again.
    arena.PlaceSession().ClearObjects(!sameSystem);
    arena.Place().SetArrival(WorldPlace::Arrival{.arriving = !sameSystem, .record = change.b, .kind = int32_t(change.kind)});
    connection_.ClearEnterPending();

    TutorialManager* tutorial = hooks_.tutorial ? hooks_.tutorial() : nullptr;
    switch (change.kind) {
    case kOpenSpace:
        PlaceInOpenSpace(change, *system);
        break;
    case kPort:
    case kStarDock:
        if (tutorial)
            tutorial->OnDockedAtPort();
        arena.Place().SetStarSystem(system);
        arena.Step().SetTravelState(0);
        if (hooks_.setDockedScreen)
            hooks_.setDockedScreen(true);
        if (hooks_.openDockedScreen)
            hooks_.openDockedScreen(int(change.kind), *system, change.place);
        arena.PlaceSession().SetLocationText(system->GetName(), system->IsProtectedSpace());
        break;
    case kSurface:
        PlaceOnSurface(change, *system);
        break;
    case kEarth:
        arena.Place().SetStarSystem(system);
        if (hooks_.setDockedScreen)
            hooks_.setDockedScreen(true);
        if (hooks_.openDockedScreen)
            hooks_.openDockedScreen(int(change.kind), *system, change.place);
        arena.PlaceSession().SetLocationText("Earth", true);
        break;
    case kColony:
        PlaceInColony(change, *system);
        break;
    default:
        break;
    }
    arena.Messages().PlacePlayerShip(Brisk::Vector2(change.x, change.y));
    lastLocationChangeMs_ = Brisk::GetTickMs();
    arena.Messages().SetLocationChangeTime(lastLocationChangeMs_);
    // Comes last because it shows the text that the branch above has just stored in the session.
    if (GameHud* hud = hooks_.hud ? hooks_.hud() : nullptr)
        hud->ShowLocation(arena.PlaceSession().GetLocationText());
}

void WorldHost::PlaceInOpenSpace(const LocationChange& change, ClientStarSystem& system)
{
    if (TutorialManager* tutorial = hooks_.tutorial ? hooks_.tutorial() : nullptr)
        tutorial->OnEnteredStarSystem();
    if (hooks_.closeDockedScreens)
        hooks_.closeDockedScreens();
    ArenaView& arena = *arena_;
    if (hooks_.setDockedScreen)
        hooks_.setDockedScreen(false);
    arena.Place().ClearPlanet();
    // Without its planet list the system is shown at once and built when the list
    // asked for below arrives.
    arena.PlaceSession().AwaitStarSystem(system);
    CentreOpenGalaxyMap(system);
    ShowSystemLocation(system);
    // For open space the place field is sent as the system to load; for a surface or a colony the
    // same field carries a planet and moon code instead.
    if (!system.ArePlanetsLoaded())
        SessionRequests::SendStarSystemRequest(change.place);
}

void WorldHost::PlaceOnSurface(const LocationChange& change, ClientStarSystem& system)
{
    if (TutorialManager* tutorial = hooks_.tutorial ? hooks_.tutorial() : nullptr)
        tutorial->OnLandedOnPlanet();
    const int systemId = system.GetId();
    // The low byte is the planet and the rest the moon: 515 is 2 * 256 + 3, moon 2 of planet 3.
    // From 1536 up there is no moon: 1540 gives planet 4 and moon -1. The highest moon index is
    // therefore 5.
    const int planet = int(change.place & 0xFF);
    const int moon = change.place < kFirstNonMoonCode ? int(change.place >> 8) : -1;
    if (DockedScreens* docked = hooks_.docked ? hooks_.docked() : nullptr)
        docked->CloseColony();
    ArenaView& arena = *arena_;
    arena.Place().SetStarSystem(&system);
    arena.Step().SetTravelState(0);
    if (hooks_.setDockedScreen)
        hooks_.setDockedScreen(false);
    // Without its planet list the surface is entered when the list asked for below
    // arrives.
    arena.PlaceSession().AwaitSurface(system, planet, moon, int32_t(change.d));
    arena.PlaceSession().SetLocationText(GetClientGalaxy()->GetPlanetName(systemId, planet, moon), system.IsProtectedSpace());
    if (!system.ArePlanetsLoaded())
        SessionRequests::SendStarSystemRequest(uint32_t(systemId));
}

void WorldHost::PlaceInColony(const LocationChange& change, ClientStarSystem& system)
{
    const int systemId = system.GetId();
    const int planet = int(change.place & 0xFF);
    // 258 is moon 1 of planet 2, while 65282 (255 * 256 + 2) is planet 2 itself, with moon -1.
    const int moonIndex = int((change.place >> 8) & 0xFF);
    const int moon = moonIndex == kNoMoon ? -1 : moonIndex;
    ClientGalaxy* galaxy = GetClientGalaxy();
    ClientColony* colony = nullptr;
    // A body the galaxy does not hold leaves the colony null, and that null is handed on to
    // OpenColony.
    if (ClientPlanet* body = galaxy->GetBody(systemId, planet, moon))
        colony = &body->EnsureColony();
    ArenaView& arena = *arena_;
    arena.Place().SetStarSystem(&system);
    arena.Step().SetTravelState(0);
    if (hooks_.setDockedScreen)
        hooks_.setDockedScreen(true);
    DockedScreens* docked = hooks_.docked ? hooks_.docked() : nullptr;
    if (docked)
        docked->OpenColony(colony);
    // Asked after OpenColony, since the full-screen layout depends on whether the docked screens
    // now hold a colony; without docked screens the HUD is told false.
    if (GameHud* hud = hooks_.hud ? hooks_.hud() : nullptr)
        hud->SetFullScreenDocked(docked && docked->GetColony());
    arena.PlaceSession().SetLocationText(galaxy->GetPlanetName(systemId, planet, moon), false);
}

void WorldHost::RememberLastLocation()
{
    // Without an arena, a surface location and a raised docked screen, the places remembered
    // earlier stay as they are.
    if (!arena_ || !arena_->Place().HasSurfaceLocation() || !arena_->Place().IsDockedScreenUp())
        return;
    const int systemId = arena_->Place().GetStarSystemId();
    const int planet = arena_->Place().GetPlanetIndex();
    const int moon = arena_->Place().GetMoonIndex();
    currentLocation_ = MakeLocation(systemId, planet, moon, -1, false);
    lastPlanetLocation_ = currentLocation_;
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientPlanet* body = galaxy ? galaxy->GetBody(systemId, planet, moon) : nullptr;
    const bool hostile = body && body->IsHostile();
    // Beyond the planet place set above, at most one more is refreshed here. A hostile body goes
    // to lastHostileLocation_ whether or not the colony manager knows the place, a known and not
    // hostile one to lastColonyLocation_, and an unknown, not hostile one to neither.
    const ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get();
    if (colonies && colonies->Find(currentLocation_))
        (hostile ? lastHostileLocation_ : lastColonyLocation_) = currentLocation_;
    else if (hostile)
        lastHostileLocation_ = currentLocation_;
}

// Counts from the last accepted change: one that OnLocationChanged turned away does not restart
// it.
int64_t WorldHost::MsSinceLocationChange() const
{
    return Brisk::GetTickMs() - lastLocationChangeMs_;
}

void WorldHost::MarkTravelPlaces(ChatTravelSetup& travel) const
{
    travel.lastColony = lastColonyLocation_;
    travel.lastPlanet = lastPlanetLocation_;
    travel.lastHostile = lastHostileLocation_;
}

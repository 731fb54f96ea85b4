// Entering and leaving the game world, the server's placements of the player (open
// space, port, star dock, planet surface, Earth, colony) and the ways back to the
// front end with the resets of player, session and game state that go with them.
#include "client/frontend/GalaxyTexts.h"
#include "client/frontend/ServerListWnd.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "net/ClientServerTCPSocket.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ShipClient.h"
#include "shell/ArenaHost.h"
#include "shell/ArenaPlacement.h"
#include "shell/ArenaSession.h"
#include "shell/KVClient.h"
#include "ui/WndManager.h"

#include <cstdio>

namespace {

// Codes from this on name the planet itself: the high byte is no moon index.
constexpr uint32_t kFirstNonMoonCode = 1536;
// Second byte of a colony's place code when the colony is on the planet itself; PlaceInColony
// turns it into -1.
constexpr int kNoMoon = 255;

// Matched against the kind the server sends, so the numbers are fixed by the protocol and must not
// be reordered.
enum LocationKind { kOpenSpace = 0, kPort = 1, kStarDock = 2, kSurface = 3, kEarth = 4, kColony = 5 };

// Looks the service up afresh at each call and logs `call` when it is not installed. The result
// can be null, so callers test it and carry on with the work that needs no arena, such as
// requesting a system's planets.
ArenaPlacement* Placement(const char* call)
{
    ArenaPlacement* placement = Brisk::ServiceSlot<ArenaPlacement>::Get();
    if (!placement)
        Brisk::LogNotHandled("ArenaPlacement", call);
    return placement;
}

void TutorialHook(const char* call)
{
    Brisk::LogNotHandled("TutorialManager", call);
}

void ClearCaptureAndFocus()
{
    if (WndManager* windows = Brisk::ServiceSlot<WndManager>::Get()) {
        windows->ClearCapture();
        windows->SetFocus(nullptr);
    }
}

} // namespace

// Runs when a placement arrives and no arena session exists. A missing host and a failed
// CreateArena are logged alike, and the intro is ended in either case, so the front-end windows
// are gone even if no arena was made.
void KVClient::EnterWorld()
{
    CloseServerListWnd();
    accountAgeValue_ = Brisk::GetUnixTime() - account_.creationTime;
    CloseCharCreateWnd();
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    ArenaHost* host = Brisk::ServiceSlot<ArenaHost>::Get();
    if (!host || !host->CreateArena(layout.width, layout.height))
        Brisk::LogNotHandled("ArenaHost", "CreateArena");
    EndIntro();
}

void KVClient::LeaveWorld()
{
    if (ArenaHost* host = Brisk::ServiceSlot<ArenaHost>::Get())
        host->DestroyArena();
    else
        Brisk::LogNotHandled("ArenaHost", "DestroyArena");
}

// Applies one server placement. Without a game connection, a galaxy or a known system it returns
// before changing anything, so the Place functions may rely on a galaxy being present. An unlisted
// kind opens no screen but still updates the arrival state and the time stamp.
void KVClient::OnLocationChanged(const LocationChange& change)
{
    ClientGalaxy* galaxy = GetClientGalaxy();
    if (!gameConnection_ || !galaxy)
        return;
    // Past the id range the cast makes the id negative, which names no system.
    const int systemId = int(change.StarSystem());
    ClientStarSystem* system = galaxy->GetStarSystem(systemId);
    if (!system)
        return;
    // Comes before the placement lookup below, so that a placement installed while the arena is
    // being made is found.
    if (!Brisk::ServiceSlot<ArenaSession>::Get())
        EnterWorld();
    // Has to run before the placement is moved, because it reads where the player was until now.
    RememberLastLocation();

    ArenaPlacement* placement = Placement("OnLocationChanged");
    // True only for open space: with kind 0, system 12 and the arena already in 12, the system
    // change is skipped and SetArrival gets false. For a docked or landed kind it stays false even
    // in the same system, and that branch sets the system itself.
    const bool sameSystem = change.kind == kOpenSpace && placement && placement->CurrentStarSystem() == systemId;
    if (placement) {
        if (change.kind == kOpenSpace && !sameSystem)
            placement->ChangeStarSystem(systemId);
        placement->SetArrival(!sameSystem, change.b, change.kind);
        placement->StopAmbientSound();
    }
    enterPending_ = false;

    switch (change.kind) {
    case kOpenSpace:
        PlaceInOpenSpace(change, *system);
        break;
    case kPort:
    case kStarDock:
        TutorialHook("OnDockedAtPort");
        if (placement) {
            placement->SetStarSystem(systemId);
            placement->OpenScreen(
                change.kind == kPort ? ArenaPlacement::Screen::Port : ArenaPlacement::Screen::StarDock, systemId, int(change.place));
            placement->SetLocationText(system->GetName(), system->IsProtectedSpace());
        }
        break;
    case kSurface:
        PlaceOnSurface(change, *system);
        break;
    case kEarth:
        if (placement) {
            placement->SetStarSystem(systemId);
            placement->OpenScreen(ArenaPlacement::Screen::Earth, systemId, int(change.place));
            placement->SetLocationText("Earth", true);
        }
        break;
    case kColony:
        PlaceInColony(change, *system);
        break;
    default:
        break;
    }
    lastLocationChangeMs_ = Brisk::GetTickMs();
}

void KVClient::PlaceInOpenSpace(const LocationChange& change, ClientStarSystem& system)
{
    TutorialHook("OnEnteredStarSystem");
    const int systemId = system.GetId();
    if (ArenaPlacement* placement = Placement("PlaceInOpenSpace")) {
        for (ArenaPlacement::Screen screen : { ArenaPlacement::Screen::Colony, ArenaPlacement::Screen::StarDock,
                 ArenaPlacement::Screen::Port, ArenaPlacement::Screen::Earth })
            placement->CloseScreen(screen);
        placement->SetDockedScreen(false);
        placement->ClearPlanet();
        if (system.ArePlanetsLoaded())
            placement->EnterStarSystem(systemId);
        char coordinates[32];
        // The casts drop the fraction towards zero, so a position of 1250, -340 reads " (12,-3)".
        // Two full-length ints with the punctuation need 27 bytes including the terminator, which
        // fits the buffer.
        std::snprintf(coordinates, sizeof coordinates, " (%d,%d)", int(system.GetX() / 100.0f), int(system.GetY() / 100.0f));
        placement->SetLocationText(system.GetName() + coordinates, system.IsProtectedSpace());
    }
    // Stands outside the placement block so that the planets are requested even when no arena can
    // show them. EnterStarSystem was skipped above in this case.
    if (!system.ArePlanetsLoaded())
        SessionRequests::SendStarSystemRequest(change.place);
    Brisk::LogNotHandled("GalaxyMap", "CentreOnSystem");
}

void KVClient::PlaceOnSurface(const LocationChange& change, ClientStarSystem& system)
{
    TutorialHook("OnLandedOnPlanet");
    const int systemId = system.GetId();
    const int planet = int(change.place & 0xFF);
    // The low byte is the planet and the rest the moon, as long as the code is below 1536 (6 *
    // 256), so moons run from 0 to 5. Place 515 gives planet 3, moon 2; place 1539 gives planet 3
    // and moon -1, the planet itself.
    const int moon = change.place < kFirstNonMoonCode ? int(change.place >> 8) : -1;
    if (ArenaPlacement* placement = Placement("PlaceOnSurface")) {
        placement->CloseScreen(ArenaPlacement::Screen::Colony);
        placement->SetStarSystem(systemId);
        placement->SetDockedScreen(false);
        if (system.ArePlanetsLoaded())
            placement->EnterSurface(planet, moon, change.d);
        placement->SetLocationText(GetClientGalaxy()->GetPlanetName(systemId, planet, moon), system.IsProtectedSpace());
    }
    if (!system.ArePlanetsLoaded())
        SessionRequests::SendStarSystemRequest(uint32_t(systemId));
}

void KVClient::PlaceInColony(const LocationChange& change, ClientStarSystem& system)
{
    const int systemId = system.GetId();
    const int planet = int(change.place & 0xFF);
    const int moonIndex = int((change.place >> 8) & 0xFF);
    // Unlike a surface code, only 255 means no moon here: 0xFF03 is planet 3 itself, 0x0203 is
    // moon 2 of planet 3.
    const int moon = moonIndex == kNoMoon ? -1 : moonIndex;
    ClientGalaxy* galaxy = GetClientGalaxy();
    if (ClientPlanet* body = galaxy->GetBody(systemId, planet, moon))
        body->EnsureColony();
    if (ArenaPlacement* placement = Placement("PlaceInColony")) {
        placement->SetStarSystem(systemId);
        placement->OpenScreen(ArenaPlacement::Screen::Colony, systemId, int(change.place));
        placement->SetLocationText(galaxy->GetPlanetName(systemId, planet, moon), false);
    }
}

// Records the surface the player is about to leave; elsewhere, or while the arena is displayed,
// nothing changes. A hostile body goes to lastHostileLocation_ whether or not the colony manager
// knows it, a known colony on a body that is not hostile goes to lastColonyLocation_, and any
// other body updates only currentLocation_.
void KVClient::RememberLastLocation()
{
    const ArenaPlacement* placement = Brisk::ServiceSlot<ArenaPlacement>::Get();
    int systemId = -1;
    int planet = -1;
    int moon = -1;
    if (!placement || !placement->OnPlanetSurface(systemId, planet, moon) || placement->IsArenaDisplayed())
        return;
    currentLocation_ = MakeLocation(systemId, planet, moon, -1, false);
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientPlanet* body = galaxy ? galaxy->GetBody(systemId, planet, moon) : nullptr;
    const bool hostile = body && body->IsHostile();
    const ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get();
    if (colonies && colonies->Find(currentLocation_))
        (hostile ? lastHostileLocation_ : lastColonyLocation_) = currentLocation_;
    else if (hostile)
        lastHostileLocation_ = currentLocation_;
}

// Only sets flags; the return itself happens in RunDeferredActions. Just the plain log-out asks
// for the screen fade. ResetSessionState leaves reconnectGalaxy_ alone, so a wanted reconnect
// outlives the return to the front end.
void KVClient::RequestLogOut(bool reconnect)
{
    deferredReturn_ = true;
    if (reconnect)
        reconnectGalaxy_ = true;
    else
        RequestScreenFade();
}

void KVClient::ReconnectGalaxy()
{
    reconnectGalaxy_ = false;
    SetGalaxyAddress(galaxyHost_, galaxyPort_);
}

// Each flag is cleared before its action, so a request made during the action is kept for the next
// call. The leave is tested first: when the return below finds an arena session, it sets
// deferredLeave_ and the arena is destroyed on the following call, not within this one.
void KVClient::RunDeferredActions()
{
    if (deferredLeave_) {
        deferredLeave_ = false;
        if (Brisk::ServiceSlot<ArenaSession>::Get())
            LeaveWorld();
    }
    if (deferredReturn_) {
        deferredReturn_ = false;
        ReturnToFrontEnd(false);
    }
}

// With `toLogin` it ends at the log-in front end; otherwise it connects to the log-in server and
// shows the galaxy list. ResetSessionState also drops a log-out request still waiting, so the
// return is not made twice.
void KVClient::ReturnToFrontEnd(bool toLogin)
{
    if (gameConnection_ && gameConnection_->IsConnected())
        RecreateGameSocket();
    ResetSessionState();
    if (Brisk::ServiceSlot<ArenaSession>::Get()) {
        if (ArenaPlacement* placement = Placement("CloseAllScreens"))
            placement->CloseAllScreens();
        deferredLeave_ = true;
    }
    if (sound_)
        sound_->StopLoopingSounds();
    ResetGameGlobals();
    if (toLogin) {
        // A creation screen left open would cover the galaxy list of the next log-in.
        CloseCharCreateWnd();
        CloseServerListWnd();
        loginResend_ = false;
        ShowFrontEnd(false, false);
        return;
    }
    ConnectLoginServerForLogin();
    // The window must exist before the two calls below: ResetPlayerState shows it and resets its
    // selection, and the notice would only be logged without it.
    OpenServerListWnd();
    ResetPlayerState();
    ShowGalaxyListNotice(GalaxyTexts::Connecting);
}

// Clears what belongs to the player who left, down to the ship and the game socket, for the galaxy
// list path; the way to the log-in window does not come through here.
void KVClient::ResetPlayerState()
{
    if (gameConnection_ && gameConnection_->IsConnected())
        DeleteGameSocket();
    ClearCaptureAndFocus();
    ResetGameGlobals();
    if (ClientCharacter* character = World::PlayerCharacter())
        character->Clear();
    if (ShipClient* ships = Brisk::ServiceSlot<ShipClient>::Get()) {
        if (ClientShip* ship = ships->PlayerShip())
            ship->Reset();
    } else {
        Brisk::LogNotHandled("ShipClient", "PlayerShip");
    }
    // Undoes the hiding done by OpenCharCreateWnd, which would otherwise leave the list invisible.
    if (serverListWnd_) {
        serverListWnd_->SetHiddenAll(false);
        serverListWnd_->ResetSelection();
    }
    if (rootDrawList_)
        rootDrawList_->InvalidateAll();
}

// A service that is not there is skipped without a log entry, so this can run before any world was
// entered.
void KVClient::ResetGameGlobals()
{
    if (ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get())
        colonies->Clear();
    if (ClientCharacter* character = World::PlayerCharacter())
        character->Clear();
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->ClearStarSystems();
}

// Puts the session fields back to their start values, with -1 for the locations. deferredLeave_
// and reconnectGalaxy_ are not touched, as they must last beyond the reset.
void KVClient::ResetSessionState()
{
    newPlayer_ = false;
    ClearCaptureAndFocus();
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->ClearStarSystems();
    loggedIn_ = false;
    gameConnect_.Stop();
    currentLocation_ = -1;
    lastColonyLocation_ = -1;
    lastHostileLocation_ = -1;
    minRoundTripMs_ = 1000;
    enterPending_ = false;
    deferredReturn_ = false;
}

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
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/settings/GameSetting.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "ui/ScreenHistory.h"
#include "hud/panels/CaptainList.h"
#include "hud/map/GalaxyWnd.h"
#include "net/ClientServerTCPSocket.h"
#include "platform/RawMemory.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/guide/TutorialManager.h"
#include "space/session/SessionAdapter.h"
#include "screens/holdings/HoldingsWnd.h"
#include "shell/CharacterScreensDesk.h"
#include "shell/ClientGameServices.h"
#include "shell/DockedScreens.h"
#include "shell/screens/PortAnswers.h"
#include "shell/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/host/DisplayMode.h"
#include "shell/host/ScreenEffects.h"
#include "shell/startup/ClientStartup.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/WorldHost.h"
#include "shell/WindowNotOpen.h"
#include "space/arena/ArenaView.h"
#include "space/terrain/TerrainTileCache.h"

#include <cstdio>
#include <vector>

namespace {

// Codes from this on name the planet itself: the high byte is no moon index.
constexpr uint32_t kFirstNonMoonCode = 1536;
constexpr int kNoMoon = 255;

enum LocationKind { kOpenSpace = 0, kPort = 1, kStarDock = 2, kSurface = 3, kEarth = 4, kColony = 5 };

void ClearCaptureAndFocus(InputRouter* input)
{
    if (input) {
        input->ClearCapture();
        input->SetFocus(nullptr);
    }
}

} // namespace

void KVClient::EnterWorld()
{
    frontEnd_->CloseServerListWnd();
    connection_->SetAccountAge(Brisk::GetUnixTime() - account_.creationTime);
    characterCreation_->CloseCharCreateWnd();
    if (!arena_) {
        const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        ArenaView::Collaborators collaborators;
        collaborators.options = options_.get();
        collaborators.windowList = rootDrawList_.get();
        collaborators.sprites = sprites_;
        collaborators.controlOutbox = &controlOutbox_;
        collaborators.timers = &sessionTimers_;
        collaborators.sound = sound_;
        if (!terrainTiles_)
            terrainTiles_ = std::make_unique<TerrainTileCache>();
        collaborators.terrainTiles = terrainTiles_.get();
        collaborators.spaceSprites = spaceSprites_.get();
        collaborators.pointer = input_;
        collaborators.keys = input_;
        collaborators.popups = input_;
        collaborators.refreshPortScreens = [this](int32_t, const ClientCommodity* changed) { portAnswers_->StationChanged(changed); };
        collaborators.refreshHoldings = [this] { RefreshOpenHoldings(); };
        collaborators.findCaptain = [this](uint32_t objectId) {
            return characterDesk_ ? characterDesk_->Captains().FindByObjectId(objectId) : nullptr;
        };
        collaborators.captainLeft = [this](uint32_t objectId) {
            if (characterDesk_)
                characterDesk_->ForgetCaptainOfShip(objectId);
        };
        arena_ = std::make_unique<ArenaView>(Brisk::Rect{0, 0, layout.width, layout.height}, collaborators);
        // The camera comes before anything reads the zoom tables.
        arena_->CreateCamera();
        if (!characterDesk_)
            MakeCharacterDesk();
        BuildHud();
        MakeDockedScreens();
        MakeGuide();
        // The ship's status that came before the session (right after log-in) is the
        // state the ship starts with.
        if (const std::optional<ShipStatus> kept = world_->TakeKeptShipStatus())
            arena_->Messages().SetShipStatus(*kept);
        // A new game world starts the holdings' detail text at its top.
        if (!display_->IsReentryAfterTogglePending())
            HoldingsWnd::ResetDetailScroll();
        display_->EndReentryAfterToggle();
        // The start's and the front end's freed pictures would stay resident in the
        // heap the whole game.
        Platform::RawMemory::GiveBackFreedMemory();
    }
    startup_->EndIntro();
}

void KVClient::AttachInputRouter(InputRouter* input)
{
    if (input_ != nullptr && input != input_)
        LeaveWorld();
    input_ = input;
}

void KVClient::OnScreenOpenChanged(bool open)
{
    if (!arena_)
        return;
    if (hud_)
        hud_->OnScreenOpenChanged(open ? 1 : 0);
    // A click meant for the screen must not send the ship there.
    if (open)
        arena_->SetGoToMode(false);
}

void KVClient::LeaveWorld()
{
    if (!arena_)
        return;
    DismissHoldings();
    DropGuide();
    dockedScreens_.reset();
    // The hint and the pop-ups stand in the session's heads-up list, which goes with it.
    if (input_) {
        input_->CloseTooltip(-1);
        input_->ClosePopup();
    }
    DestroyHud();
    characterDesk_.reset();
    arena_.reset();
    controlOutbox_.clear();
}

void KVClient::CentreOpenGalaxyMap(const ClientStarSystem& system)
{
    if (!rootDrawList_)
        return;
    for (Brisk::DrawListElement* element : rootDrawList_->Elements())
        if (auto* map = dynamic_cast<GalaxyWnd*>(element))
            map->CentreOn(system.GetX(), system.GetY());
}

void KVClient::RefreshOpenMapFlagColors()
{
    const ClientCharacter* player = gameServices_ ? gameServices_->GetPlayerCharacter() : nullptr;
    if (!rootDrawList_ || player == nullptr)
        return;
    for (Brisk::DrawListElement* element : rootDrawList_->Elements())
        if (auto* map = dynamic_cast<GalaxyWnd*>(element))
            map->SetCustomFlagColors(player->GetCustomFlagColors());
}

void KVClient::RefreshOpenHoldings()
{
    if (!rootDrawList_)
        return;
    for (Brisk::DrawListElement* element : rootDrawList_->Elements())
        if (auto* holdings = dynamic_cast<HoldingsWnd*>(element))
            holdings->MarkHopsDirty();
}

void KVClient::DismissHoldings()
{
    if (!rootDrawList_)
        return;
    std::vector<HoldingsWnd*> open;
    for (Brisk::DrawListElement* element : rootDrawList_->Elements())
        if (auto* holdings = dynamic_cast<HoldingsWnd*>(element))
            open.push_back(holdings);
    if (open.empty())
        return;
    // The screen's pending colony details belong to the world being left.
    if (ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get())
        colonies->Clear();
    for (HoldingsWnd* holdings : open)
        holdings->Close();
}

void KVClient::ShowSystemLocation(const ClientStarSystem& system)
{
    if (!arena_)
        return;
    char coordinates[32];
    std::snprintf(coordinates, sizeof coordinates, " (%d,%d)", int(system.GetX() / 100.0f), int(system.GetY() / 100.0f));
    arena_->PlaceSession().SetLocationText(system.GetName() + coordinates, system.IsProtectedSpace());
}

void KVClient::OnLocationChanged(const LocationChange& change)
{
    ClientGalaxy* galaxy = GetClientGalaxy();
    if (!connection_->GameConnection() || !galaxy)
        return;
    // Past the id range the cast makes the id negative, which names no system.
    const int systemId = int(change.StarSystem());
    ClientStarSystem* system = galaxy->GetStarSystem(systemId);
    if (!system)
        return;
    if (!arena_)
        EnterWorld();
    RememberLastLocation();

    ArenaView& arena = *arena_;
    // The player's ship carries the character's id, which the log-in reply gave.
    arena.SetPlayerShipId(int32_t(playerId_));
    const bool sameSystem = change.kind == kOpenSpace && arena.Place().GetStarSystemId() == systemId;
    // The bodies of the open space left are kept for a return, unless the placement
    // is open space of the same system, which is built again.
    arena.PlaceSession().ClearObjects(!sameSystem);
    arena.Place().SetArrival(WorldPlace::Arrival{.arriving = !sameSystem, .record = change.b, .kind = int32_t(change.kind)});
    connection_->ClearEnterPending();

    switch (change.kind) {
    case kOpenSpace:
        PlaceInOpenSpace(change, *system);
        break;
    case kPort:
    case kStarDock:
        if (tutorial_)
            tutorial_->OnDockedAtPort();
        arena.Place().SetStarSystem(system);
        arena.SetTravelState(0);
        SetDockedScreen(true);
        OpenDockedScreen(int(change.kind), *system, change.place);
        arena.PlaceSession().SetLocationText(system->GetName(), system->IsProtectedSpace());
        break;
    case kSurface:
        PlaceOnSurface(change, *system);
        break;
    case kEarth:
        arena.Place().SetStarSystem(system);
        SetDockedScreen(true);
        OpenDockedScreen(int(change.kind), *system, change.place);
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
    if (hud_)
        hud_->ShowLocation(arena.PlaceSession().GetLocationText());
}

void KVClient::PlaceInOpenSpace(const LocationChange& change, ClientStarSystem& system)
{
    if (tutorial_)
        tutorial_->OnEnteredStarSystem();
    CloseDockedScreens();
    ArenaView& arena = *arena_;
    SetDockedScreen(false);
    arena.Place().ClearPlanet();
    // Without its planet list the system is shown at once and built when the list
    // asked for below arrives.
    arena.PlaceSession().AwaitStarSystem(system);
    CentreOpenGalaxyMap(system);
    ShowSystemLocation(system);
    if (!system.ArePlanetsLoaded())
        SessionRequests::SendStarSystemRequest(change.place);
}

void KVClient::PlaceOnSurface(const LocationChange& change, ClientStarSystem& system)
{
    if (tutorial_)
        tutorial_->OnLandedOnPlanet();
    const int systemId = system.GetId();
    const int planet = int(change.place & 0xFF);
    const int moon = change.place < kFirstNonMoonCode ? int(change.place >> 8) : -1;
    if (dockedScreens_)
        dockedScreens_->CloseColony();
    ArenaView& arena = *arena_;
    arena.Place().SetStarSystem(&system);
    arena.SetTravelState(0);
    SetDockedScreen(false);
    // Without its planet list the surface is entered when the list asked for below
    // arrives.
    arena.PlaceSession().AwaitSurface(system, planet, moon, int32_t(change.d));
    arena.PlaceSession().SetLocationText(GetClientGalaxy()->GetPlanetName(systemId, planet, moon), system.IsProtectedSpace());
    if (!system.ArePlanetsLoaded())
        SessionRequests::SendStarSystemRequest(uint32_t(systemId));
}

void KVClient::PlaceInColony(const LocationChange& change, ClientStarSystem& system)
{
    const int systemId = system.GetId();
    const int planet = int(change.place & 0xFF);
    const int moonIndex = int((change.place >> 8) & 0xFF);
    const int moon = moonIndex == kNoMoon ? -1 : moonIndex;
    ClientGalaxy* galaxy = GetClientGalaxy();
    ClientColony* colony = nullptr;
    if (ClientPlanet* body = galaxy->GetBody(systemId, planet, moon))
        colony = &body->EnsureColony();
    ArenaView& arena = *arena_;
    arena.Place().SetStarSystem(&system);
    arena.SetTravelState(0);
    SetDockedScreen(true);
    if (dockedScreens_)
        dockedScreens_->OpenColony(colony);
    if (hud_)
        hud_->SetFullScreenDocked(dockedScreens_ && dockedScreens_->GetColony());
    arena.PlaceSession().SetLocationText(galaxy->GetPlanetName(systemId, planet, moon), false);
}

void KVClient::RememberLastLocation()
{
    if (!arena_ || !arena_->Place().HasSurfaceLocation() || !arena_->IsDockedScreenUp())
        return;
    const int systemId = arena_->Place().GetStarSystemId();
    const int planet = arena_->Place().GetPlanetIndex();
    const int moon = arena_->Place().GetMoonIndex();
    currentLocation_ = MakeLocation(systemId, planet, moon, -1, false);
    lastPlanetLocation_ = currentLocation_;
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientPlanet* body = galaxy ? galaxy->GetBody(systemId, planet, moon) : nullptr;
    const bool hostile = body && body->IsHostile();
    const ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get();
    if (colonies && colonies->Find(currentLocation_))
        (hostile ? lastHostileLocation_ : lastColonyLocation_) = currentLocation_;
    else if (hostile)
        lastHostileLocation_ = currentLocation_;
}

void KVClient::RequestLogOut(bool reconnect)
{
    deferredReturn_ = true;
    if (reconnect)
        reconnectGalaxy_ = true;
    else
        effects_->RequestScreenFade();
}

void KVClient::ReconnectGalaxy()
{
    reconnectGalaxy_ = false;
    connection_->SetGalaxyAddress(connection_->GalaxyHost(), connection_->GetGalaxyPort());
}

void KVClient::RunDeferredActions()
{
    if (deferredLeave_) {
        deferredLeave_ = false;
        LeaveWorld();
    }
    if (deferredReturn_) {
        deferredReturn_ = false;
        ReturnToFrontEnd(false);
    }
}

void KVClient::ReturnToFrontEnd(bool toLogin)
{
    if (connection_->IsGameConnected())
        connection_->RecreateGameSocket();
    ResetSessionState();
    if (arena_) {
        CloseSessionScreens();
        deferredLeave_ = true;
    }
    if (sound_)
        sound_->StopLoopingSounds();
    ResetGameGlobals();
    if (toLogin) {
        // A creation screen left open would cover the galaxy list of the next log-in.
        characterCreation_->CloseCharCreateWnd();
        frontEnd_->CloseServerListWnd();
        frontEnd_->StopLoginResend();
        ShowFrontEnd(false, false);
        return;
    }
    frontEnd_->ConnectLoginServerForLogin();
    frontEnd_->OpenServerListWnd();
    ResetPlayerState();
    ShowGalaxyListNotice(GalaxyTexts::Connecting);
}

void KVClient::ResetPlayerState()
{
    if (connection_->IsGameConnected())
        connection_->DeleteGameSocket();
    ClearCaptureAndFocus(input_);
    ResetGameGlobals();
    if (ClientCharacter* character = World::PlayerCharacter())
        character->Clear();
    if (ShipClient* ships = Brisk::ServiceSlot<ShipClient>::Get()) {
        if (ClientShip* ship = ships->PlayerShip())
            ship->Reset();
    } else {
        Brisk::LogNotHandled("ShipClient", "PlayerShip");
    }
    if (ServerListWnd* list = frontEnd_->GetServerListWnd()) {
        list->SetHiddenAll(false);
        list->ResetSelection();
    }
    if (rootDrawList_)
        rootDrawList_->InvalidateAll();
}

void KVClient::CloseSessionScreens()
{
    if (input_ != nullptr)
        if (Wnd* screen = input_->GetCurrentScreen(); screen != nullptr && !screen->IsClosed())
            screen->Close();
    if (dockedScreens_)
        dockedScreens_->CloseAll();
    if (ChatBar* bar = hud_ ? hud_->GetChatBar() : nullptr)
        bar->Close();
}

void KVClient::ResetGameGlobals()
{
    // The screens of the world left can be neither gone back to nor forward to.
    GlobalScreenHistory().Clear();
    if (ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get())
        colonies->Clear();
    if (ClientCharacter* character = World::PlayerCharacter())
        character->Clear();
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->ClearStarSystems();
    if (gameServices_)
        gameServices_->ClearCeoFlag();
}

void KVClient::ResetSessionState()
{
    shipRecordSeen_ = false;
    startup_->NewPlayerFlag() = false;
    world_->ResetFrameRates();
    ClearCaptureAndFocus(input_);
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->ClearStarSystems();
    loggedIn_ = false;
    connection_->StopGameConnect();
    currentLocation_ = -1;
    lastColonyLocation_ = -1;
    lastHostileLocation_ = -1;
    lastPlanetLocation_ = -1;
    connection_->ResetRoundTrips();
    connection_->ClearEnterPending();
    deferredReturn_ = false;
}

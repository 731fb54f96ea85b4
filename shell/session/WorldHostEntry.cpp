// Entering and leaving the game world: the in-space session made and destroyed with
// the world's screens beside it, the controls sampled for it each pass and the control
// records it wrote sent, and the resets of player, session and game state on the way
// back to the front end.
#include "shell/session/WorldHost.h"
#include "space/arena/ViewCamera.h"

#include "client/frontend/ServerListWnd.h"
#include "client/settings/KeyMap.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "platform/system/RawMemory.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/holdings/HoldingsWnd.h"
#include "shell/services/ClientGameServices.h"
#include "shell/screens/DockedScreens.h"
#include "shell/input/InputRouter.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyLogin.h"
#include "space/ControlSnapshot.h"
#include "space/session/SessionAdapter.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/session/SessionStep.h"
#include "ui/ScreenHistory.h"

#include <vector>

namespace {

// The key actions that fly the ship (thrust, turns, reverse, turbo, the hardware slots).
constexpr int32_t kFlightActions = 8;

void ClearCaptureAndFocus(InputRouter* input)
{
    if (input) {
        input->ClearCapture();
        input->SetFocus(nullptr);
    }
}

void RunWorldHook(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

}  // namespace

void WorldHost::EnterWorld()
{
    RunWorldHook(hooks_.leaveFrontEnd);
    if (!arena_) {
        const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        ArenaView::Collaborators collaborators = hooks_.sessionCollaborators ? hooks_.sessionCollaborators() : ArenaView::Collaborators {};
        collaborators.controlOutbox = &controlOutbox_;
        if (!terrainTiles_)
            terrainTiles_ = std::make_unique<TerrainTileCache>();
        collaborators.terrainTiles = terrainTiles_.get();
        arena_ = std::make_unique<ArenaView>(Brisk::Rect{0, 0, layout.width, layout.height}, collaborators);
        // The camera comes before anything reads the zoom tables.
        arena_->Camera().CreateCamera();
        RunWorldHook(hooks_.buildWorldScreens);
        // The ship's status that came before the session (right after log-in) is the
        // state the ship starts with.
        if (const std::optional<ShipStatus> kept = TakeKeptShipStatus())
            arena_->Messages().SetShipStatus(*kept);
        // A new game world starts the holdings' detail text at its top.
        if (!(hooks_.takeReentryAfterToggle && hooks_.takeReentryAfterToggle()))
            HoldingsWnd::ResetDetailScroll();
        // The start's and the front end's freed pictures would stay resident in the
        // heap the whole game.
        Platform::RawMemory::GiveBackFreedMemory();
    }
    RunWorldHook(hooks_.endIntro);
}

void WorldHost::LeaveWorld()
{
    if (!arena_)
        return;
    DismissHoldings();
    RunWorldHook(hooks_.dropWorldScreens);
    // The hint and the pop-ups stand in the session's heads-up list, which goes with it.
    if (InputRouter* input = Input()) {
        input->CloseTooltip(-1);
        input->ClosePopup();
    }
    RunWorldHook(hooks_.dropHud);
    arena_.reset();
    controlOutbox_.clear();
}

void WorldHost::DropSession()
{
    arena_.reset();
    terrainTiles_.reset();
}

void WorldHost::DismissHoldings()
{
    Brisk::DrawList* root = RootDrawList();
    if (!root)
        return;
    std::vector<HoldingsWnd*> open;
    for (Brisk::DrawListElement* element : root->Elements())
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

void WorldHost::SampleArenaControls()
{
    if (!arena_)
        return;
    ControlSnapshot input;
    // The chat line and the screens' fields take the keyboard; the Alt key keeps its
    // combinations from flying the ship.
    const KeyboardClaims claims = hooks_.keyboardClaims ? hooks_.keyboardClaims() : KeyboardClaims {};
    input.keyboardTaken = claims.keyboardTaken;
    input.screenInputFocused = claims.screenInputFocused;
    if (KeyMap* keyMap = Brisk::ServiceSlot<KeyMap>::Get(); keyMap && IsAppForeground()) {
        for (int32_t action = 0; action < kFlightActions; ++action) {
            if (keyMap->IsActionHeld(action))
                input.Hold(action);
        }
    }
    if (hooks_.readPointer)
        hooks_.readPointer(input);
    input.seconds = Brisk::GetTimeSeconds();
    arena_->Step().TakeInput(input);
    SendControlOutbox();
}

void WorldHost::SendControlOutbox()
{
    for (const MovementReport& report : controlOutbox_) {
        MovementReport sent = report;
        sent.location = uint32_t(arena_ ? arena_->Place().GetCurrentLocation() : -1);
        // A datagram connection that never opened would swallow every report: the
        // game connection carries them then.
        if (!connection_.IsTcpMovement() && connection_.HasDatagrams())
            connection_.Datagrams()->SendMovement(sent, movementSequence_++);
        else
            SessionRequests::SendMaskedShipState(sent);
    }
    controlOutbox_.clear();
}

void WorldHost::RunDeferredActions()
{
    if (deferredLeave_) {
        deferredLeave_ = false;
        LeaveWorld();
    }
    if (login_.TakeReturnRequest())
        login_.ReturnToFrontEnd(false);
}

bool WorldHost::HasDeferredActions() const
{
    return deferredLeave_ || login_.IsReturnPending();
}

void WorldHost::DeferLeave()
{
    if (!arena_)
        return;
    CloseSessionScreens();
    deferredLeave_ = true;
}

void WorldHost::ResetPlayerState()
{
    if (connection_.IsGameConnected())
        connection_.DeleteGameSocket();
    ClearCaptureAndFocus(Input());
    ResetGameGlobals();
    if (ClientCharacter* character = World::PlayerCharacter())
        character->Clear();
    if (ShipClient* ships = Brisk::ServiceSlot<ShipClient>::Get()) {
        if (ClientShip* ship = ships->PlayerShip())
            ship->Reset();
    } else {
        Brisk::LogNotHandled("ShipClient", "PlayerShip");
    }
    if (ServerListWnd* list = hooks_.galaxyList ? hooks_.galaxyList() : nullptr) {
        list->SetHiddenAll(false);
        list->ResetSelection();
    }
    if (Brisk::DrawList* root = RootDrawList())
        root->InvalidateAll();
}

void WorldHost::CloseSessionScreens()
{
    if (InputRouter* input = Input())
        if (Wnd* screen = input->GetCurrentScreen(); screen != nullptr && !screen->IsClosed())
            screen->Close();
    if (DockedScreens* docked = hooks_.docked ? hooks_.docked() : nullptr)
        docked->CloseAll();
    GameHud* hud = hooks_.hud ? hooks_.hud() : nullptr;
    if (ChatBar* bar = hud ? hud->GetChatBar() : nullptr)
        bar->Close();
}

void WorldHost::ResetGameGlobals()
{
    // The screens of the world left can be neither gone back to nor forward to.
    GlobalScreenHistory().Clear();
    if (ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get())
        colonies->Clear();
    if (ClientCharacter* character = World::PlayerCharacter())
        character->Clear();
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->ClearStarSystems();
    services_.ClearCeoFlag();
}

void WorldHost::ResetSessionState()
{
    RunWorldHook(hooks_.resetClientSession);
    ResetFrameRates();
    ClearCaptureAndFocus(Input());
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->ClearStarSystems();
    connection_.StopGameConnect();
    currentLocation_ = -1;
    lastColonyLocation_ = -1;
    lastHostileLocation_ = -1;
    lastPlanetLocation_ = -1;
    connection_.ResetRoundTrips();
    connection_.ClearEnterPending();
    connection_.ClearSurfaceOverlayByRange();
}

// What the world (shell/session/WorldHost) reaches of the client object as the player
// enters, moves in and leaves the game world: the session's collaborators, the world's
// screens made and dropped with it, the docked screens and the client's own resets;
// and the input router's coming and going, the screen-open flag and the refreshes of
// open screens the session asks for.
#include "client/frontend/ServerListWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "game/records/ClientCharacter.h"
#include "hud/GameHud.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/panels/CaptainList.h"
#include "screens/holdings/HoldingsWnd.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/services/ClientGameServices.h"
#include "shell/screens/DockedScreens.h"
#include "shell/input/InputRouter.h"
#include "shell/input/KeyboardClaims.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/kvclient/KVClient.h"
#include "shell/host/DisplayMode.h"
#include "shell/host/ScreenEffects.h"
#include "shell/screens/PortAnswers.h"
#include "shell/startup/ClientStartup.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyEditSwitch.h"
#include "shell/session/ClientGuide.h"
#include "shell/session/WorldHost.h"
#include "space/ControlSnapshot.h"
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"

#include <utility>

// Each hook captures this client and reads its members when called, not when made, so a HUD, desk
// or docked screen created or dropped later is seen as it stands at that moment. The client must
// therefore outlive the world that holds these hooks. Pointers handed out here are borrowed, and a
// caller must be ready for null.
WorldHost::Hooks KVClient::WorldHooks()
{
    return {
        .galaxyEditing = [this] { return galaxyEdit_->IsGalaxyEditing(); },
        .appForeground = [this] { return host_->IsAppForeground(); },
        .newPlayer = [this] { return startup_->IsNewPlayer(); },
        .leaveFrontEnd =
            [this] {
                frontEnd_->CloseServerListWnd();
                // The age is the time from the account's creation to now, in seconds: created at
                // 1,000 and entering at 4,600 gives 3,600. It is measured once, as the front end
                // closes.
                connection_->SetAccountAge(Brisk::GetUnixTime() - account_.creationTime);
                characterCreation_->CloseCharCreateWnd();
            },
        .sessionCollaborators =
            [this] {
                // The plain pointers below stay owned by this client, so the session must not
                // delete them or keep them beyond the client's life.
                ArenaView::Collaborators collaborators;
                collaborators.options = options_.get();
                collaborators.windowList = rootDrawList_.get();
                collaborators.sprites = sprites_;
                collaborators.timers = &sessionTimers_;
                collaborators.sound = sound_;
                collaborators.spaceSprites = spaceSprites_.get();
                // One router fills three roles: the pointer, the keys and the popups.
                collaborators.pointer = AttachedRouter();
                collaborators.keys = AttachedRouter();
                collaborators.popups = AttachedRouter();
                // The number passed first is ignored; the port screens are told only which
                // commodity changed.
                collaborators.refreshPortScreens = [this](int32_t, const ClientCommodity* changed) { portAnswers_->StationChanged(changed); };
                collaborators.refreshHoldings = [this] { RefreshOpenHoldings(); };
                collaborators.findCaptain = [this](uint32_t objectId) {
                    // The desk is tested on each call because dropHud resets it; without one the
                    // answer is that no captain is known.
                    return characterDesk_ ? characterDesk_->Captains().FindByObjectId(objectId) : nullptr;
                };
                collaborators.captainLeft = [this](uint32_t objectId) {
                    if (characterDesk_)
                        characterDesk_->ForgetCaptainOfShip(objectId);
                };
                collaborators.surfaceOverlayByRange = [this] { return connection_->Modes().surfaceOverlayByRange; };
                return collaborators;
            },
        .buildWorldScreens =
            [this] {
                // A desk that already exists is kept, because dropWorldScreens leaves it alone and
                // only dropHud resets it. The captains it has gathered thus survive when the
                // screens are built again without dropHud in between.
                if (!characterDesk_)
                    MakeCharacterDesk();
                BuildHud();
                MakeDockedScreens();
                guide_->MakeGuide();
            },
        .takeReentryAfterToggle =
            [this] {
                // Read before the re-entry is ended, so the caller gets the state from before this
                // call.
                const bool pending = display_->IsReentryAfterTogglePending();
                display_->EndReentryAfterToggle();
                return pending;
            },
        .endIntro = [this] { startup_->EndIntro(); },
        .dropWorldScreens =
            [this] {
                // The guide goes before the docked screens, the reverse of the order in which
                // buildWorldScreens makes them.
                guide_->DropGuide();
                dockedScreens_.reset();
            },
        .dropHud =
            [this] {
                // The desk is made before the HUD and goes after it.
                DestroyHud();
                characterDesk_.reset();
            },
        .input = [this] { return AttachedRouter(); },
        .rootDrawList = [this] { return rootDrawList_.get(); },
        .keyboardClaims = [this] { return KeyboardClaims::Read(AttachedRouter(), HudChat()); },
        .readPointer =
            [this](ControlSnapshot& input) {
                // Only these three pointer fields are written; the rest of the snapshot stays as
                // the caller filled it.
                input.pointerInWindow = windowInput_->PointerInWindow();
                input.pointerX = windowInput_->PointerX();
                input.pointerY = windowInput_->PointerY();
            },
        .tutorial = [this] { return guide_->Tutorial(); },
        .hud = [this] { return hud_.get(); },
        .docked = [this] { return dockedScreens_.get(); },
        .setDockedScreen = [this](bool up) { SetDockedScreen(up); },
        .openDockedScreen = [this](int kind, ClientStarSystem& system, uint32_t place) { OpenDockedScreen(kind, system, place); },
        .closeDockedScreens = [this] { CloseDockedScreens(); },
        .galaxyList = [this] { return frontEnd_->GetServerListWnd(); },
        .resetClientSession =
            [this] {
                // Both marks belong to one session and would otherwise carry over into the next.
                // NewPlayerFlag answers a reference, so the assignment changes the startup's own
                // flag.
                shipRecordSeen_ = false;
                startup_->NewPlayerFlag() = false;
            },
    };
}

// Without an arena nothing happens, and the HUD is not told either. Opening a screen switches
// go-to mode off; closing it does not switch the mode back on.
void KVClient::OnScreenOpenChanged(bool open)
{
    if (!world_->Arena())
        return;
    if (hud_)
        hud_->OnScreenOpenChanged(open ? 1 : 0);
    // A click meant for the screen must not send the ship there.
    if (open)
        world_->Arena()->Input().SetGoToMode(false);
}

void KVClient::RefreshOpenMapFlagColors()
{
    const ClientCharacter* player = gameServices_ ? gameServices_->GetPlayerCharacter() : nullptr;
    if (!rootDrawList_ || player == nullptr)
        return;
    // The cast picks the galaxy maps out of the mixed root list and gives null for other elements.
    // Only elements directly in that list are reached, and each map found there is updated, not
    // just the first.
    for (Brisk::DrawListElement* element : rootDrawList_->Elements())
        if (auto* map = dynamic_cast<GalaxyWnd*>(element))
            map->SetCustomFlagColors(player->GetCustomFlagColors());
}

void KVClient::RefreshOpenHoldings()
{
    if (!rootDrawList_)
        return;
    // The holdings screens are only marked here, so several refreshes in a row cost little more
    // than one pass over the list each.
    for (Brisk::DrawListElement* element : rootDrawList_->Elements())
        if (auto* holdings = dynamic_cast<HoldingsWnd*>(element))
            holdings->MarkHopsDirty();
}

// The client's side of the in-space session it owns: the input it samples for the
// session on every main-loop pass, the control records the session hands back and
// their sending, and the galaxy editor's switch. What the session asks about the
// world (spectating, frame rates, the clock) is WorldHost's.
#include "client/settings/KeyMap.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/community/WhoList.h"
#include "shell/ClientGameServices.h"
#include "shell/InputRouter.h"
#include "shell/KeyboardClaims.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"

namespace {

// The key actions that fly the ship (thrust, turns, reverse, turbo, the hardware slots).
constexpr int32_t kFlightActions = 8;

}  // namespace

void KVClient::SampleArenaControls()
{
    if (!arena_)
        return;
    ControlSnapshot input;
    // The chat line and the screens' fields take the keyboard; the Alt key keeps its
    // combinations from flying the ship.
    const KeyboardClaims claims = KeyboardClaims::Read(input_, HudChat());
    input.keyboardTaken = claims.keyboardTaken;
    input.screenInputFocused = claims.screenInputFocused;
    if (KeyMap* keyMap = Brisk::ServiceSlot<KeyMap>::Get(); keyMap && host_->IsAppForeground()) {
        for (int32_t action = 0; action < kFlightActions; ++action) {
            if (keyMap->IsActionHeld(action))
                input.Hold(action);
        }
    }
    input.pointerInWindow = pointerInWindow_;
    input.pointerX = pointerX_;
    input.pointerY = pointerY_;
    input.seconds = Brisk::GetTimeSeconds();
    arena_->Step().TakeInput(input);
    SendControlOutbox();
}

void KVClient::SendControlOutbox()
{
    for (const MovementReport& report : controlOutbox_) {
        MovementReport sent = report;
        sent.location = uint32_t(arena_ ? arena_->Place().GetCurrentLocation() : -1);
        // A datagram connection that never opened would swallow every report: the
        // game connection carries them then.
        if (!connection_->IsTcpMovement() && connection_->HasDatagrams())
            connection_->Datagrams()->SendMovement(sent, movementSequence_++);
        else
            SessionRequests::SendMaskedShipState(sent);
    }
    controlOutbox_.clear();
}

bool KVClient::MayEditGalaxy() const
{
    constexpr int32_t kModeratorBadge = 8;
    const ClientCharacter* character = gameServices_ ? gameServices_->GetPlayerCharacter() : nullptr;
    return connection_->IsStaffAccount() || (character && (character->GetBadges() & kModeratorBadge) != 0);
}

void KVClient::SetGalaxyEditMode(bool on)
{
    if (on == galaxyEditing_)
        return;
    // The server decides what an edit does; the switch only changes what this client
    // sends, and only a moderator's reaches the session.
    if (on && !MayEditGalaxy())
        return;
    galaxyEditing_ = on;
    if (arena_)
        arena_->SetEditMode(on);
}

int64_t KVClient::MsSinceLocationChange() const
{
    return Brisk::GetTickMs() - lastLocationChangeMs_;
}

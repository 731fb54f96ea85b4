// The session handlers' calls on the session's state and its status bar: the server's
// value the session keeps, the spectating state passed on to the who-is-online list
// (nothing changes while that list is closed or no community screens are installed),
// the "Join Game?" prompt a spectating player is offered; and the socket layer's:
// the reconnect prompt and the turret-aim and movement datagrams.
#include "space/session/SessionAdapter.h"

#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"

#include "client/dialogs/YouAreSpectatingWnd.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/MotionFormulas.h"
#include "net/PacketReader.h"
#include "protocol/messages/ServerTime.h"
#include "protocol/messages/SpaceMessages.h"
#include "protocol/roles/CommunityScreens.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/weapons/GTurret.h"
#include "space/world/SpaceWorld.h"

namespace {

constexpr int32_t kJoinGamePromptDepth = 1;

}  // namespace

void SessionAdapter::ShowStatusText(const std::string& text)
{
    view_.Flight().ShowNotice(text, 3.0f);
}

void SessionAdapter::SetModeIndicator(int indicator, bool on, const std::string& text)
{
    view_.Flight().SetModeIndicator(indicator, on, text);
}

void SessionAdapter::TellWhoIsOnline(uint32_t objectId, uint32_t mode)
{
    if (CommunityScreens* screens = Brisk::ServiceSlot<CommunityScreens>::Get())
        screens->ShowSpectatingState(objectId, mode);
}

void SessionAdapter::ShowJoinGamePrompt()
{
    if (joinGameWnd_ != nullptr)
        joinGameWnd_->Close();
    auto* dialog = new YouAreSpectatingWnd(AreYouSureWndParams{
        .x = 270,
        .y = 270,
        .width = 512,
        .height = 200,
        .title = "Join Game?",
        .message = "You are currently spectating. This means you will sit out the next game. Would you like to join the "
                   "next game by turning off spectate mode? (command /spectate also works)",
        .yesText = "Yes",
        .noText = "No"});
    // The list deletes the dialog once it closed; the session only forgets it.
    dialog->SetClosedCallback([this, dialog] {
        if (joinGameWnd_ == dialog)
            joinGameWnd_ = nullptr;
    });
    dialog->SetZ(kJoinGamePromptDepth, false);
    view_.GetHudDrawList().Add(dialog, false);
    dialog->OnAttached();
    dialog->Invalidate();
    joinGameWnd_ = dialog;
}

void SessionAdapter::SetSpectateMode(bool on)
{
    view_.Modes().SetSpectateMode(on);
}

void SessionAdapter::ClearEnergy()
{
    view_.Condition().SetEnergy(0.0f);
}

void SessionAdapter::ShowStatusText(const std::string& text, double seconds)
{
    view_.Flight().ShowNotice(text, float(seconds));
}

void SessionAdapter::ShowReconnectDialog()
{
    view_.Step().ShowConnectionLost();
}

void SessionAdapter::HandleTurretAim(PacketReader& datagram)
{
    uint32_t id = 0, stamp = 0;
    uint8_t aim = 0;
    datagram.ReadU32(id);
    datagram.ReadU32(stamp);
    datagram.ReadU8(aim);
    if (datagram.Failed())
        return;
    GObj* object = world_.FindObjectById(int32_t(id), false, false);
    auto* turret = object && object->Traits().turret ? dynamic_cast<GTurret*>(object) : nullptr;
    if (turret == nullptr) {
        Brisk::DebugLine("ArenaView: turret aim for unknown object %lld\n", static_cast<long long>(id));
        return;
    }
    const float facing = float(aim) * 0.5f;
    turret->FireAt(FacingToVector128(int(facing)), ServerTime::Lag(stamp), 0);
    turret->SetAimValue(facing);
}

void SessionAdapter::HandleMovementDatagram(PacketReader& datagram)
{
    MovementState state;
    if (SpaceMessages::ReadMovementState(datagram, state))
        SpaceMessages::ApplyMovementState(state);
}

// The control record the held keys fill, its reports to the server under a send
// budget and a heartbeat, and Enter Mode with its block.
#include "space/session/PlayerFlight.h"
#include "space/effects/EffectSpawner.h"

#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/session/PlayerCondition.h"
#include "space/world/SpaceWorld.h"

#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "net/MovementReport.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/PlayerShipRecord.h"
#include "space/ShipAutopilot.h"
#include "space/TutorialEvents.h"
#include "space/ships/GPlayerShip.h"

#include <algorithm>
#include <cstdint>

namespace {

// Travel states 1, 2, 3 and 5: the warp drive is engaged.
bool IsWarpEngagedState(int32_t state)
{
    return state == 1 || state == 2 || state == 3 || state == 5;
}

// Travel states 1, 2, 5 and 6: the ship is on its way somewhere.
bool IsTravellingState(int32_t state)
{
    return state == 1 || state == 2 || state == 5 || state == 6;
}

}  // namespace

void PlayerFlight::SendControlState()
{
    sendBudget_ -= kSendCost;
    lastSentControls_ = controls_;
    MovementReport report;
    report.controlBits = GetSentControlBits();
    if (world_.PlayerShip() != nullptr) {
        report.x = world_.PlayerShip()->GetX();
        report.y = world_.PlayerShip()->GetY();
        report.vx = world_.PlayerShip()->GetVelocity().x;
        report.vy = world_.PlayerShip()->GetVelocity().y;
        // Headings are kept in [0, 128); the byte carries the whole step.
        report.heading = static_cast<uint8_t>(static_cast<int32_t>(world_.PlayerShip()->State().heading) & 0x7F);
        report.notSettled = IsTravellingState(view_.Step().GetTravelState());
        report.stateBits = GetShipStateBits();
    } else {
        report.notSettled = true;
    }
    if (links_.controlOutbox != nullptr)
        links_.controlOutbox->push_back(report);
    else
        view_.NoteNotHandled("SendControlState");
}

void PlayerFlight::SendControlsIfChanged()
{
    if (sendBudget_ >= 0.0 && controls_.DiffersFrom(lastSentControls_))
        SendControlState();
}

void PlayerFlight::AdvanceControlClock(double seconds)
{
    controlSendTimer_ += seconds;
    sendBudget_ = std::min(kSendBudgetLimit, sendBudget_ + seconds);
}

void PlayerFlight::TakeSample(const ControlSnapshot& input)
{
    // A clock that went backwards restarts the count from its new reading.
    if (controlClock_)
        AdvanceControlClock(std::max(0.0, input.seconds - *controlClock_));
    controlClock_ = input.seconds;
    SampleControls(input);
}

void PlayerFlight::ReportControls()
{
    if (!view_.Step().IsGameConnected())
        return;
    SendControlHeartbeat(0.0);
    SendControlsIfChanged();
}

void PlayerFlight::SendControlHeartbeat(double dt)
{
    AdvanceControlClock(dt);
    const double interval = IsActivePlayer() ? kActiveHeartbeat : kIdleHeartbeat;
    if (controlSendTimer_ > interval && sendBudget_ > 0.0) {
        controlSendTimer_ = 0.0;
        SendControlState();
    }
}

void PlayerFlight::OnBoostChanged()
{
    if (IsActivePlayer())
        controlSendTimer_ = 100.0;
}

void PlayerFlight::SetEnterMode(bool on)
{
    const bool switchedOn = on && !IsEnterModeOn();
    Tutorial::EnterMode();
    // A switch is the player's own doing: the object requests may go again at once.
    view_.SetStateTimer(0);
    const uint8_t before = controls_.flags;
    if (on)
        controls_.SetStampedFlag(Brisk::GetTickMs());
    else
        controls_.flags = static_cast<uint8_t>(controls_.flags & ~ShipControls::kEnterMode);
    if (controls_.flags != before)
        SendControlState();
    if (!switchedOn)
        return;
    view_.Effects().PlaySound(kEnterModeSound, kEnterModeVolume);
    // The editor's and the observer's ship never holds Enter Mode: it enters what it
    // touches in one move, and the switch goes off again.
    if (view_.Modes().IsEditorOrObserver() && world_.PlayerShip() != nullptr) {
        world_.PlayerShip()->Move();
        SetEnterMode(false);
    }
}

bool PlayerFlight::IsEnterModeOn() const
{
    if (condition_.IsDueling() || enterBlocked_)
        return false;
    return controls_.Has(ShipControls::kEnterMode);
}

bool PlayerFlight::IsActivePlayer() const
{
    if (view_.Place().IsDockedScreenUp())
        return false;
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    return observer == nullptr || !observer->ShowsSpectatorView();
}

uint8_t PlayerFlight::GetSentControlBits() const
{
    uint8_t bits = static_cast<uint8_t>(controls_.flags &
                                        (ShipControls::kThrust | ShipControls::kReverse | ShipControls::kTurbo |
                                         ShipControls::kTurnRight | ShipControls::kTurnLeft));
    if (IsWarpEngagedState(view_.Step().GetTravelState()))
        bits |= BitOf(ControlBit::WarpEngaged);
    if (IsEnterModeOn())
        bits |= ShipControls::kEnterMode;
    return bits;
}

uint8_t PlayerFlight::GetShipStateBits() const
{
    if (world_.PlayerShip() == nullptr)
        return 0;
    // A beam or a cloak running in a hardware slot, so the heartbeat carries what is
    // held; while the engine runs the first slot's bit carries the boost instead.
    constexpr uint8_t kSlotBits[3] = {0x20, 0x10, 0x08};
    uint8_t bits = 0;
    for (int slot = 0; slot < 3; ++slot)
        if (SlotActivity(slot) != 0)
            bits |= kSlotBits[slot];
    if (IsEnterModeOn())
        bits |= BitOf(ShipStateBit::EnterMode);
    if (const auto* ship = dynamic_cast<const GPlayerShip*>(world_.PlayerShip()); ship != nullptr && ship->IsEngineOn())
        bits = static_cast<uint8_t>((bits & ~kSlotBits[0]) | (ship->IsBoostOn() ? kSlotBits[0] : 0));
    return bits;
}

void PlayerFlight::SampleControls(const ControlSnapshot& input)
{
    if (FillControls(input))
        SendControlsIfChanged();
}

bool PlayerFlight::FillControls(const ControlSnapshot& input)
{
    controls_.Clear();
    if (input.keyboardTaken || input.screenInputFocused)
        return false;
    auto held = [&input](int32_t action) { return input.IsHeld(action); };
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    const bool fewWeapons = record == nullptr || record->CountWeapons() < 2;

    struct Binding {
        int32_t action;
        uint8_t flag;
        bool steering;
    };
    static constexpr Binding kBindings[] = {
        {kActionThrust, ShipControls::kThrust, true},       {kActionReverse, ShipControls::kReverse, true},
        {kActionTurbo, ShipControls::kTurbo, false},        {kActionTurnLeft, ShipControls::kTurnLeft, true},
        {kActionTurnRight, ShipControls::kTurnRight, true},
    };
    bool steered = false;
    for (const Binding& binding : kBindings) {
        if (held(binding.action)) {
            controls_.flags |= binding.flag;
            steered = steered || binding.steering;
        }
    }
    if (held(kActionSlot1))
        controls_.use1 = 1;
    if (held(kActionSlot2))
        controls_.use2 = 1;
    if (held(kActionSlot3))
        (fewWeapons ? controls_.use1 : controls_.use3) = 1;

    // An editor or observer scrolls the view by holding the pointer at an edge; the
    // observer step reads the flags as movement right, down, left and up.
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client != nullptr && client->IsEditorOrObserver() && input.pointerInWindow) {
        const int32_t x = input.pointerX, y = input.pointerY;
        if (x >= view_.ViewRect().Width() - 4)
            controls_.flags |= ShipControls::kTurnRight;
        if (y >= view_.ViewRect().Height() - 3)
            controls_.flags |= ShipControls::kReverse;
        if (x < 4)
            controls_.flags |= ShipControls::kTurnLeft;
        if (y >= 0 && y <= 2)
            controls_.flags |= ShipControls::kThrust;
    }

    if (ShipAutopilot* autopilot = Brisk::ServiceSlot<ShipAutopilot>::Get(); autopilot && autopilot->IsEngaged()) {
        if (steered)
            autopilot->Reset();
        return false;
    }
    return true;
}

void PlayerFlight::BlockEnter(int64_t now)
{
    enterBlocked_ = true;
    enterBlockedTime_ = now;
}

bool PlayerFlight::LiftEnterBlock(int64_t now)
{
    if (!enterBlocked_ || now - enterBlockedTime_ <= kEnterBlockSeconds)
        return false;
    enterBlocked_ = false;
    return true;
}

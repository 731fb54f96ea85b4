// The session's fixed step: every timer of the session is an accumulator counted
// here, never a system timer, and most of the work waits while the game connection
// is down so that the world stands still until it is back.
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotCourses.h"

#include "client/StarFieldBackground.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "protocol/messages/ChatLines.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ChatDisplay.h"
#include "space/ArenaClient.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/ArenaHud.h"
#include "space/ShipAutopilot.h"
#include "space/ships/GPlayerShip.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"
#include "space/terrain/TerrainTileCache.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kHoverRefresh = 0.1;
// The client report's kind for the ship and machine report.
constexpr uint32_t kShipReportKind = 1;
// The catalogue's line for a ship made after a long time without one.
constexpr int kNoShipEntry = 87;
constexpr int kNewShipEntry = 88;

}  // namespace

// The order matters: the HUD tick, terrain tiles, hover and StepWhileDisconnected run in any
// state, while everything after the connection check stands still when the link is down. Beyond it
// the controls are filled before the flight step, and the world moves before the star field and
// the spectator's ship follow it.
void ArenaView::FixedStep(double dt)
{
    const int64_t now = Brisk::GetUnixTime();
    // A long stall is cut to kLongestStep, so no accumulator or movement below sees the full gap.
    dt = std::min(dt, kLongestStep);
    stepSeconds_ = dt;

    hudTickAccumulator_ += dt;
    if (hudTickAccumulator_ > kHudTick) {
        hudDrawList_->Update(kHudTick);
        // Subtracting the tick instead of zeroing keeps the remainder, so the HUD's average rate
        // does not drift with the step length.
        hudTickAccumulator_ -= kHudTick;
    }
    if (collaborators_.terrainTiles != nullptr)
        collaborators_.terrainTiles->Tick(float(dt));
    RefreshHover(dt);

    // Must come before the connection check, because the connection prompt's timer counts only
    // while the game is disconnected.
    StepWhileDisconnected(dt, now);
    if (!IsGameConnected())
        return;

    condition_->StepDamageReports(dt);

    timeSyncTimer_ += dt;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    const bool early = client != nullptr && client->SecondsSinceGalaxyLogin() < kEarlyTimeSyncPeriod;
    if (timeSyncTimer_ > (early ? kEarlyTimeSync : kTimeSync)) {
        if (ArenaClient* sender = Brisk::ServiceSlot<ArenaClient>::Get())
            sender->SendTimeSync();
        else
            NoteNotHandled("SendTimeSync");
        // Reset even when no client took the call, so the note appears once per interval and not
        // on each step.
        timeSyncTimer_ = 0.0;
    }

    drawGateTimer_ += dt;
    if (drawGateTimer_ > kDrawGateInterval) {
        drawGateTimer_ = 0.0;
        // Drawing that was switched off comes back at the latest when this gate next fires;
        // IsDrawBlocked reads the flag.
        timers_->worldDrawEnabled = true;
    }

    shipReportTimer_ += dt;
    if (shipReportTimer_ > 3.0) {
        shipReportTimer_ = 0.0;
        SendShipReport();
    }

    condition_->RegenerateEnergy(dt);

    // Taken before anything below can move or replace the ship, since ScrollStarField needs the
    // distance covered over the whole step.
    const Brisk::Vector2 before = world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetDisplayPosition() : Brisk::Vector2(0.0f, 0.0f);
    StepLocationRetry(dt);
    StepShipless(dt);

    condition_->StepDuel(dt);
    if (terrainEffectTimer_ > 0.0f)
        terrainEffectTimer_ -= float(dt);

    // Works from the last snapshot TakeInput kept, so a step without fresh input repeats the
    // previous controls.
    flight_->FillControls(lastInput_);
    StepFlightControls(dt);

    // The docked screen wins over editor or observer mode: while it is up, neither flight step
    // runs.
    if (place_.IsDockedScreenUp()) {
        flight_->StopEngineSound();
    } else if (IsEditorOrObserver()) {
        if (ShipAutopilot* autopilot = Brisk::ServiceSlot<ShipAutopilot>::Get())
            autopilot->Reset();
        flight_->ObserverStep(dt);
    } else {
        flight_->InSpaceStep(dt);
    }

    world_.Step(dt);
    ScrollStarField(before);

    StepTips(dt);

    FollowSpectatedObject();
    if (radarRevertPending_) {
        radarRevertTime_ -= dt;
        // The small threshold absorbs rounding left by the repeated subtraction: a remainder of
        // 1e-9 counts as elapsed instead of costing one more step.
        if (radarRevertTime_ < 1e-7) {
            radarRevertPending_ = false;
            // The session's own mode is restored even if no HUD answers on the next line.
            radarPanelMode_ = radarRevertMode_;
            if (ArenaHud* hud = Hud("radar panel revert"))
                hud->SetRadarMode(radarRevertMode_);
        }
    }
}

// Keeps the snapshot for the steps that follow and hands it to the flight at once, so input may
// arrive at a different rate than FixedStep runs.
void ArenaView::TakeInput(const ControlSnapshot& input)
{
    lastInput_ = input;
    flight_->TakeSample(input);
}

void ArenaView::StepWhileDisconnected(double dt, int64_t now)
{
    // The alert ends by Unix time rather than by summed steps, and does so whether or not the game
    // is connected.
    if (commAlert_ && now - commAlertTime_ > kCommAlertSeconds)
        SetCommAlert(false);
    if (!IsGameConnected()) {
        timers_->connectionLostTimer += dt;
        if (timers_->connectionLostTimer > kConnectionPromptInterval) {
            timers_->connectionLostTimer = 0.0;
            ShowConnectionLost();
        }
    }
    // LiftEnterBlock stands first so that it is called on disconnected steps too; swapping the
    // operands would skip it there.
    if (flight_->LiftEnterBlock(now) && IsGameConnected())
        SendLocationRequest(-1, -1, 1);
}

void ArenaView::SetCommAlert(bool on)
{
    // Must be worked out before commAlert_ is overwritten. A second alert while one is on renews
    // its time but plays no sound.
    const bool switchedOn = on && !commAlert_;
    commAlert_ = on;
    if (on)
        commAlertTime_ = Brisk::GetUnixTime();
    // The quick buttons' Comm button blinks while the alert is on (it reads the alert
    // each tick); the alert's sound marks its start.
    if (switchedOn)
        PlayEffectSound(kCommAlertSound, kCommAlertVolume);
}

// Marks the request as pending, which makes StepLocationRetry repeat it at each interval until the
// flag is cleared.
void ArenaView::SendLocationRequest(int32_t systemId, int32_t secondId, uint8_t flag)
{
    timers_->locationRequestPending = true;
    SessionRequests::SendLeaveLocation(7, uint32_t(systemId), uint32_t(secondId), flag);
}

void ArenaView::StepLocationRetry(double dt)
{
    if (!timers_->locationRequestPending) {
        // With nothing pending the timer is held at zero, so a new request gets a full interval
        // before its first repeat.
        timers_->locationRetryTimer = 0.0;
        return;
    }
    timers_->locationRetryTimer += dt;
    if (timers_->locationRetryTimer > kLocationRetryInterval) {
        timers_->locationRetryTimer = 0.0;
        // The flag is 1 only when the shown system has its planets loaded. With no shown system
        // the retry carries system -1 and flag 0.
        const bool known = place_.ShownStarSystem() != nullptr && place_.ShownStarSystem()->ArePlanetsLoaded();
        SendLocationRequest(place_.ShownStarSystem() != nullptr ? place_.GetStarSystemId() : -1, -1, known ? 1 : 0);
    }
}

void ArenaView::StepShipless(double dt)
{
    if (!IsShipless()) {
        // Only unbroken time without a ship counts; a single step with one starts the wait over.
        timers_->shiplessTimer = 0.0;
        return;
    }
    timers_->shiplessTimer += dt;
    // The shown flag keeps the notice from repeating on each later step, as the timer stays above
    // the threshold until recovery.
    if (timers_->shiplessTimer > kShiplessNotice && !timers_->shiplessNoticeShown) {
        timers_->shiplessNoticeShown = true;
        ChatLines::AddEntry(kNoShipEntry, {}, "StepShipless");
        SessionRequests::SendViewEventsRequest(uint32_t(-2));
    }
    if (timers_->shiplessTimer > kShiplessRecovery) {
        timers_->shiplessTimer = 0.0;
        RecoverPlayerShip();
    }
}

void ArenaView::StepTips(double dt)
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr || !client->IsNewPlayer())
        return;
    tipTimer_ += dt;
    if (tipTimer_ <= kTipInterval)
        return;
    tipTimer_ = 0.0;
    // Without a chat bar the tip waits for the next turn, not lost from the series.
    if (Brisk::ServiceSlot<ChatDisplay>::Get() == nullptr)
        return;
    // Guards the table entry computed below against a stored index outside 0 to kTipCount - 1.
    int32_t tip = std::clamp(timers_->tipIndex, 0, kTipCount - 1);
    // From tip 6 on, a one-in-ten draw restarts the series: tip 0 is shown and the stored index
    // becomes 1.
    if (tip > 5 && Brisk::RandomOneIn(10))
        tip = 0;
    ChatLines::AddEntry(kFirstTipEntry + tip, {}, "StepTips");
    timers_->tipIndex = tip + 1;
    // The index has already moved on, so this matches just after the tip numbered kSystemRadarTip
    // - 1 was shown.
    if (timers_->tipIndex == kSystemRadarTip && !place_.IsDockedScreenUp()) {
        if (ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get()) {
            radarPanelMode_ = 0;
            hud->SetRadarMode(0);
        }
    }
    // Wraps after the last tip: showing kTipCount - 1 stores kTipCount, which becomes 0.
    if (timers_->tipIndex >= kTipCount)
        timers_->tipIndex = 0;
}

void ArenaView::RecoverPlayerShip()
{
    auto* ship = new GPlayerShip();
    world_.SetPlayerShip(ship);
    const ClientShip* record = ShipRecord();
    if (record != nullptr)
        ship->SetHullType(record->GetModel());
    ship->SetCastsShadow(true);
    ship->SetHealth(record != nullptr ? record->GetShields() : 0.0f);
    ship->SetZ(kPlayerShipDepth, false);
    // Places the ship in the middle of the current view; without a camera it stays at its initial
    // position.
    if (camera_)
        ship->SetPosition(camera_->GetCenterX(), camera_->GetCenterY());
    // An id of 0 means none is known, and the ship then keeps the one it was made with.
    if (world_.PlayerShipId() != 0)
        ship->SetId(world_.PlayerShipId());
    ship->SetSession(&objectRoles_);
    ship->SetClipRect(ViewRect());
    world_.AddObject(ship);
    ChatLines::AddEntry(kNewShipEntry, {}, "RecoverPlayerShip");
}

void ArenaView::RefreshHover(double dt)
{
    hoverTimer_ += dt;
    if (hoverTimer_ <= kHoverRefresh)
        return;
    hoverTimer_ = 0.0;
    const ControlSnapshot& input = lastInput_;
    // Only where the last move reached the session: a window the pointer moved onto
    // since took the move, and the hover is not the session's there.
    if (!input.pointerInWindow || !input_.moveSeen || input.pointerX != input_.moveX || input.pointerY != input_.moveY)
        return;
    if (!screenRect_.Contains(input.pointerX, input.pointerY) || input_.leftPressed)
        return;
    // Replays the last move at an unchanged position, so the hover keeps up with objects that
    // drift under a resting pointer.
    OnMouseMove(input.pointerX, input.pointerY);
}

void ArenaView::SendShipReport()
{
    const ClientShip* record = ShipRecord();
    // The caller has already reset its timer, so a report skipped here waits another three
    // seconds.
    if (record == nullptr || !IsGameConnected())
        return;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    const bool spectating = observer != nullptr && observer->ShowsSpectatorView();
    // What the server's integrity checks compare with their own record of the ship:
    // the hull, its handling as this client computes it, its modules and whether the
    // player only watches. No machine identifier leaves the client.
    char text[160];
    // The modules figure is the occupied slots: 8 slots with 3 free report 5. Text beyond 159
    // characters would be cut, not overrun the buffer.
    std::snprintf(text, sizeof text, "hull=%d thrust=%.2f turn=%.2f speed=%.2f modules=%d spectate=%d editor=%d",
                  record->GetModel(), double(record->GetThrustPower(false)), double(record->GetTurnSpeed()),
                  double(record->GetMaxSpeed()), record->GetMaxModules() - record->GetFreeModuleSlots(),
                  spectating ? 1 : 0, client != nullptr && client->IsEditorOrObserver() ? 1 : 0);
    SessionRequests::SendClientReport(kShipReportKind, text);
}

void ArenaView::StepFlightControls(double dt)
{
    courses_->StepAutopilot(dt);
    flight_->StepControlEffects(dt);
}

void ArenaView::ScrollStarField(const Brisk::Vector2& before)
{
    if (world_.PlayerShip() == nullptr || !camera_)
        return;
    const Brisk::Vector2 after = world_.PlayerShip()->GetDisplayPosition();
    // The shift runs against the ship: moving from x 100 to 104 gives -4, or -2 in warp. Both
    // fields are updated even when the field itself is not scrolled, on a surface or while docked.
    shipShiftX_ = double(before.x) - double(after.x);
    shipShiftY_ = double(before.y) - double(after.y);
    if (place_.IsInWarp()) {
        shipShiftX_ *= 0.5;
        shipShiftY_ *= 0.5;
    }
    if (!place_.HasSurfaceLocation() && !place_.IsDockedScreenUp())
        starField_->Scroll(float(shipShiftX_), float(shipShiftY_), after.x, after.y);
}

void ArenaView::FollowSpectatedObject()
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr || world_.PlayerShip() == nullptr)
        return;
    const int32_t id = client->SpectatedObjectId();
    if (id <= 0)
        return;
    GObj* spectated = world_.FindObjectById(id, true, false);
    // If the watched object is missing, inactive, removed or the player's own ship, the ship keeps
    // its present position.
    if (spectated != nullptr && spectated != world_.PlayerShip() && spectated->IsActive() && !spectated->State().removed)
        world_.PlayerShip()->SetPosition(spectated->GetX(), spectated->GetY());
}

bool ArenaView::IsDrawBlocked() const
{
    return IsShipless() || !timers_->worldDrawEnabled;
}

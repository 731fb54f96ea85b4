// The session's fixed step: most of the work waits while the game connection is down
// so that the world stands still until it is back.
#include "space/session/SessionStep.h"
#include "space/arena/ViewCamera.h"

#include "client/StarFieldBackground.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/SoundEffects.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "protocol/messages/ChatLines.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/ChatDisplay.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/PlayerShipRecord.h"
#include "space/SessionTimers.h"
#include "space/ShipAutopilot.h"
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"
#include "space/effects/EffectSpawner.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"
#include "space/session/SessionModes.h"
#include "space/ships/AutopilotCourses.h"
#include "space/ships/GPlayerShip.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include <algorithm>
#include <cstdio>

namespace {

// The client report's kind for the ship and machine report.
constexpr uint32_t kShipReportKind = 1;
// The catalogue's line for a ship made after a long time without one.
constexpr int kNoShipEntry = 87;
// RecoverPlayerShip posts this entry once the replacement ship is in the world; the entry above
// goes out earlier, after 10 s without a ship.
constexpr int kNewShipEntry = 88;

}  // namespace

SessionStep::SessionStep(ArenaView& view, SpaceWorld& world, WorldPlace& place, SessionTimers& timers, const Links& links)
    : view_(view)
    , world_(world)
    , place_(place)
    , timers_(timers)
    , links_(links)
{
}

ArenaHud* SessionStep::Hud(const char* call) const
{
    ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get();
    if (hud == nullptr)
        view_.NoteNotHandled(call);
    return hud;
}

// Runs the parts in a fixed order: input and autopilot settle the controls, the flight uses them,
// the world moves its objects, and only then does the star field scroll by the distance covered.
// Whatever stands above the connection check also runs while disconnected.
void SessionStep::FixedStep(double dt)
{
    const int64_t now = Brisk::GetUnixTime();
    // A longer step is cut, not split: 1 s counts as 0.25 s. The accumulators below therefore fall
    // behind real time after a slow frame, while `now` stays on the wall clock.
    dt = std::min(dt, kLongestStep);
    stepSeconds_ = dt;

    hudTickAccumulator_ += dt;
    // The list gets at most one tick of 0.05 s per step and the rest is carried over. With steps
    // of 0.03 s the sum reaches 0.06 on the second, one tick runs and 0.01 remains.
    if (hudTickAccumulator_ > kHudTick) {
        view_.GetHudDrawList().Update(kHudTick);
        hudTickAccumulator_ -= kHudTick;
    }
    if (links_.terrainTiles != nullptr)
        links_.terrainTiles->Tick(float(dt));
    view_.Input().RefreshHover(dt);

    // Has to precede the connection check, since it counts the time without a connection.
    StepWhileDisconnected(dt, now);
    if (!IsGameConnected())
        return;

    PlayerCondition& condition = view_.Condition();
    PlayerFlight& flight = view_.Flight();
    condition.StepDamageReports(dt);

    timeSyncTimer_ += dt;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    // For the first 25 s after the galaxy login the time is synced every 2 s, later every 18.3 s.
    // Without a client the slow period applies.
    const bool early = client != nullptr && client->SecondsSinceGalaxyLogin() < kEarlyTimeSyncPeriod;
    if (timeSyncTimer_ > (early ? kEarlyTimeSync : kTimeSync)) {
        if (ArenaClient* sender = Brisk::ServiceSlot<ArenaClient>::Get())
            sender->SendTimeSync();
        else
            view_.NoteNotHandled("SendTimeSync");
        timeSyncTimer_ = 0.0;
    }

    drawGateTimer_ += dt;
    if (drawGateTimer_ > kDrawGateInterval) {
        drawGateTimer_ = 0.0;
        // This timer runs freely and is not restarted when the gate closes, so a closed gate opens
        // again after at most about 5 s of connected steps.
        timers_.worldDrawEnabled = true;
    }

    shipReportTimer_ += dt;
    if (shipReportTimer_ > 3.0) {
        shipReportTimer_ = 0.0;
        SendShipReport();
    }

    condition.RegenerateEnergy(dt);

    // Read before anything in this step can move the ship, because ScrollStarField needs the
    // distance between this position and the one after the world's step.
    const Brisk::Vector2 before = world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetDisplayPosition() : Brisk::Vector2(0.0f, 0.0f);
    StepLocationRetry(dt);
    StepShipless(dt);

    condition.StepDuel(dt);
    if (terrainEffectTimer_ > 0.0f)
        terrainEffectTimer_ -= float(dt);

    flight.FillControls(lastInput_);
    StepFlightControls(dt);

    if (place_.IsDockedScreenUp()) {
        flight.StopEngineSound();
    } else if (view_.Modes().IsEditorOrObserver()) {
        // Reset in every observer step, so a course set earlier cannot go on steering.
        if (ShipAutopilot* autopilot = Brisk::ServiceSlot<ShipAutopilot>::Get())
            autopilot->Reset();
        flight.ObserverStep(dt);
    } else {
        flight.InSpaceStep(dt);
    }

    world_.Step(dt);
    ScrollStarField(before);

    StepTips(dt);

    // Comes after the scroll, so the jump onto the followed object is not counted in this step's
    // star-field shift.
    FollowSpectatedObject();
    view_.Modes().StepRadarRevert(dt);
}

void SessionStep::TakeInput(const ControlSnapshot& input)
{
    lastInput_ = input;
    view_.Flight().TakeSample(input);
}

void SessionStep::StepWhileDisconnected(double dt, int64_t now)
{
    // Checked with or without a connection. The clock is compared in whole seconds and must exceed
    // 20, so the alert ends at a difference of 21.
    if (commAlert_ && now - commAlertTime_ > kCommAlertSeconds)
        SetCommAlert(false);
    if (!IsGameConnected()) {
        timers_.connectionLostTimer += dt;
        // Restarting the timer repeats the prompt each further minute offline. ShowConnectionLost
        // ignores the call while its dialog is open, so a new one appears only after the old one
        // closed.
        if (timers_.connectionLostTimer > kConnectionPromptInterval) {
            timers_.connectionLostTimer = 0.0;
            ShowConnectionLost();
        }
    }
    // LiftEnterBlock stands first so that it is called even while disconnected; only the request
    // depends on the connection.
    if (view_.Flight().LiftEnterBlock(now) && IsGameConnected())
        SendLocationRequest(-1, -1, 1);
}

void SessionStep::SetCommAlert(bool on)
{
    // Taken before the flag is overwritten. Switching on an alert that is already on restarts its
    // 20 s without playing the sound again.
    const bool switchedOn = on && !commAlert_;
    commAlert_ = on;
    if (on)
        commAlertTime_ = Brisk::GetUnixTime();
    // The quick buttons' Comm button blinks while the alert is on (it reads the alert
    // each tick); the alert's sound marks its start.
    if (switchedOn)
        view_.Effects().PlayEffectSound(kCommAlertSound, kCommAlertVolume);
}

void SessionStep::SendLocationRequest(int32_t systemId, int32_t secondId, uint8_t flag)
{
    // Marks the request as open, which makes StepLocationRetry repeat it every 8 s for as long as
    // the flag stays set.
    timers_.locationRequestPending = true;
    SessionRequests::SendLeaveLocation(7, uint32_t(systemId), uint32_t(secondId), flag);
}

void SessionStep::StepLocationRetry(double dt)
{
    if (!timers_.locationRequestPending) {
        // Held at zero while nothing is pending, so that the next request gets its full 8 s before
        // the first retry.
        timers_.locationRetryTimer = 0.0;
        return;
    }
    timers_.locationRetryTimer += dt;
    if (timers_.locationRetryTimer > kLocationRetryInterval) {
        timers_.locationRetryTimer = 0.0;
        // The flag sent is 1 only when a system is shown and its planets are loaded; with no
        // system shown the id goes out as -1.
        const bool known = place_.ShownStarSystem() != nullptr && place_.ShownStarSystem()->ArePlanetsLoaded();
        SendLocationRequest(place_.ShownStarSystem() != nullptr ? place_.GetStarSystemId() : -1, -1, known ? 1 : 0);
    }
}

bool SessionStep::IsShipless() const
{
    // A missing ship is normal behind a docked screen, so it neither starts the recovery count nor
    // blocks drawing there.
    return world_.PlayerShip() == nullptr && !place_.IsDockedScreenUp();
}

void SessionStep::StepShipless(double dt)
{
    if (!IsShipless()) {
        timers_.shiplessTimer = 0.0;
        return;
    }
    timers_.shiplessTimer += dt;
    // The timer stays above 10 s until the recovery at 60 s, so the flag is what keeps the notice
    // from being posted in each step between.
    if (timers_.shiplessTimer > kShiplessNotice && !timers_.shiplessNoticeShown) {
        timers_.shiplessNoticeShown = true;
        ChatLines::AddEntry(kNoShipEntry, {}, "StepShipless");
        SessionRequests::SendViewEventsRequest(uint32_t(-2));
    }
    if (timers_.shiplessTimer > kShiplessRecovery) {
        timers_.shiplessTimer = 0.0;
        RecoverPlayerShip();
    }
}

void SessionStep::StepTips(double dt)
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr || !client->IsNewPlayer())
        return;
    tipTimer_ += dt;
    // The timer starts at -180 and must pass 90, so the first tip needs 270 s. Only connected
    // steps of a new player count towards it.
    if (tipTimer_ <= kTipInterval)
        return;
    tipTimer_ = 0.0;
    // Without a chat bar the tip waits for the next turn, not lost from the series.
    if (Brisk::ServiceSlot<ChatDisplay>::Get() == nullptr)
        return;
    // The index lives in the shared timers, so it is forced into 0..19 before it selects a
    // catalogue entry.
    int32_t tip = std::clamp(timers_.tipIndex, 0, kTipCount - 1);
    // Once the first six tips are through, a turn has a one in ten chance of starting the series
    // over; tip 0 is then shown and tip 1 follows.
    if (tip > 5 && Brisk::RandomOneIn(10))
        tip = 0;
    ChatLines::AddEntry(kFirstTipEntry + tip, {}, "StepTips");
    timers_.tipIndex = tip + 1;
    // The index already points past the tip just posted: tip 17, entry 106, makes it 18 and brings
    // up the system radar.
    if (timers_.tipIndex == kSystemRadarTip && !place_.IsDockedScreenUp()) {
        if (ArenaHud* hud = Brisk::ServiceSlot<ArenaHud>::Get()) {
            // SetRadarPanel only stores the mode, so the HUD has to be told separately.
            view_.Modes().SetRadarPanel(0);
            hud->SetRadarMode(0);
        }
    }
    if (timers_.tipIndex >= kTipCount)
        timers_.tipIndex = 0;
}

void SessionStep::RecoverPlayerShip()
{
    auto* ship = new GPlayerShip();
    world_.SetPlayerShip(ship);
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    // Without a record the ship keeps the hull type it was constructed with and starts with zero
    // health.
    if (record != nullptr)
        ship->SetHullType(record->GetModel());
    ship->SetCastsShadow(true);
    ship->SetHealth(record != nullptr ? record->GetShields() : 0.0f);
    ship->SetZ(kPlayerShipDepth, false);
    if (const GCamera* camera = view_.Camera().GetCamera())
        ship->SetPosition(camera->GetCenterX(), camera->GetCenterY());
    if (world_.PlayerShipId() != 0)
        ship->SetId(world_.PlayerShipId());
    ship->SetSession(view_.GetObjectRoles());
    ship->SetClipRect(view_.ViewRect());
    // Added last, when hull, position, id, roles and clip rectangle are set, so the world never
    // holds a half-prepared ship.
    world_.AddObject(ship);
    ChatLines::AddEntry(kNewShipEntry, {}, "RecoverPlayerShip");
}

void SessionStep::SendShipReport()
{
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    if (record == nullptr || !IsGameConnected())
        return;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    const bool spectating = observer != nullptr && observer->ShowsSpectatorView();
    // What the server's integrity checks compare with their own record of the ship:
    // the hull, its handling as this client computes it, its modules and whether the
    // player only watches. No machine identifier leaves the client.
    char text[160];
    // The module count is the slots in use: 8 slots with 3 free gives 5. The call cuts the text to
    // the buffer's size and always terminates it.
    std::snprintf(text, sizeof text, "hull=%d thrust=%.2f turn=%.2f speed=%.2f modules=%d spectate=%d editor=%d",
                  record->GetModel(), double(record->GetThrustPower(false)), double(record->GetTurnSpeed()),
                  double(record->GetMaxSpeed()), record->GetMaxModules() - record->GetFreeModuleSlots(),
                  spectating ? 1 : 0, client != nullptr && client->IsEditorOrObserver() ? 1 : 0);
    SessionRequests::SendClientReport(kShipReportKind, text);
}

void SessionStep::StepFlightControls(double dt)
{
    view_.Courses().StepAutopilot(dt);
    view_.Flight().StepControlEffects(dt);
}

void SessionStep::ScrollStarField(const Brisk::Vector2& before)
{
    if (world_.PlayerShip() == nullptr || view_.Camera().GetCamera() == nullptr)
        return;
    const Brisk::Vector2 after = world_.PlayerShip()->GetDisplayPosition();
    // Old minus new, so the stars move against the flight: going from x 100 to 130 shifts them by
    // -30, or by -15 in warp.
    double shiftX = double(before.x) - double(after.x);
    double shiftY = double(before.y) - double(after.y);
    if (place_.IsInWarp()) {
        shiftX *= 0.5;
        shiftY *= 0.5;
    }
    if (!place_.HasSurfaceLocation() && !place_.IsDockedScreenUp())
        view_.GetStarField().Scroll(float(shiftX), float(shiftY), after.x, after.y);
}

void SessionStep::FollowSpectatedObject()
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr || world_.PlayerShip() == nullptr)
        return;
    const int32_t id = client->SpectatedObjectId();
    if (id <= 0)
        return;
    GObj* spectated = world_.FindObjectById(id, true, false);
    // If the followed object is missing, inactive, removed or the player's own ship, the ship
    // simply stays where it was last put.
    if (spectated != nullptr && spectated != world_.PlayerShip() && spectated->IsActive() && !spectated->State().removed)
        world_.PlayerShip()->SetPosition(spectated->GetX(), spectated->GetY());
}

bool SessionStep::IsDrawBlocked() const
{
    // Blocks at once when the ship is missing, without waiting for the 10 s notice; otherwise it
    // depends on the gate that FixedStep opens.
    return IsShipless() || !timers_.worldDrawEnabled;
}

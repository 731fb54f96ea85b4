// The session's fixed step: every timer of the session is an accumulator counted
// here, never a system timer, and most of the work waits while the game connection
// is down so that the world stands still until it is back.
#include "space/arena/ArenaView.h"

#include "client/StarFieldBackground.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "protocol/requests/SessionRequests.h"
#include "space/ArenaClient.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/ShipAutopilot.h"
#include "space/terrain/TerrainTileCache.h"

#include <algorithm>

void ArenaView::FixedStep(double dt)
{
    const int64_t now = Brisk::GetUnixTime();
    dt = std::min(dt, kLongestStep);
    stepSeconds_ = dt;

    hudTickAccumulator_ += dt;
    if (hudTickAccumulator_ > kHudTick) {
        hudDrawList_->Update(kHudTick);
        hudTickAccumulator_ -= kHudTick;
    }
    if (collaborators_.terrainTiles != nullptr)
        collaborators_.terrainTiles->Tick(float(dt));
    // The hover refresh comes with the session's input.
    NoteNotHandled("HoverRefresh");

    StepWhileDisconnected(dt, now);
    if (!IsGameConnected())
        return;

    damageFlushTimer_ += dt;
    if (damageFlushTimer_ > kDamageFlushInterval) {
        damageFlushTimer_ = 0.0;
        FlushDamage();
    }

    timeSyncTimer_ += dt;
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    const bool early = client != nullptr && client->SecondsSinceGalaxyLogin() < kEarlyTimeSyncPeriod;
    if (timeSyncTimer_ > (early ? kEarlyTimeSync : kTimeSync)) {
        if (ArenaClient* sender = Brisk::ServiceSlot<ArenaClient>::Get())
            sender->SendTimeSync();
        else
            NoteNotHandled("SendTimeSync");
        timeSyncTimer_ = 0.0;
    }

    drawGateTimer_ += dt;
    if (drawGateTimer_ > kDrawGateInterval) {
        drawGateTimer_ = 0.0;
        timers_->worldDrawEnabled = true;
    }

    shipReportTimer_ += dt;
    if (shipReportTimer_ > 3.0) {
        shipReportTimer_ = 0.0;
        // The integrity report's content belongs to the server's checks, which this
        // client does not take part in yet.
        NoteNotHandled("SendShipReport");
    }

    RegenerateEnergy(dt);

    const Brisk::Vector2 before = playerShip_ != nullptr ? playerShip_->GetDisplayPosition() : Brisk::Vector2(0.0f, 0.0f);
    StepLocationRetry(dt);
    StepShipless(dt);

    if (IsDueling()) {
        duelClock_ -= dt;
        if (!IsDueling())
            EndDuel();
    }
    if (terrainEffectTimer_ > 0.0f)
        terrainEffectTimer_ -= float(dt);

    SampleControls(lastInput_);
    StepFlightControls(dt);

    if (dockedScreenUp_ != 0) {
        StopEngineSound();
    } else if (IsEditorOrObserver()) {
        if (ShipAutopilot* autopilot = Brisk::ServiceSlot<ShipAutopilot>::Get())
            autopilot->Reset();
        ObserverStep(dt);
    } else {
        InSpaceStep(dt);
    }

    objectDrawList_->Update(dt);
    ScrollStarField(before);

    // The tips go to the chat bar, which the heads-up display brings.
    NoteNotHandled("NewPlayerTips");

    FollowSpectatedObject();
    if (radarRevertPending_) {
        radarRevertTime_ -= dt;
        if (radarRevertTime_ < 1e-7) {
            radarRevertPending_ = false;
            radarPanelMode_ = radarRevertMode_;
        }
    }
    SendControlHeartbeat(dt);
    SendControlsIfChanged();
}

void ArenaView::StepWhileDisconnected(double dt, int64_t now)
{
    if (commAlert_ && now - commAlertTime_ > kCommAlertSeconds)
        SetCommAlert(false);
    if (!IsGameConnected()) {
        timers_->connectionLostTimer += dt;
        if (timers_->connectionLostTimer > kConnectionPromptInterval) {
            timers_->connectionLostTimer = 0.0;
            NoteNotHandled("ShowConnectionLost");
        }
    }
    if (enterBlocked_ && now - enterBlockedTime_ > kEnterBlockSeconds) {
        if (IsGameConnected())
            SendLocationRequest(-1, -1, 1);
        enterBlocked_ = false;
    }
}

void ArenaView::SetCommAlert(bool on)
{
    commAlert_ = on;
    if (on)
        commAlertTime_ = Brisk::GetUnixTime();
}

void ArenaView::BlockEnter()
{
    enterBlocked_ = true;
    enterBlockedTime_ = Brisk::GetUnixTime();
}

void ArenaView::FlushDamage()
{
    if (damageQueue_.empty())
        return;
    for (const auto& [sourceId, amount] : damageQueue_)
        SessionRequests::SendViewRequest(amount, uint32_t(sourceId), 0, 13);
    damageQueue_.clear();
}

void ArenaView::SendLocationRequest(int32_t systemId, int32_t secondId, uint8_t flag)
{
    timers_->locationRequestPending = true;
    SessionRequests::SendLeaveLocation(7, uint32_t(systemId), uint32_t(secondId), flag);
}

void ArenaView::StepLocationRetry(double dt)
{
    if (!timers_->locationRequestPending) {
        timers_->locationRetryTimer = 0.0;
        return;
    }
    timers_->locationRetryTimer += dt;
    if (timers_->locationRetryTimer > kLocationRetryInterval) {
        timers_->locationRetryTimer = 0.0;
        const bool known = starSystem_ != nullptr && starSystem_->ArePlanetsLoaded();
        SendLocationRequest(starSystem_ != nullptr ? starSystemId_ : -1, -1, known ? 1 : 0);
    }
}

void ArenaView::StepShipless(double dt)
{
    if (!IsShipless()) {
        timers_->shiplessTimer = 0.0;
        return;
    }
    timers_->shiplessTimer += dt;
    if (timers_->shiplessTimer > kShiplessNotice && !timers_->shiplessNoticeShown) {
        // The notice itself goes to the chat bar, which the heads-up display brings;
        // the events of the view are asked for again all the same.
        timers_->shiplessNoticeShown = true;
        SessionRequests::SendViewEventsRequest(uint32_t(-2));
    }
    if (timers_->shiplessTimer > kShiplessRecovery) {
        timers_->shiplessTimer = 0.0;
        NoteNotHandled("shipless recovery: a new player ship");
    }
}

void ArenaView::StepFlightControls(double dt)
{
    StepAutopilot(dt);
    ClientShip* record = ShipRecord();
    if (engineStopTime_ > 0.0f) {
        engineStopTime_ -= float(dt);
        controls_.flags = uint8_t(controls_.flags & ~(ShipControls::kThrust | ShipControls::kReverse));
        if (record != nullptr)
            record->SetModeLevel(3.0f);
    }
    if (forcedTurnTime_ > 0.0f) {
        forcedTurnTime_ -= float(dt);
        controls_.flags = uint8_t((controls_.flags | ShipControls::kTurnLeft) & ~ShipControls::kTurnRight);
    }
    if (!controls_.Has(ShipControls::kThrust) && !controls_.Has(ShipControls::kReverse))
        controls_.flags = uint8_t(controls_.flags & ~ShipControls::kTurbo);
    if (record != nullptr && record->GetModeLevel() < 3.0f)
        record->SetModeLevel(record->GetModeLevel() + float(dt));
}

void ArenaView::ScrollStarField(const Brisk::Vector2& before)
{
    if (playerShip_ == nullptr || !camera_)
        return;
    const Brisk::Vector2 after = playerShip_->GetDisplayPosition();
    shipShiftX_ = double(before.x) - double(after.x);
    shipShiftY_ = double(before.y) - double(after.y);
    if (IsInWarp()) {
        shipShiftX_ *= 0.5;
        shipShiftY_ *= 0.5;
    }
    if (onSurface_ == 0 && dockedScreenUp_ == 0)
        starField_->Scroll(float(shipShiftX_), float(shipShiftY_), after.x, after.y);
}

void ArenaView::FollowSpectatedObject()
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (client == nullptr || playerShip_ == nullptr)
        return;
    const int32_t id = client->SpectatedObjectId();
    if (id <= 0)
        return;
    GObj* spectated = FindObjectById(id, true, false);
    if (spectated != nullptr && spectated != playerShip_ && spectated->IsActive() && !spectated->IsRemoved())
        playerShip_->SetPosition(spectated->GetX(), spectated->GetY());
}

bool ArenaView::IsDrawBlocked() const
{
    return IsShipless() || !timers_->worldDrawEnabled;
}

#pragma once

#include "engine/core/Geometry.h"
#include "space/ControlSnapshot.h"

#include <cstdint>

class ArenaHud;
class ArenaView;
class SoundManager;
class SpaceWorld;
class TerrainTileCache;
class WorldPlace;
class Wnd;
struct SessionTimers;

// The session's fixed step and the state it carries from step to step: every timer
// of the session is an accumulator counted here, never a system timer. A step of at
// most 0.25 s ticks the heads-up list, ages the surface tiles and watches the
// connection; only while the owner reports the game connection up does it flush the
// damage reports, sync the time, open the draw gate, regenerate energy, retry the
// location request, recover a lost ship, count the duel, fly the controls, step the
// objects, scroll the star field and show the new player's tips, so that the world
// stands still until the connection is back. It keeps the travel state (the phases of
// warping and leaving ports) with its sounds and star-field streaks, the comm alert,
// and the reconnect prompt it opens after a minute without the connection.
//
// The session (ArenaView) owns it and makes it first, before the parts it steps; the
// back-reference to the session is for what stays there and the parts it owns: the
// heads-up list, the camera, the star field, the hover, the objects' roles, the
// player's condition and flight, the autopilot's courses and the session's modes.
// Without the client the time sync is noted as not handled and no tips show; without
// a chat bar a tip waits for the next turn; without the HUD a travel state's screen
// close is noted as not handled; without a sound manager the alert plays through the
// world model's sound slot and the travel states play nothing.
class SessionStep {
public:
    static constexpr double kLongestStep = 0.25;
    static constexpr double kHudTick = 0.05;
    static constexpr double kEarlyTimeSync = 2.0;
    static constexpr double kTimeSync = 18.3;
    static constexpr double kEarlyTimeSyncPeriod = 25.0;
    static constexpr double kDrawGateInterval = 5.0;
    static constexpr double kLocationRetryInterval = 8.0;
    static constexpr double kConnectionPromptInterval = 60.0;
    static constexpr int64_t kCommAlertSeconds = 20;
    static constexpr int32_t kCommAlertSound = 37;
    static constexpr int32_t kCommAlertVolume = 175;
    static constexpr double kShiplessNotice = 10.0;
    static constexpr double kShiplessRecovery = 60.0;
    // The new player's tips: catalogue entries 89 to 108, one every 90 s, the first
    // 270 s into the session; the eighteenth shows the system radar.
    static constexpr double kTipInterval = 90.0;
    static constexpr double kFirstTipDelay = -180.0;
    static constexpr int kFirstTipEntry = 89;
    static constexpr int32_t kTipCount = 20;
    static constexpr int32_t kSystemRadarTip = 18;
    // The player's ship draws over every other object.
    static constexpr int32_t kPlayerShipDepth = 1500;

    // What the owner's collaborators give the step; each may be null.
    struct Links {
        SoundManager* sound = nullptr;
        // The program's surface tiles, which the step ages.
        TerrainTileCache* terrainTiles = nullptr;
    };

    SessionStep(ArenaView& view, SpaceWorld& world, WorldPlace& place, SessionTimers& timers, const Links& links);
    SessionStep(const SessionStep&) = delete;
    SessionStep& operator=(const SessionStep&) = delete;

    // --- the step
    // One step of at most 0.25 s: the timers, the controls, the player's flight, the
    // objects and the star field's scroll. The control state it leaves is sent by the
    // flight's ReportControls once the frame's steps have run.
    void FixedStep(double dt);
    double GetStepSeconds() const { return stepSeconds_; }
    // The owner's sampling of each tick: kept for the fixed steps to sample again.
    // The send budget and the heartbeat run on the clock it carries (the owner's
    // time at each pass), not on the steps' simulated time, which a slow frame hands
    // over in one lump: so the reports leave spaced as the player's time passes and
    // never faster than the budget allows.
    void TakeInput(const ControlSnapshot& input);
    const ControlSnapshot& GetLastInput() const { return lastInput_; }
    // The owner tells the session whether its game connection is up before each
    // frame's steps; a session starts without one.
    void SetGameConnected(bool connected) { gameConnected_ = connected; }
    bool IsGameConnected() const { return gameConnected_; }
    const SessionTimers& GetTimers() const { return timers_; }
    SessionTimers& GetTimers() { return timers_; }
    // The comm alert: on for 20 s, its sound at its start.
    void SetCommAlert(bool on);
    bool IsCommAlertOn() const { return commAlert_; }
    // No player ship outside docked screens.
    bool IsShipless() const;
    // The client skips drawing the game view.
    bool IsDrawBlocked() const;
    // A spectator's camera rides on the object it follows again.
    void FollowSpectatedObject();
    // The notice handlers' timer of the terrain effect, counted down by the step.
    void SetTerrainEffectTimer(float seconds) { terrainEffectTimer_ = seconds; }
    float GetTerrainEffectTimer() const { return terrainEffectTimer_; }

    // --- travel (SessionStepTravel.cpp)
    // An interface screen's close that waited for the end of a transition; the
    // travel state closes it once the ship arrives.
    void DeferScreenClose(bool deferred);
    bool IsScreenCloseDeferred() const;
    // Ignored without a connected game connection or when nothing changes.
    void SetTravelState(int32_t state);
    int32_t GetTravelState() const { return travelState_; }
    // The travel state as the place shown reads it for its warp question.
    const int32_t& TravelStateRef() const { return travelState_; }
    bool IsInTransition() const;
    bool IsSettled() const;
    bool IsWarpEngaged() const { return (travelState_ >= 1 && travelState_ <= 3) || travelState_ == 5; }

    // --- the reconnect prompt (SessionStepConnectionLost.cpp)
    // The "Connection Lost" dialog in the HUD list, once: while it is open another
    // prompt changes nothing.
    void ShowConnectionLost();
    bool IsConnectionLostShown() const { return connectionLostWnd_ != nullptr; }

private:
    // The heads-up display installed now; null (with the call noted) without one.
    ArenaHud* Hud(const char* call) const;
    // The integrity report of the player's ship, every 3 s with a connection.
    void SendShipReport();
    // After 60 s without a player ship a new one is made where the camera looks.
    void RecoverPlayerShip();
    // The step's parts.
    void StepWhileDisconnected(double dt, int64_t now);
    void StepLocationRetry(double dt);
    void StepShipless(double dt);
    void StepTips(double dt);
    void StepFlightControls(double dt);
    void ScrollStarField(const Brisk::Vector2& before);
    void SendLocationRequest(int32_t systemId, int32_t secondId, uint8_t flag);

    ArenaView& view_;
    SpaceWorld& world_;
    WorldPlace& place_;
    SessionTimers& timers_;
    Links links_;
    ControlSnapshot lastInput_;
    int32_t travelState_ = 0;
    bool gameConnected_ = false;
    double stepSeconds_ = 0.0;
    double hudTickAccumulator_ = 0.0;
    bool commAlert_ = false;
    int64_t commAlertTime_ = 0;
    double timeSyncTimer_ = 0.0;
    double drawGateTimer_ = 0.0;
    double shipReportTimer_ = 0.0;
    double tipTimer_ = kFirstTipDelay;
    float terrainEffectTimer_ = 0.0f;
    Wnd* connectionLostWnd_ = nullptr;
};

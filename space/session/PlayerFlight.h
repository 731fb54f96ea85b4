#pragma once

#include "net/MovementReport.h"
#include "space/ControlSnapshot.h"
#include "space/ShipControls.h"
#include "space/StatusLineDisplay.h"
#include "space/weapons/PlayerTriggers.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ArenaView;
class PlayerCondition;
class SoundManager;
class SpaceWorld;
struct SessionTimers;

// The player's flight: the control record the held keys fill each step, the reports
// of it to the server under a send budget and a heartbeat, Enter Mode and the block
// that keeps it off after a destruction, the thrust and turning paid for with energy,
// the engine's looping sound, the three hardware slots with their cooldowns, auto-
// repeat and drain, the observer's free camera carrier, and the status line above the
// chat bar. It is the weapons' PlayerTriggers (the triggers are the control record's
// slot keys; the ball's holder), in the roles the session gives its objects.
//
// The session (ArenaView) owns it. The back-reference to the session is for what
// stays there: the view's rectangle, zoom and bounds, the editor or observer flag,
// the docked screen, the connection, the travel state, the weapon fire a slot starts
// or stops and the engine's puffs. Without the owner's outbox a report is logged as
// not handled and the budget is spent all the same; without the HUD's status line a
// message is logged as not handled; without a sound manager nothing plays.
class PlayerFlight final : public PlayerTriggers {
public:
    static constexpr double kSendCost = 1.0 / 12.0;
    static constexpr double kSendBudgetLimit = 2.0;
    static constexpr double kActiveHeartbeat = 0.25;
    static constexpr double kIdleHeartbeat = 2.0;
    static constexpr int64_t kEnterBlockSeconds = 5;
    // The switch sound of Enter Mode.
    static constexpr int32_t kEnterModeSound = 38;
    static constexpr int32_t kEnterModeVolume = 175;
    // Key actions of the key map that fly the ship.
    enum ControlAction : int32_t {
        kActionSlot1 = 0,
        kActionSlot2 = 1,
        kActionSlot3 = 2,
        kActionThrust = 3,
        kActionTurnLeft = 4,
        kActionTurnRight = 5,
        kActionReverse = 6,
        kActionTurbo = 7,
    };

    // What the session hands its flight; the outbox and the sound may be null.
    struct Links {
        // Where the control records go for the owner to send, oldest first.
        std::vector<MovementReport>* controlOutbox = nullptr;
        SoundManager* sound = nullptr;
    };

    PlayerFlight(ArenaView& view, SpaceWorld& world, PlayerCondition& condition, SessionTimers& timers, const Links& links);
    PlayerFlight(const PlayerFlight&) = delete;
    PlayerFlight& operator=(const PlayerFlight&) = delete;

    // --- the control state and its reports
    ShipControls& GetControls() { return controls_; }
    const ShipControls& GetLastSentControls() const { return lastSentControls_; }
    double GetSendBudget() const { return sendBudget_; }
    // The owner's sampled input: the send budget and the heartbeat run on the clock it
    // carries, then the control record is sampled from it.
    void TakeSample(const ControlSnapshot& input);
    // Refills the control record from the held keys (and, for an editor or observer,
    // from the pointer at the window's edges) and sends it when it changed, unless
    // the autopilot flies; a steering key takes the ship back from the autopilot.
    void SampleControls(const ControlSnapshot& input);
    // Fills the control record from the input; false when nothing may be sent for it
    // (the keyboard belongs elsewhere, or the autopilot flies).
    bool FillControls(const ControlSnapshot& input);
    // Spends one send of the budget and puts the state into the owner's outbox.
    void SendControlState();
    // Sends when the movement flags changed since the last send and the budget is
    // not overspent.
    void SendControlsIfChanged();
    // Refills the budget by the elapsed time and sends at the heartbeat: four times
    // a second for an active player, every two seconds otherwise.
    void SendControlHeartbeat(double dt);
    // What the frame's fixed steps left in the control record goes out once they have
    // all run, on the owner's clock: the heartbeat when it is due, else the record when
    // it changed. The steps themselves send nothing: a slow frame runs a lump of them
    // back to back, and reports decided there would leave together.
    void ReportControls();
    // The next heartbeat sends at once, for an active player.
    void OnBoostChanged();
    // No docked screen and no spectator view.
    bool IsActivePlayer() const;
    uint8_t GetSentControlBits() const;
    uint8_t GetShipStateBits() const;
    bool IsThrustHeld() const { return controls_.Has(ShipControls::kThrust); }

    // --- Enter Mode and its block
    void SetEnterMode(bool on);
    // Never on while entering is blocked or during a duel.
    bool IsEnterModeOn() const;
    void SetEnterBlocked(bool blocked) { enterBlocked_ = blocked; }
    bool IsEnterBlocked() const { return enterBlocked_; }
    // Entering is blocked for 5 s from `now` (Unix seconds).
    void BlockEnter(int64_t now);
    // When the block was last set, in Unix seconds.
    int64_t GetEnterBlockedTime() const { return enterBlockedTime_; }
    // True once, when a block set at least 5 s before `now` lifts.
    bool LiftEnterBlock(int64_t now);

    // --- the flight's steps
    // The engine stop and forced turn of the server's ship status, the turbo only
    // with thrust or reverse, and the ship record's mode level coming back.
    void StepControlEffects(double dt);
    void InSpaceStep(double dt);
    void ObserverStep(double dt);
    void StopEngineSound();
    void SetEngineStopTime(float seconds) { engineStopTime_ = seconds; }
    float GetEngineStopTime() const { return engineStopTime_; }
    void SetForcedTurnTime(float seconds) { forcedTurnTime_ = seconds; }
    float GetWeaponCooldown(int slot) const;

    // --- PlayerTriggers
    // Letting go of the ball ends the boost the fire keys drove while it was held.
    void SetPlayerHoldsBall(bool held) override;
    // The status slots 0, 1 and 2 are the hardware slots 1, 2 and 3.
    bool IsTriggerHeld(int32_t slot) const override;
    bool PlayerHoldsBall() const { return playerHoldsBall_; }

    // --- the status line above the chat bar: a message as the HUD's line shows it; a
    // notice, held for five seconds after its minimum time; a refusal of the ship,
    // which blinks too. Logged as not handled without the HUD.
    void ShowStatusMessage(const StatusLineDisplay::Message& message);
    void ShowNotice(const std::string& text, float seconds);
    void ShowRefusal(const std::string& text, float seconds);
    void ShowAlreadyInSystem();
    // A mode label over the status line, with its extra text (the followed captain).
    void SetModeIndicator(int indicator, bool on, const std::string& text);
    // On a planet's surface in its star's near light (its sunlight factor above 0.75):
    // the status line then writes in yellow.
    bool IsCloseToPlanet() const;
    // The player's ship is cloaked: the status line's "Cloaked" label follows it.
    bool IsPlayerCloaked() const;

private:
    // The budget refills and the heartbeat's timer runs by the owner's elapsed time.
    void AdvanceControlClock(double seconds);
    // The hardware slots' presses, releases, auto-repeat and drain for one step.
    void StepHardwareSlots(float fdt);
    // The engine sound of the branch taken (forward or reverse), or none when idle.
    void KeepEngineSound(bool forward, bool turbo, bool lowMode);
    // The player's engine puffs and exhaust of one thrust step, by the hull's flags.
    void SpawnEnginePuffs(bool forward, bool lowMode);
    // The player ship's slot is running a sustained item (a beam or the cloak).
    int32_t SlotActivity(int slot) const;
    // The HUD's status line installed now; null (with the call logged) without one.
    StatusLineDisplay* StatusLine(const char* call) const;

    ArenaView& view_;
    SpaceWorld& world_;
    PlayerCondition& condition_;
    SessionTimers& timers_;
    Links links_;
    ShipControls controls_;
    ShipControls lastSentControls_;
    double controlSendTimer_ = 0.0;
    double sendBudget_ = kSendBudgetLimit;
    // The owner's clock at the last sampled input (none before the first).
    std::optional<double> controlClock_;
    bool enterBlocked_ = false;
    int64_t enterBlockedTime_ = 0;
    float engineStopTime_ = 0.0f;
    float forcedTurnTime_ = 0.0f;
    int32_t engineSound_ = -1;
    float exhaustTimer_ = 0.0f;
    float reverseExhaustTimer_ = 0.0f;
    std::array<float, 3> weaponCooldown_{};
    double observerHoldTime_ = 0.0;
    bool playerHoldsBall_ = false;
};

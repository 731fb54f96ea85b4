#pragma once

#include <cstdint>
#include <map>
#include <string>

class ArenaView;
class SoundManager;
class SpaceWorld;
class ArenaHud;
struct SessionTimers;

// The player's own ship as the fight wears it down: its energy, which thrust and
// weapons spend and the ship record's regeneration refills, its shields with the
// spoken warnings of a hit, the damage that waits to be reported to the server, the
// blasts that reach it, and the duel with its own shield pool and clock. It keeps the
// energy and shield bars the heads-up display reads.
//
// The session owns it for its life. It reaches back to the session (ArenaView) only
// for what stays there: where the player is (surface, planet, U.N. space, travel
// state), the status line's words (the flight's) and the destruction of the ship. A
// figure that is no number changes nothing; without a ship record every figure of the
// ship reads 0 and without a heads-up display the duel's bars are logged as not
// handled and left alone.
class PlayerCondition {
public:
    static constexpr float kStartEnergy = 1000.72f;
    static constexpr float kDuelShields = 6000.0f;
    static constexpr float kDuelSeconds = 60.0f;
    static constexpr double kDamageFlushInterval = 0.5;

    PlayerCondition(ArenaView& view, SpaceWorld& world, SoundManager* sound, SessionTimers& timers);
    PlayerCondition(const PlayerCondition&) = delete;
    PlayerCondition& operator=(const PlayerCondition&) = delete;

    // --- energy and shields
    float GetEnergy() const { return energy_; }
    float GetMaxEnergy() const { return maxEnergy_; }
    // Clamped to [0, maxEnergy]; always full while the client shows a spectator view.
    void SetEnergy(float value);
    // What thrust and the hardware slots spend; the bar shows it at the next setting.
    void SpendEnergy(float amount) { energy_ -= amount; }
    // The ship record's regeneration for one step.
    void RegenerateEnergy(double dt);
    float GetShields(bool asFraction) const;
    void SetShields(float value, bool noUpdate);
    // The player's ship record changed (a new hull or modules): the shadow ship and the
    // shield bar's maximum follow it.
    void OnShipRecordChanged();
    int32_t GetShownShields() const { return shownShields_; }
    // The value the player's own fire events carry (a Flower Power's seed): the
    // shields, in 24 bits.
    uint32_t FireCheckValue() const { return static_cast<uint32_t>(shownShields_) & 0xFFFFFFu; }
    // What the energy and shield bars show: a value and its maximum.
    struct BarValue {
        int32_t value = 0;
        int32_t maximum = 0;
    };
    const BarValue& GetEnergyBar() const { return energyBar_; }
    const BarValue& GetShieldBar() const { return shieldBar_; }

    // --- the ship record's figures; 0 without a record
    float GetEnergyRegen() const;
    int32_t GetMaxShields() const;
    float GetMaxSpeed() const;
    float GetThrustPower(bool costFlag) const;
    float GetReversePower() const;
    float GetTurnSpeed() const;
    float GetDamageFactor() const;

    // --- damage
    void TakeDamage(float amount, int32_t sourceId, int32_t kind);
    // Which kind of blast: the first set flag decides; none uses the weapon's blast.
    struct BlastFlags {
        bool small = false;
        bool heavy = false;
        bool medium = false;
        bool huge = false;
        bool light = false;
        bool large = false;
    };
    void ApplyBlastDamage(int32_t weaponKind, int32_t sourceId, float x, float y, const BlastFlags& flags);
    // Damage of kind 13 waits here for the next flush, by source.
    const std::map<int32_t, float>& GetDamageQueue() const { return damageQueue_; }
    // Every half second the waiting damage goes to the server, one request a source.
    void StepDamageReports(double dt);

    // --- the duel
    // A duel sets the side bars for the fight (the name and experience bars closed,
    // the hardware bar folded away) and its end closes them all again.
    void StartDuel(int32_t opponentId);
    void EndDuel();
    // The experience bar shows the duel's clock in minutes and seconds.
    void UpdateDuelClock();
    // The clock runs down by the step; at its end the duel ends.
    void StepDuel(double dt);
    static std::string DuelClockText(double seconds);
    bool IsDueling() const { return duelClock_ > -5.0; }
    double GetDuelClock() const { return duelClock_; }
    int32_t GetDuelOpponent() const { return duelOpponentId_; }
    // The ship record's word on whom the player duels; the duel itself is not touched.
    void SetDuelOpponent(int32_t id) { duelOpponentId_ = id; }
    float GetDuelShields() const { return duelShields_; }

private:
    // The warning spoken and shown for a hit at these shields; false when none fits.
    bool ChooseShieldWarning(float shields, float amount, std::string& text, int32_t& sound, int32_t& volume) const;
    void FlushDamage();
    // The heads-up display installed now; null (with the call logged) without one.
    ArenaHud* Hud(const char* call) const;

    ArenaView& view_;
    SpaceWorld& world_;
    SoundManager* sound_;
    SessionTimers& timers_;
    float energy_ = 0.0f;
    float maxEnergy_ = kStartEnergy;
    float shields_ = 0.0f;
    int32_t shownShields_ = 0;
    int64_t lastWarningTime_ = 0;
    double damageFlushTimer_ = 0.0;
    std::map<int32_t, float> damageQueue_;
    double duelClock_ = -10.0;
    int32_t duelOpponentId_ = 0;
    float duelShields_ = 0.0f;
    std::string duelClockText_;
    BarValue energyBar_;
    BarValue shieldBar_;
};

#pragma once

#include <cstdint>

// A ship firing one of its mounted weapons: the selector picks it (0 and 2 the
// first, 1 and 3 the second, 4 and 5 by its mounting).
struct MountedFire {
    uint32_t shipId = 0;
    uint32_t selector = 0;
    uint32_t stamp = 0;
    uint32_t value = 0;
};

// The player ship's status, with the timers already counted down by the age of the
// message; the session adds the energy regenerated over `lag`.
struct ShipStatus {
    int32_t shields = 0;
    float energy = 0.0f;
    float lag = 0.0f;
    bool flag = false;
    float engineStopTimer = 0.0f;
    float forcedTurnTimer = 0.0f;
};

struct DuelNotice {
    uint32_t kind = 0;
    float value = 0.0f;
    uint32_t otherId = 0;
    uint32_t x = 0;
};

// A weapon event: a hit (effect `code`) shows at the target; a shot is fired from
// the shooter with `time` already aged by the message's lag.
struct WeaponEvent {
    uint32_t stamp = 0;
    uint32_t shooterId = 0;
    uint8_t weapon = 0;
    uint32_t code = 0;
    uint32_t targetId = 0;
    uint32_t value = 0;
    float w[4] = {};
    uint32_t w4 = 0;
    uint32_t sequence = 0;
    float time = 0.0f;
    // The effect code of a shot whose mode carries one, else 0.
    uint32_t extra = 0;
};

struct DomeShot {
    uint32_t domeId = 0;
    uint32_t value = 0;
    float x = 0.0f;
    float y = 0.0f;
    float lag = 0.0f;
    uint8_t flag = 1;
    // At least 200; see DomeShotStrength.
    int strength = 200;
    uint8_t extra = 0;
};

struct BulletRecord {
    uint8_t kind = 0;
    uint32_t shooterId = 0;
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    uint32_t value = 0;
    float lag = 0.0f;
};

// The in-space session's weapons and the player ship as the combat messages change
// them. The session installs it for its life; with none installed there is no
// session, and the messages are read and logged as not handled.
class SpaceCombat {
public:
    virtual void FireMountedWeapon(const MountedFire& fire) = 0;
    virtual void SetShipStatus(const ShipStatus& status) = 0;
    // Words the notice by its kind and may start a duel.
    virtual void ShowDuelNotice(const DuelNotice& notice) = 0;
    virtual void ShowWeaponHit(const WeaponEvent& hit) = 0;
    virtual void FireWeapon(const WeaponEvent& shot) = 0;
    virtual void OnEscapePod() = 0;
    // Sets the mine off when its charge is used up or its level lies below 4 - v.
    virtual void UpdateMine(uint32_t id, uint32_t v) = 0;
    // An alien turning into a pickup.
    virtual void TurnIntoPickup(uint32_t id) = 0;
    // The radar's portrait panel, switched to for a while when the sum is new.
    virtual void ShowRadarPortrait(uint32_t portrait, uint32_t layers, uint32_t extra) = 0;
    virtual void DomeFire(const DomeShot& shot) = 0;
    virtual void SpawnBullet(const BulletRecord& bullet) = 0;
    // The galaxy setting level of the colony the player is at; 0 when none.
    virtual int CurrentColonyLevel() const = 0;

protected:
    ~SpaceCombat() = default;
};

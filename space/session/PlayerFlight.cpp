// The player's flight in one fixed step: thrust paid for with energy, turning, the
// engine's looping sound, the three hardware slots with their cooldowns and drain,
// and the observer's free camera carrier.
#include "space/session/PlayerFlight.h"
#include "space/weapons/WeaponFire.h"
#include "space/effects/EffectSpawner.h"

#include "space/arena/ArenaView.h"
#include "space/session/SessionModes.h"
#include "space/session/PlayerCondition.h"
#include "space/SessionTimers.h"
#include "space/world/SpaceWorld.h"
#include "space/ships/GShip.h"
#include "game/tables/HullTypes.h"
#include "space/ships/HullRecords.h"
#include "space/weapons/WeaponTables.h"

#include "client/sound/SoundManager.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "game/tables/WeaponTuning.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/PlayerShipRecord.h"
#include "space/TutorialEvents.h"
#include "space/ships/GPlayerShip.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kEngineSound = 35;
// A slot is ready while its cooldown lies below this value. A cooldown set to exactly this value
// is over at the next step, which is how a held key gets another try one step later.
constexpr float kCooldownFloor = 0.0001f;
// Caps the speed before turbo multiplies it, so with turbo the carrier reaches about 3126.
constexpr double kObserverTopSpeed = 2300.0;
// The hull whose engine puffs burn blue.
constexpr int32_t kBlueFlameHull = 14;

// The item in hardware slot k (0, 1, 2): the first weapon, the special weapon and
// the second weapon.
int32_t SlotItem(const ClientShip* record, int slot)
{
    if (record == nullptr)
        return 0;
    static constexpr ClientShip::EquipmentSlot kSlots[3] = {ClientShip::FirstWeapon, ClientShip::SpecialWeapon,
                                                            ClientShip::SecondWeapon};
    return record->GetEquipment(kSlots[slot]).code;
}

// Unlike SlotItem this doesn't check for a null record; the caller has to, and StepHardwareSlots
// sends grade 0 instead.
int32_t SlotGrade(const ClientShip* record, int slot)
{
    static constexpr ClientShip::EquipmentSlot kSlots[3] = {ClientShip::FirstWeapon, ClientShip::SpecialWeapon,
                                                            ClientShip::SecondWeapon};
    return record->GetEquipment(kSlots[slot]).grade;
}

}  // namespace

// The four references are kept and must outlive the flight; the links are copied, so their
// pointers stay as they were at construction.
PlayerFlight::PlayerFlight(ArenaView& view, SpaceWorld& world, PlayerCondition& condition, SessionTimers& timers,
                           const Links& links)
    : view_(view)
    , world_(world)
    , condition_(condition)
    , timers_(timers)
    , links_(links)
{
}

// Reduces the slot's status code to 1 for the five running codes and 0 for the rest, so callers
// can test it as a flag. No ship reads as 0.
int32_t PlayerFlight::SlotActivity(int slot) const
{
    if (world_.PlayerShip() == nullptr)
        return 0;
    const int32_t code = world_.PlayerShip()->GetStatusCode(slot);
    return code == 14 || code == 15 || code == 16 || code == 84 || code == GObj::kCloakCode ? 1 : 0;
}

void PlayerFlight::SpawnEnginePuffs(bool forward, bool lowMode)
{
    const auto* ship = dynamic_cast<const GShip*>(world_.PlayerShip());
    if (ship == nullptr)
        return;
    const int32_t hullType = ship->GetHullType();
    // A hull type without a record gives no puffs at all, in low mode too.
    const GShipType* hull = HullRecords::Find(hullType);
    if (hull == nullptr)
        return;
    if (forward) {
        // Low mode puffs even for a hull without effect A, always blue and close, and it keeps the
        // twin exhaust below from appearing.
        if (hull->GetEffectA() || lowMode)
            view_.Effects().SpawnSmallExplosion(*ship, EffectSpawner::PuffSpawn{.forward = true, .blue = lowMode || hullType == kBlueFlameHull, .close = lowMode});
        if (hull->GetEffectB() && !lowMode)
            view_.Effects().SpawnTwinExhaust(*ship, hullType, false);
        return;
    }
    if (hull->GetEffectA())
        view_.Effects().SpawnSmallExplosion(*ship, EffectSpawner::PuffSpawn{.forward = false, .blue = hullType == kBlueFlameHull});
    if (hull->GetEffectB())
        view_.Effects().SpawnTwinExhaust(*ship, hullType, true);
}

void PlayerFlight::StepControlEffects(double dt)
{
    ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    // The test comes before the subtraction, so the step in which the time runs out still has its
    // engine stopped.
    if (engineStopTime_ > 0.0f) {
        engineStopTime_ -= float(dt);
        controls_.flags = uint8_t(controls_.flags & ~(ShipControls::kThrust | ShipControls::kReverse));
        // At 3 the level no longer counts as low mode. Below it InSpaceStep would thrust even with
        // the thrust flag cleared above.
        if (record != nullptr)
            record->SetModeLevel(3.0f);
    }
    if (forcedTurnTime_ > 0.0f) {
        forcedTurnTime_ -= float(dt);
        // The right turn is cleared as well, because InSpaceStep applies both turns and they would
        // cancel out.
        controls_.flags = uint8_t((controls_.flags | ShipControls::kTurnLeft) & ~ShipControls::kTurnRight);
    }
    // Has to follow the engine stop: the stop clears thrust and reverse, and turbo must then go
    // with them.
    if (!controls_.Has(ShipControls::kThrust) && !controls_.Has(ShipControls::kReverse))
        controls_.flags = uint8_t(controls_.flags & ~ShipControls::kTurbo);
    // The level climbs by 1 a second, so from 0 low mode lasts about 3 seconds. The last step may
    // end slightly above 3.
    if (record != nullptr && record->GetModeLevel() < 3.0f)
        record->SetModeLevel(record->GetModeLevel() + float(dt));
}

float PlayerFlight::GetWeaponCooldown(int slot) const
{
    // Slots count from 1 here, while SlotActivity and IsTriggerHeld count from 0. Any other number
    // reads as no cooldown.
    return slot >= 1 && slot <= 3 ? weaponCooldown_[size_t(slot - 1)] : 0.0f;
}

void PlayerFlight::InSpaceStep(double dt)
{
    if (world_.PlayerShip() == nullptr)
        return;
    const float fdt = float(dt);
    if (controls_.Has(ShipControls::kThrust) || controls_.Has(ShipControls::kTurnLeft) || controls_.Has(ShipControls::kTurnRight))
        Tutorial::ShipMoved();
    if (controls_.Has(ShipControls::kThrust) || controls_.Has(ShipControls::kReverse)) {
        // With thrust power 100 and a step of 0.02 s this costs 0.4, or 0.3 for reverse alone.
        // With both keys down the full price applies, as the ship then flies forward.
        float cost = condition_.GetThrustPower(true) * 0.2f * fdt;
        if (!controls_.Has(ShipControls::kThrust))
            cost *= 0.75f;
        // All or nothing: a step that can't be paid for spends no energy and loses its thrust and
        // turbo. This runs before the flags are read below, so movement, sound and puffs all
        // follow the result.
        if (cost > condition_.GetEnergy())
            controls_.flags =
                uint8_t(controls_.flags & ~(ShipControls::kThrust | ShipControls::kReverse | ShipControls::kTurbo));
        else
            condition_.SpendEnergy(cost);
    }
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    const bool lowMode = record != nullptr && record->GetModeLevel() < 3.0f;
    const bool turbo = controls_.Has(ShipControls::kTurbo);
    const bool observer = view_.Modes().IsEditorOrObserver();
    bool thrusting = false;
    float amount = 0.0f;
    // Low mode flies forward without the key, and then no energy was charged above. Forward also
    // wins when thrust and reverse are both held.
    if (controls_.Has(ShipControls::kThrust) || lowMode) {
        KeepEngineSound(true, turbo, lowMode);
        const float power = condition_.GetThrustPower(false);
        if (!observer && power > 0.0f) {
            exhaustTimer_ += fdt;
            // The pause between puffs is 25 / power seconds, so power 250 gives one every 0.1 s.
            // The check for power above 0 keeps this division valid.
            if (exhaustTimer_ > 1.0f / (power * 0.04f)) {
                exhaustTimer_ = 0.0f;
                SpawnEnginePuffs(true, lowMode);
            }
        }
        amount = power * fdt;
        thrusting = true;
    } else if (controls_.Has(ShipControls::kReverse)) {
        KeepEngineSound(false, turbo, lowMode);
        const float power = condition_.GetReversePower();
        if (!observer) {
            reverseExhaustTimer_ += fdt;
            // The pause shrinks with the fourth root of the power: power 256 has root 4 and waits
            // 0.125 s. Above 625 the threshold is negative and every step puffs. Clamping at 0
            // keeps the root a real number.
            const float threshold = 0.1f - (std::sqrt(std::sqrt(std::max(0.0f, power))) - 4.2f) * 0.125f;
            if (reverseExhaustTimer_ > threshold) {
                reverseExhaustTimer_ = 0.0f;
                SpawnEnginePuffs(false, lowMode);
            }
        }
        amount = -(power * fdt);
        thrusting = true;
    } else {
        StopEngineSound();
        // Far above the usual pause, so the first forward step after idling puffs at once instead
        // of waiting for a full interval.
        exhaustTimer_ = 100.0f;
    }
    if (thrusting)
        world_.PlayerShip()->Thrust(amount, condition_.GetMaxSpeed());
    // The turns are independent, so holding both keys leaves the heading where it was.
    if (controls_.Has(ShipControls::kTurnRight))
        world_.PlayerShip()->Rotate(-(condition_.GetTurnSpeed() * fdt));
    if (controls_.Has(ShipControls::kTurnLeft))
        world_.PlayerShip()->Rotate(condition_.GetTurnSpeed() * fdt);
    // Runs after thrust has been paid for, so weapons get only the energy that is left.
    StepHardwareSlots(fdt);
}

void PlayerFlight::StepHardwareSlots(float fdt)
{
    uint8_t* use[3] = {&controls_.use1, &controls_.use2, &controls_.use3};
    uint8_t* previous[3] = {&controls_.previous1, &controls_.previous2, &controls_.previous3};
    uint8_t* latch[3] = {&controls_.latch1, &controls_.latch2, &controls_.latch3};
    bool pressed[3];
    bool released[3];
    // Edges are taken for all three slots before any of them acts. Storing the current key as the
    // previous one makes each press or release show up in a single step.
    for (size_t k = 0; k < 3; ++k) {
        pressed[k] = *use[k] != 0 && *previous[k] == 0;
        released[k] = *previous[k] != 0 && *use[k] == 0;
        *previous[k] = *use[k];
    }
    const ClientShip* record = PlayerShipRecord::GetPlayerShipRecord();
    const auto* ship = dynamic_cast<const GPlayerShip*>(world_.PlayerShip());
    const bool engineOn = ship != nullptr && ship->IsEngineOn();
    const bool engineBoost = engineOn && ship->IsBoostOn();
    const float drainFactor = record != nullptr ? record->BeamExtenderFactor() : 1.0f;
    // Starting and stopping use different codes for the same slot: the third slot starts with 4
    // and stops with 5.
    static constexpr int32_t kFireCodes[3] = {0, 1, 4};
    static constexpr int32_t kStopCodes[3] = {2, 3, 5};
    auto stop = [this](size_t k) { view_.Fire().FireMountedWeapon(world_.PlayerShipId(), kStopCodes[k], 0, false, 0); };
    for (size_t k = 0; k < 3; ++k) {
        const int32_t item = SlotItem(record, int(k));
        // While the ship's engine is on, every slot's item is treated as held: firing it takes no
        // energy up front and sets no interval, and releasing the key can stop it.
        const bool held = IsSustainedWeapon(item) || engineOn;
        const bool cloak = IsCloakingItem(item);
        // Read before anything fires, so an item started in this step begins to drain in a later
        // one.
        const int32_t active = SlotActivity(int(k));
        if (*use[k] == 0)
            *latch[k] = 0;
        float& cooldown = weaponCooldown_[k];
        bool fire = pressed[k];
        // The cooldown runs down whether or not the key is held. A press made during it sets the
        // latch, so if the key stays down the shot follows as soon as the slot is ready.
        if (cooldown >= kCooldownFloor) {
            cooldown -= fdt;
            // Auto-repeat while the key stays down.
            if (cooldown < kCooldownFloor && *latch[k] != 0 && !cloak)
                fire = true;
        }
        if (fire) {
            *latch[k] = 1;
            // A cloak is a toggle: pressing the key while it runs stops it. That is why it is left
            // out of auto-repeat above and of the stop on release below.
            if (cloak && active > 0) {
                stop(k);
            } else if (cooldown < kCooldownFloor) {
                // Set before the energy check, so a shot that can't be afforded is tried again
                // next step while the key is down. A cloak needs a new press.
                cooldown = kCooldownFloor;
                const float cost = WeaponTables::Tuning().EnergyCost(item);
                // Energy must exceed the cost; having exactly the cost doesn't fire.
                if (condition_.GetEnergy() > cost) {
                    if (active == 0 && world_.PlayerShip() != nullptr)
                        view_.Fire().OnWeaponFired(WeaponFire::FireEvent{.itemCode = item,
                                                .level = record != nullptr ? SlotGrade(record, int(k)) : 0,
                                                .shooterId = world_.PlayerShipId(),
                                                .team = world_.PlayerShip()->State().team,
                                                .position = world_.PlayerShip()->GetPosition(),
                                                .velocity = world_.PlayerShip()->GetVelocity(),
                                                .heading = world_.PlayerShip()->State().heading,
                                                .fromServer = false,
                                                .catchUpTime = 0.0f,
                                                .mount = kFireCodes[k],
                                                .value = condition_.FireCheckValue(),
                                                .stamp = 0});
                    // Held items pay through the drain below instead, and their cooldown stays at
                    // the floor. With the key still down they start again next step if they have
                    // stopped.
                    if (!held) {
                        condition_.SpendEnergy(cost);
                        cooldown = WeaponTables::Tuning().FireInterval(item);
                    }
                }
            }
        } else if (released[k] && held && !cloak && (active > 0 || engineBoost)) {
            stop(k);
        }
        if (active != 0) {
            // For a running item the energy cost is a rate per second: cost 50, a step of 0.02 s
            // and factor 1 drain 1. A drain larger than the energy left stops the item and spends
            // nothing.
            const float drain = WeaponTables::Tuning().EnergyCost(item) * fdt * drainFactor;
            if (drain > condition_.GetEnergy())
                stop(k);
            else
                condition_.SpendEnergy(drain);
        }
    }
}

// Volume is chosen only when the sound starts, so a change of turbo or low mode stops it and
// starts it anew. Changing between forward and reverse alone doesn't restart it.
void PlayerFlight::KeepEngineSound(bool forward, bool turbo, bool lowMode)
{
    if (engineSound_ >= 0 && turbo != timers_.turboSound)
        StopEngineSound();
    // Stored only after the comparison above, which needs the previous step's value.
    timers_.turboSound = turbo;
    if (engineSound_ >= 0 && lowMode != timers_.lowModeSound)
        StopEngineSound();
    timers_.lowModeSound = lowMode;
    if (engineSound_ >= 0 || links_.sound == nullptr)
        return;
    int volume = forward ? (turbo ? 123 : 90) : (turbo ? 115 : 80);
    if (forward && lowMode)
        volume = 145;
    const int handle = links_.sound->PlaySound(kEngineSound, volume, true, false);
    // Any negative handle becomes -1, meaning nothing plays, so the next thrusting step tries
    // again.
    engineSound_ = handle >= 0 ? handle : -1;
}

void PlayerFlight::StopEngineSound()
{
    if (engineSound_ >= 0 && links_.sound != nullptr)
        links_.sound->StopSound(engineSound_);
    engineSound_ = -1;
}

void PlayerFlight::ObserverStep(double dt)
{
    // Speed grows with the square of the hold time: 40 at the start, 1340 after 1 s, and the cap
    // after about 1.32 s.
    double speed = std::min(kObserverTopSpeed, observerHoldTime_ * observerHoldTime_ * 1300.0 + 40.0);
    if (controls_.Has(ShipControls::kTurbo))
        speed *= 1.3591409;
    // Up is negative y. The vector isn't normalised, so a diagonal moves about 1.41 times as fast
    // as a straight line.
    Brisk::Vector2 direction(0.0f, 0.0f);
    if (controls_.Has(ShipControls::kThrust))
        direction.y -= 1.0f;
    if (controls_.Has(ShipControls::kReverse))
        direction.y += 1.0f;
    if (controls_.Has(ShipControls::kTurnRight))
        direction.x += 1.0f;
    if (controls_.Has(ShipControls::kTurnLeft))
        direction.x -= 1.0f;
    const bool moving = controls_.Has(ShipControls::kThrust) || controls_.Has(ShipControls::kReverse) ||
                        controls_.Has(ShipControls::kTurnRight) || controls_.Has(ShipControls::kTurnLeft);
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    // Without a client the window counts as being in the foreground.
    const bool foreground = client == nullptr || client->IsAppForeground();
    if (moving && foreground) {
        if (world_.PlayerShip() != nullptr) {
            float x = world_.PlayerShip()->GetX() + float(direction.x * speed * dt);
            float y = world_.PlayerShip()->GetY() + float(direction.y * speed * dt);
            float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
            view_.Place().GetArenaBounds(minX, minY, maxX, maxY);
            // Half the view in world units: a view 800 wide at zoom 2 gives 800. The clamp below
            // uses it to keep the view's edges inside the arena.
            const float halfW = float(view_.ViewRect().Width()) * 0.5f * view_.GetZoom();
            const float halfH = float(view_.ViewRect().Height()) * 0.5f * view_.GetZoom();
            // The lower bound is applied last and wins when the view is wider than the arena. With
            // bounds 0 to 1000 and half width 600, x is always 600.
            x = std::max(std::min(x, maxX - halfW), minX + halfW);
            y = std::max(std::min(y, maxY - halfH), minY + halfH);
            world_.PlayerShip()->SetPosition(x, y);
        }
        // One slow step adds at most 0.05 s to the hold time, so speed doesn't jump after a stall.
        // The move itself uses the full step.
        observerHoldTime_ += std::min(0.05, dt);
    } else {
        observerHoldTime_ = 0.0;
    }
    // The slots don't run here, but the keys are still recorded. Otherwise a key held since
    // observing would look like a new press once the ship flies again.
    controls_.previous1 = controls_.use1;
    controls_.previous2 = controls_.use2;
    controls_.previous3 = controls_.use3;
}

void PlayerFlight::SetPlayerHoldsBall(bool held)
{
    // Only the change from holding to not holding ends the boost, so repeated calls with false do
    // nothing more. The flag changes afterwards and still reads true during the call.
    if (playerHoldsBall_ && !held)
        if (auto* ship = dynamic_cast<GPlayerShip*>(world_.PlayerShip()))
            view_.Fire().SetPlayerBoost(*ship, false);
    playerHoldsBall_ = held;
}

bool PlayerFlight::IsTriggerHeld(int32_t slot) const
{
    switch (slot) {
    case 0:
        return controls_.use1 != 0;
    case 1:
        return controls_.use2 != 0;
    case 2:
        return controls_.use3 != 0;
    default:
        return false;
    }
}

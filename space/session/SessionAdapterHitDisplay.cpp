// The hit display: the effect a hit shows on the object it names (or at the point,
// when the object is gone) and the sound it plays at the player's distance, softer
// for a weak hit; and the player's ship destroyed, with its debris, the enter block
// and the escape pod's notice.
#include "space/session/SessionAdapter.h"
#include "space/session/SessionStep.h"
#include "space/effects/EffectSpawner.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerFlight.h"

#include "space/world/SpaceWorld.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "game/SoundEffects.h"
#include "space/PlayerShipRecord.h"
#include "space/GObj.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kDebrisHit = 1;
constexpr int32_t kRingHit = 9;
constexpr int kQuietest = 50;
constexpr int kLoudest = 200;
constexpr float kNear = 16.0f;
constexpr float kFar = 1600.0f;
constexpr float kFullStrength = 500.0f;

}  // namespace

int SessionAdapter::HitSoundLevel(float distance, float strength)
{
    const int level = SoundManager::DistanceVolume(kQuietest, kLoudest, distance, kNear, kFar);
    // A strength that is no number counts as none; a negative one as none too.
    const float share = std::isfinite(strength) ? std::clamp(strength / kFullStrength, 0.0f, 1.0f) : 0.0f;
    return int(std::trunc(float(level) * share));
}

void SessionAdapter::ShowHitEffect(const HitDisplay& hit)
{
    GObj* object = hit.objectId >= 0 ? world_.FindObjectById(hit.objectId, false, false) : nullptr;
    if (object == nullptr) {
        if (hit.kind == kDebrisHit)
            view_.Effects().SpawnExplosion(nullptr, 0.0f, 1.0f, false, &hit.point, &hit.secondPoint);
        return;
    }
    if (hit.kind == kDebrisHit)
        view_.Effects().SpawnDebrisBursts(object, hit.debris);
    else if (hit.kind == kRingHit)
        view_.Effects().SpawnHitRingAndSmoke(*object, hit.point, hit.secondPoint, hit.extra);
    if (hit.soundId == kSilentHit)
        return;
    // Through the engine's sounds, or, without them, the world model's sound slot.
    const int level = HitSoundLevel(view_.Place().DistanceToPlayer(hit.point), hit.strength);
    if (hooks_.sound != nullptr)
        hooks_.sound->PlaySound(hit.soundId, level, false, false);
    else
        PlayGameSound(hit.soundId, level);
}

SessionAdapter::HitDisplay SessionAdapter::WeaponHitDisplay(const WeaponEvent& hit)
{
    HitDisplay display;
    display.kind = int32_t(hit.code);
    // Past the id range the cast gives a negative id, which names no object.
    display.objectId = int32_t(hit.targetId);
    display.point = Brisk::Vector2(hit.w[0], hit.w[1]);
    display.secondPoint = Brisk::Vector2(hit.w[2], hit.w[3]);
    display.strength = float(hit.w4);
    if (hit.weapon == kAntiGravityItem) {
        view_.Effects().SetHitRingColor(255, 100, 50, 255);
        display.debris = EffectSpawner::DebrisSpawn{.bursts = 1,
                                                .explosions = false,
                                                .timeSpread = 0.0f,
                                                .particleCount = 37.0f,
                                                .particleIndex = -1,
                                                .spread = 2.0f * display.strength,
                                                .tinted = true};
        display.soundId = kAntiGravityHitSound;
    } else {
        // A random number of bursts, as for a destroyed ship.
        display.debris = EffectSpawner::DebrisSpawn{.bursts = -1,
                                                .explosions = true,
                                                .timeSpread = 0.25f,
                                                .particleCount = 75.0f,
                                                .particleIndex = -1,
                                                .spread = 950.0f,
                                                .tinted = false};
        display.soundId = kSilentHit;
    }
    return display;
}

void SessionAdapter::OnPlayerShipDestroyed(int32_t, int32_t)
{
    GObj* ship = world_.PlayerShip();
    if (ship == nullptr)
        return;
    const int64_t now = Brisk::GetUnixTime();
    SessionTimers& timers = view_.Step().GetTimers();
    if (now - view_.Flight().GetEnterBlockedTime() < kDestructionGapSeconds || now - timers.lastShipDestroyed < kDestructionGapSeconds)
        return;
    view_.Effects().SpawnDebrisBursts(ship, EffectSpawner::DebrisSpawn{});
    timers.lastShipDestroyed = now;
    view_.Flight().BlockEnter(now);
    // A second, silent display: one burst of 64 particles without explosions.
    ShowHitEffect(HitDisplay{.kind = 1,
                             .objectId = ship->GetId(),
                             .point = ship->GetPosition(),
                             .secondPoint = ship->GetVelocity(),
                             .debris = EffectSpawner::DebrisSpawn{.bursts = 1, .explosions = false, .timeSpread = 0.0f, .particleCount = 64.0f},
                             .soundId = kSilentHit});
    EscapePodNotice();
}

void SessionAdapter::EscapePodNotice()
{
    view_.Flight().SetEnterBlocked(false);
    if (PlayerShipRecord::GetPlayerShipRecord() != nullptr && !view_.Condition().IsDueling())
        view_.Flight().ShowNotice("Escape Pod activated. Go to shipyards and trade in for a new ship.", 3.0f);
}

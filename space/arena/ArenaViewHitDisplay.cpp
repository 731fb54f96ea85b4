// The hit display: the effect a hit shows on the object it names (or at the point,
// when the object is gone) and the sound it plays at the player's distance, softer
// for a weak hit.
#include "space/arena/ArenaView.h"

#include "client/sound/SoundManager.h"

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

int ArenaView::HitSoundLevel(float distance, float strength)
{
    const int level = SoundManager::DistanceVolume(kQuietest, kLoudest, distance, kNear, kFar);
    // A strength that is no number counts as none; a negative one as none too.
    const float share = std::isfinite(strength) ? std::clamp(strength / kFullStrength, 0.0f, 1.0f) : 0.0f;
    return int(std::trunc(float(level) * share));
}

void ArenaView::ShowHitEffect(const HitDisplay& hit)
{
    GObj* object = hit.objectId >= 0 ? world_.FindObjectById(hit.objectId, false, false) : nullptr;
    if (object == nullptr) {
        if (hit.kind == kDebrisHit)
            SpawnExplosion(nullptr, 0.0f, 1.0f, false, &hit.point, &hit.secondPoint);
        return;
    }
    if (hit.kind == kDebrisHit)
        SpawnDebrisBursts(object, hit.debris);
    else if (hit.kind == kRingHit)
        SpawnHitRingAndSmoke(*object, hit.point, hit.secondPoint, hit.extra);
    if (hit.soundId != kSilentHit)
        PlayEffectSound(hit.soundId, HitSoundLevel(DistanceToPlayer(hit.point), hit.strength));
}

// The session's effect spawners: explosions, smoke, engine puffs and exhaust, impact
// rings, particle bursts and debris. Every one but the particle burst takes its
// effect from the world's pool of 1024 and shows nothing when the pool gives none;
// nothing of the game state depends on them.
#include "space/effects/EffectSpawner.h"

#include "client/sound/SoundManager.h"
#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/SoundEffects.h"
#include "game/tables/HullTypes.h"
#include "space/ArenaClient.h"
#include "space/GFX.h"
#include "space/effects/ExplosionSound.h"
#include "space/effects/MultiFX.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GShip.h"
#include "space/ships/HullRecords.h"
#include "space/ships/RemoteShipSession.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"
#include "space/world/WorldRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Exhaust takes this lower base plus a random 0 to 31, while explosions have a depth of their own.
constexpr int32_t kEffectDepth = 2160;
constexpr int32_t kExplosionDepth = 2200;
constexpr int32_t kExhaustDepth = 1300;
constexpr float kExplosionDrag = 0.95f;
constexpr float kExhaustDrag = 0.85f;
constexpr float kPuffFrame = 0.025f;
constexpr float kSmokeFrame = 0.05f;
constexpr float kBurstFrame = 0.167f;
constexpr float kDebrisDrag = 0.013f;
constexpr int32_t kDebrisObjectKind = 2;
constexpr int32_t kGoldHull = 14;
// Each burst holds its particle array inline (about a megabyte), so bursts the
// server's events ask for are capped however many it asks for.
constexpr size_t kMostBursts = 64;

// The C library's generator, as the effects have always drawn with it.
int CRandom()
{
    return Brisk::SharedCRand().Next();
}

}  // namespace

// World, place, roles and view rectangle are kept as references and must outlive the spawner;
// bursts are also handed the address of the roles. The sound manager may be null.
EffectSpawner::EffectSpawner(SpaceWorld& world, const WorldPlace& place, const ObjectRoles& roles,
                             const Brisk::Rect& viewRect, SoundManager* sound)
    : world_(world)
    , place_(place)
    , roles_(roles)
    , viewRect_(viewRect)
    , sound_(sound)
{
}

void EffectSpawner::PlaySound(int32_t soundId, int32_t volume)
{
    if (sound_ != nullptr)
        sound_->PlaySound(soundId, volume, false, false);
}

void EffectSpawner::PlayEffectSound(int32_t soundId, int32_t level)
{
    if (sound_ != nullptr)
        sound_->PlaySound(soundId, level, false, false);
    else
        PlayGameSound(soundId, level);
}

// Sets up what the spawners share. The caller sets frame time, drag and delay where it needs them
// and then has to pass the effect to AddEffect, since nothing here puts it into the world.
GFX* EffectSpawner::TakeEffectAt(const Brisk::Vector2& position, const Brisk::Vector2& velocity, const char* sprite, int32_t z)
{
    GFX* effect = world_.Effects().TakePooledEffect();
    if (effect == nullptr)
        return nullptr;
    effect->SetPosition(position.x, position.y);
    effect->SetVelocity(velocity.x, velocity.y);
    effect->SetSpriteName(sprite);
    effect->SetDrawsWhole(true);
    effect->SetZ(z, false);
    return effect;
}

bool EffectSpawner::SpawnEffect(const Brisk::Vector2& position, const Brisk::Vector2& velocity, const std::string& sprite,
                            float startDelay, float drag, float frameDuration, uint8_t flag)
{
    GFX* effect = TakeEffectAt(position, velocity, sprite.c_str(), kEffectDepth);
    if (effect == nullptr)
        return false;
    effect->SetDragX(drag);
    effect->SetDragY(drag);
    effect->SetStartDelay(startDelay);
    effect->SetFrameDuration(frameDuration);
    effect->SetSpawnTag(flag);
    world_.AddEffect(effect);
    return true;
}

// A given object overrides both position and velocity. With none of the three, the explosion
// stands at the origin without moving.
bool EffectSpawner::SpawnExplosion(const GObj* object, float startDelay, float velocityFactor, bool withSound,
                               const Brisk::Vector2* position, const Brisk::Vector2* velocity)
{
    GFX* effect = world_.Effects().TakePooledEffect();
    if (effect == nullptr)
        return false;
    Brisk::Vector2 p = position != nullptr ? *position : Brisk::Vector2(0.0f, 0.0f);
    Brisk::Vector2 v = velocity != nullptr ? *velocity : Brisk::Vector2(0.0f, 0.0f);
    if (object != nullptr) {
        p = object->GetPosition();
        v = object->GetVelocity();
    }
    // Where the object will be once the delay has run out.
    const Brisk::Vector2 at = p + v * startDelay;
    // The factor scales the drift alone, not the lead above: at speed 100, delay 0.5 and factor 0,
    // the explosion appears 50 units ahead and stays there.
    const Brisk::Vector2 drift = v * velocityFactor;
    effect->SetPosition(at.x, at.y);
    effect->SetVelocity(drift.x, drift.y);
    effect->SetDragX(kExplosionDrag);
    effect->SetDragY(kExplosionDrag);
    effect->SetStartDelay(startDelay);
    effect->SetSpriteName("Explosion");
    effect->SetDrawsWhole(true);
    effect->SetZ(kExplosionDepth, false);
    if (withSound) {
        // The sound is requested at once, while the picture waits for startDelay. Its level comes
        // from the predicted place, or from a fixed value when there is no player ship to hear it.
        int32_t level = ExplosionSound::kLevelWithoutShip;
        if (world_.PlayerShip() != nullptr)
            level = SoundManager::VolumeForPositions(at.x, at.y, world_.PlayerShip()->GetX(), world_.PlayerShip()->GetY());
        const ExplosionSound::Choice choice = ExplosionSound::ForLevel(level);
        if (choice.plays)
            PlayEffectSound(choice.soundId, choice.volume);
    }
    world_.AddEffect(effect);
    return true;
}

// The flash appears at the departure point; the arrival point matters for the loudness alone. When
// the pool is empty the sound is skipped too.
bool EffectSpawner::SpawnJumpEffect(const Brisk::Vector2& from, const Brisk::Vector2& to)
{
    GFX* effect = TakeEffectAt(from, Brisk::Vector2(0.0f, 0.0f), kJumpSprite, kEffectDepth);
    if (effect == nullptr)
        return false;
    effect->SetFrameDuration(kSmokeFrame);
    int32_t level = ExplosionSound::kLevelWithoutShip;
    if (world_.PlayerShip() != nullptr) {
        const Brisk::Vector2 ear = world_.PlayerShip()->GetPosition();
        level = std::max(SoundManager::VolumeForPositions(from.x, from.y, ear.x, ear.y),
                         SoundManager::VolumeForPositions(to.x, to.y, ear.x, ear.y));
    }
    // The floor keeps distant jumps audible: levels 40 and 55 give 67, while 40 and 80 give 80.
    PlayEffectSound(kJumpSound, std::max(level, kJumpLeastLevel));
    world_.AddEffect(effect);
    return true;
}

void EffectSpawner::SpawnSmokePuffs(const GObj& ship, float size)
{
    // At least 1, because the remainder below divides by 2 * n. A size of 10 gives offsets from
    // -10 to 9 on both axes.
    const int n = std::max(1, static_cast<int>(size));
    const float dx = static_cast<float>(CRandom() % (2 * n) - n);
    const float dy = static_cast<float>(CRandom() % (2 * n) - n);
    // Seven out of eight random values give smoke, which keeps a quarter of the ship's velocity
    // and so trails behind. The eighth gives a ring that moves with the ship.
    const bool smoke = (CRandom() & 7) != 0;
    const Brisk::Vector2 velocity = smoke ? ship.GetVelocity() * 0.25f : ship.GetVelocity();
    // Between 2 and 9 steps from the ship's own depth, so that puffs of one ship do not all share
    // a depth.
    const int32_t z = ship.GetZ() + 2 + (CRandom() & 7);
    GFX* effect = TakeEffectAt(ship.GetPosition() + Brisk::Vector2(dx, dy), velocity, smoke ? "Smoke" : "DamageRing", z);
    if (effect == nullptr)
        return;
    effect->SetFrameDuration(kSmokeFrame);
    world_.AddEffect(effect);
}

void EffectSpawner::SpawnSmallExplosion(const GObj& object, const PuffSpawn& puff)
{
    SpawnSmallExplosion(ObjectMotion::Of(object), puff);
}

void EffectSpawner::SpawnSmallExplosion(const ObjectMotion& object, const PuffSpawn& puff)
{
    Brisk::Vector2 jitter(0.0f, 0.0f);
    if (!puff.steady) {
        // A 16-bit random value becomes -3.2768 to 3.2767. The position takes a quarter of that,
        // so the puff shifts by at most about 0.82 on either axis.
        jitter.x = static_cast<float>(static_cast<int32_t>(Brisk::RandomNumber() & 0xFFFF) - 32768) / 10000.0f;
        jitter.y = static_cast<float>(static_cast<int32_t>(Brisk::RandomNumber() & 0xFFFF) - 32768) / 10000.0f;
    }
    // The distance behind the object's centre. The close flag wins over steady when both are set.
    const float back = puff.close ? 23.0f : (puff.steady ? 15.0f : 30.0f);
    const Brisk::Vector2 facing = object.direction;
    const Brisk::Vector2 position = object.position - facing * back - jitter * 0.25f;
    // Changes the push and not the starting place, which is behind the object either way. With an
    // acceleration of 100 the puff gains 90 along the facing when forward is set, and loses 120
    // otherwise.
    const float k = puff.forward ? 4.5f : -6.0f;
    const Brisk::Vector2 velocity = object.velocity + facing * (object.acceleration * 0.2f * k);
    GFX* effect = TakeEffectAt(position, velocity, puff.blue ? "BlueExplosion" : "SmallExplosion",
                               kExhaustDepth + (CRandom() & 31));
    if (effect == nullptr)
        return;
    effect->SetDragX(kExhaustDrag);
    effect->SetDragY(kExhaustDrag);
    effect->SetFrameDuration(kPuffFrame);
    world_.AddEffect(effect);
}

void EffectSpawner::SpawnTwinExhaust(const GObj& object, int32_t hullType, bool reverse)
{
    float r = object.GetRadius();
    // The first two hull types start their exhaust closer to the centre: a radius of 50 becomes 30
    // for type 0 and 42.5 for type 1.
    if (hullType == 0)
        r *= 0.6f;
    else if (hullType == 1)
        r *= 0.85f;
    const GShipType* hull = HullRecords::Find(hullType);
    // Half the hull's effect distance to either side of the centre line. Without a hull record
    // both puffs start on the line itself.
    const float half = hull != nullptr ? hull->GetEffectDistance() * 0.5f : 0.0f;
    // With an acceleration of 100 this is 60 along the facing in reverse and -80 otherwise, added
    // to the ship's own velocity below.
    const float speed = object.GetAcceleration(0) * 0.2f * (reverse ? 3.0f : -4.0f);
    const Brisk::Vector2 facing = object.State().direction;
    const char* sprite = hullType == 15 ? "SmallExplosion" : "SmallExplosionRedTiny";
    for (const float spacing : {half, -half}) {
        const Brisk::Vector2 position = object.GetPosition() - facing * r + facing.Perpendicular() * spacing;
        GFX* effect = TakeEffectAt(position, object.GetVelocity() + facing * speed, sprite, kExhaustDepth + (CRandom() & 31));
        // If the pool runs out after the first puff, that one stays in the world and the ship
        // shows a single jet.
        if (effect == nullptr)
            return;
        effect->SetClipRect(viewRect_);
        effect->SetDragX(kExhaustDrag);
        effect->SetDragY(kExhaustDrag);
        effect->SetFrameDuration(kPuffFrame);
        world_.AddEffect(effect);
    }
}

// The tests run before the allocation, so a refused burst costs no particle array. Without an
// arena client the frame rate is taken as good enough, and forced skips that test but not the cap.
GFX* EffectSpawner::SpawnParticleBurst(const BurstSpawn& burst)
{
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    if (!burst.forced && client != nullptr && client->IsFrameRateLow())
        return nullptr;
    // Anything outside 0 to 3 is replaced by a random kind, which also keeps the index within
    // kParticleSprites below.
    const int32_t index = burst.particleIndex >= 0 && burst.particleIndex <= 3 ? burst.particleIndex
                                                                                : static_cast<int32_t>(Brisk::RandomBelow(4));
    // A count that is no number or not positive makes nothing.
    if (!(burst.count >= 1.0f))
        return nullptr;
    // Counted anew from the object list on each call, so a burst that has left the list frees its
    // place without a counter to keep in step. With 63 live bursts one more is made; with 64 it is
    // refused.
    size_t live = 0;
    for (Brisk::DrawListElement* element : world_.ObjectList()->Elements())
        if (element->IsEffect() && dynamic_cast<MultiFX*>(element) != nullptr)
            ++live;
    if (live >= kMostBursts) {
        if (!burstCapLogged_)
            Brisk::LogNotHandled("EffectSpawner", "particle bursts beyond the cap");
        burstCapLogged_ = true;
        return nullptr;
    }
    // Allocated instead of pooled, so an empty pool does not prevent a burst, though the pool is
    // still handed in. The count is rounded down, 75.9 to 75, and is at least 1 here.
    auto* effect = new MultiFX(ParticleBurst{.x = burst.position.x,
                                             .y = burst.position.y,
                                             .vx = burst.velocity.x,
                                             .vy = burst.velocity.y,
                                             .speed = burst.spread,
                                             .count = std::floor(burst.count),
                                             .spriteKind = index,
                                             .leadTime = burst.leadTime,
                                             .drag = burst.drag},
                               &world_.Effects());
    effect->SetFrameDuration(kBurstFrame);
    effect->SetSession(&roles_);
    effect->SetSpriteName(kParticleSprites[index]);
    effect->SetDrawsWhole(true);
    effect->SetZ(kEffectDepth, false);
    // The colour is read as the burst is made, so SetHitRingColor has to be called before the
    // spawn. Until then the tint is opaque white.
    if (burst.tinted)
        effect->SetTint(hitRingColor_[0], hitRingColor_[1], hitRingColor_[2], hitRingColor_[3]);
    world_.AddEffect(effect);
    return effect;
}

void EffectSpawner::SetHitRingColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    hitRingColor_ = {red, green, blue, alpha};
}

void EffectSpawner::SpawnHitRingAndSmoke(const GObj& target, const Brisk::Vector2& hitPoint, const Brisk::Vector2& origin,
                                     float headingAtHit)
{
    GFX* ring = world_.Effects().TakePooledEffect();
    if (ring == nullptr)
        return;
    // Both effects are taken before either is set up: the hit shows ring and smoke together or
    // nothing. A ring without its smoke has to go back, or its pool entry would stay taken.
    GFX* smoke = world_.Effects().TakePooledEffect();
    if (smoke == nullptr) {
        world_.Effects().ReturnPooledEffect(*ring);
        return;
    }
    // The signed shortest turn on the circle of 128 steps since the hit, so the ring
    // stays on the hull where the shot landed.
    float turn = std::fmod(target.State().heading - headingAtHit, 128.0f);
    // Brings the difference into -64 up to but not including 64. A heading of 120 at the hit and 4
    // now gives -116, which becomes 12 steps, or 33.75 degrees.
    if (turn >= 64.0f)
        turn -= 128.0f;
    else if (turn < -64.0f)
        turn += 128.0f;
    // The offset runs from hitPoint to origin and is laid onto the target's present position. If
    // the target still stands at hitPoint with the same heading, the ring appears exactly at
    // origin.
    Brisk::Vector2 offset = origin - hitPoint;
    // A heading that is not finite leaves the offset unrotated instead of spoiling the position
    // with NaN.
    if (std::isfinite(turn))
        offset.Rotate(turn * 2.0f * std::numbers::pi_v<float> / 128.0f);
    const Brisk::Vector2 at = target.GetPosition() + offset;
    const Brisk::Vector2 velocity = target.GetVelocity();

    ring->SetPosition(at.x, at.y);
    ring->SetVelocity(velocity.x, velocity.y);
    ring->SetSpriteName("DamageRing");
    ring->SetDrawsWhole(true);
    ring->SetZ(target.GetZ() + 5, false);
    ring->SetFrameDuration(kSmokeFrame);
    // Smoke starts at the same point but 0.4 later and at a quarter of the target's velocity, so
    // it falls behind while the ring keeps up with the hull.
    smoke->SetPosition(at.x, at.y);
    smoke->SetVelocity(velocity.x * 0.25f, velocity.y * 0.25f);
    smoke->SetSpriteName("Smoke");
    smoke->SetDrawsWhole(true);
    smoke->SetStartDelay(0.4f);
    smoke->SetZ(target.GetZ() + 6, false);
    smoke->SetFrameDuration(kSmokeFrame);
    world_.AddEffect(ring);
    world_.AddEffect(smoke);
}

void EffectSpawner::SpawnDebrisBursts(const GObj* object, const DebrisSpawn& debris)
{
    if (object == nullptr)
        return;
    // A negative count asks for a random 1 to 4; zero makes nothing, as the loop below does not
    // run.
    int32_t bursts = debris.bursts < 0 ? 1 + (CRandom() & 3) : debris.bursts;
    // The count is the caller's, but never more bursts than a ship's destruction makes.
    bursts = std::min(bursts, 4);
    // Stays null for objects that are not other ships, which then keep the caller's particle kind
    // and count.
    const auto* other = object->Is(ObjectKind::OtherShip) ? dynamic_cast<const GOtherShip*>(object) : nullptr;
    const float drag = place_.IsOnSurface() ? place_.SurfaceCoefficient(kDebrisObjectKind) : kDebrisDrag;
    float t = 0.0f;
    for (int32_t i = 0; i < bursts; ++i) {
        // Uses t from the previous round, so the first explosion comes after 0.1, and a burst with
        // lead time 0.2 puts the next one at 0.3. The first round alone asks for sound, so one
        // destruction is not heard several times.
        if (debris.explosions)
            SpawnExplosion(object, t + 0.1f, 1.0f, i == 0, nullptr, nullptr);
        t = Brisk::RandomFloat(false) * debris.timeSpread;
        int32_t index = debris.particleIndex;
        // Half the draws give kind 1 directly and the rest spread over 0, 1 and 2, so kind 1 comes
        // up about two times in three. Kind 3 is not drawn here.
        if (index < 0)
            index = (CRandom() & 1) ? 1 : CRandom() % 3;
        float count = debris.particleCount;
        if (other != nullptr) {
            // Replaces even a kind the caller chose.
            if (other->GetHullType() == kGoldHull)
                index = 3;
            // A dearer hull throws more particles: a price of 250000 and a count of 75 give 10 +
            // 25 = 35. The price is divided as an integer, so amounts below 25000 add nothing.
            // Without a hull record the caller's count stands.
            if (const GShipType* hull = HullRecords::Find(other->GetHullType()))
                count = static_cast<float>(hull->GetPrice() / 25000) + count / 3.0f;
        }
        // Not forced, so at a low frame rate the particles are dropped while the explosions above
        // still appear.
        SpawnParticleBurst(BurstSpawn{.position = object->GetPosition(),
                                      .velocity = object->GetVelocity(),
                                      .spread = debris.spread,
                                      .count = count,
                                      .particleIndex = index,
                                      .leadTime = t,
                                      .drag = drag,
                                      .forced = false,
                                      .tinted = debris.tinted});
    }
}

void EffectSpawner::SpawnExhaust(const ShipExhaust& exhaust)
{
    if (exhaust.ship == nullptr)
        return;
    // Kind 0 is the single puff, where marked selects the blue sprite; other kinds fall through to
    // the twin, which ignores marked.
    if (exhaust.kind == 0) {
        SpawnSmallExplosion(*exhaust.ship, PuffSpawn{.forward = exhaust.forward, .blue = exhaust.marked});
        return;
    }
    // An object that is not a GShip is treated as hull type 0, and so gets that type's shortened
    // radius and puff spacing.
    const auto* ship = dynamic_cast<const GShip*>(exhaust.ship);
    SpawnTwinExhaust(*exhaust.ship, ship != nullptr ? ship->GetHullType() : 0, !exhaust.forward);
}

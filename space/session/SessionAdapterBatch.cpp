// The server's projectile batches: each record becomes a shot where the server saw it,
// catching up the lag over the next frames, or a missile for the missile items. A
// batch can hold hundreds of records, so a record costs one lookup and at most one
// object, and shots the player would never see are not made at all.
#include "space/session/SessionAdapter.h"
#include "space/weapons/WeaponFire.h"

#include "space/world/SpaceWorld.h"
#include "space/weapons/WeaponTables.h"

#include "game/BodyFormulas.h"
#include "game/tables/ItemCode.h"
#include "game/tables/WeaponTuning.h"
#include "space/weapons/GAnimatedBullet.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// Turns one server projectile record into one object in the world, or into nothing. SpawnBullet
// rejects bad numbers first, then looks up the shooter, since a shot takes its team from that
// object. The item code derived from the record's kind then picks the path: missile items go to
// the view's weapon fire and end there, while guns and special weapons share the animated bullet
// path. On that path BatchShotTimeLeft decides, before anything is allocated, whether enough of
// the shot's life remains to be worth showing.
constexpr int32_t kPlainHitClass = 5;
constexpr int32_t kGunDepth = 2000;
constexpr int32_t kSpecialShotDepth = 1940;
constexpr int32_t kHeavySpecialShotDepth = 1950;
constexpr int32_t kHeavyHitClass = 4;
constexpr int32_t kSpecialWeaponDepth = 2020;
constexpr int32_t kFlowerPowerItem = 87;
constexpr int32_t kFlowerPowerDepth = 2080;
constexpr int32_t kFireWaveItem = 93;
constexpr int32_t kFireWaveDepth = 2090;
// Both ends are inclusive and are compared with the record's kind, not with the item code derived
// from it.
constexpr int32_t kFirstSpecialShot = 200;
constexpr int32_t kLastSpecialShot = 203;
constexpr float kBatchCatchUpRate = 0.04f;
constexpr float kClosingWeight = 0.002f;
// Beyond the field the server keeps its objects in.
constexpr float kFieldLimit = 20000.0f;

bool IsSplashItem(int32_t item)
{
    return (item >= 1 && item <= 4) || item == 13 || item == 22 || item == 82 || item == 86 || item == 200 || item == 201;
}

bool Finite(float value, float limit)
{
    return std::isfinite(value) && std::fabs(value) < limit;
}

}  // namespace

float SessionAdapter::BatchShotTimeLeft(float lifetime, float age, float lag, const Brisk::Vector2& position,
                                   const Brisk::Vector2& velocity, const Brisk::Vector2& player)
{
    const Brisk::Vector2 toPlayer = player - position;
    const float speed = velocity.Length();
    const float distance = toPlayer.Length();
    // Zero for a shot flying straight at the player, more negative the more it flies away.
    const float along = velocity.x * toPlayer.x + velocity.y * toPlayer.y;
    // The quotient is speed times (cosine of the angle to the player minus 1), so distance cancels
    // out. At speed 500, a shot going straight away gives -1000 * 0.002 = -2 seconds, one crossing
    // at right angles -1. The floor of 0.0001 avoids dividing by zero when the shot sits on the
    // player, and the minimum keeps rounding from adding time.
    const float closing = std::min(0.0f, (along - speed * distance) / std::max(0.0001f, distance) * kClosingWeight);
    // With lifetime 3, age 0.5 and lag 0.1, a shot heading at the player has 2.4 left; flying
    // straight away at speed 500 leaves 0.4.
    return lifetime - (age + lag) + closing;
}

void SessionAdapter::SpawnBullet(const BulletRecord& bullet)
{
    // The record's value carries the shot's age as the bits of a float.
    const float age = std::bit_cast<float>(bullet.value);
    if (!Finite(bullet.x, kFieldLimit) || !Finite(bullet.y, kFieldLimit) || !Finite(bullet.vx, kFieldLimit)
        || !Finite(bullet.vy, kFieldLimit) || !std::isfinite(age) || !std::isfinite(bullet.lag))
        return;
    GObj* shooter = world_.FindObjectById(int32_t(bullet.shooterId), false, false);
    if (shooter == nullptr)
        return;
    const int32_t item = ShotKindItemCode(bullet.kind);
    const Brisk::Vector2 position(bullet.x, bullet.y);
    const Brisk::Vector2 velocity(bullet.vx, bullet.vy);
    // The y component goes in before x; swapping them would turn the shot.
    const float facing = float(VectorToFacing128(bullet.vy, bullet.vx));

    int32_t hitClass = kPlainHitClass;
    int32_t depth = kGunDepth;
    const float frameTime = WeaponTables::GetShotInterval(item);
    const bool lit = WeaponTables::IsAreaHitCode(item);
    // The kind sets the hit class here, and it stays even if a special weapon item replaces the
    // depth below.
    if (bullet.kind >= kFirstSpecialShot && bullet.kind <= kLastSpecialShot) {
        hitClass = SpecialShotClass(bullet.kind);
        depth = hitClass == kHeavyHitClass ? kHeavySpecialShotDepth : kSpecialShotDepth;
    }
    if (IsMissileItem(item)) {
        // A missile is given the lag but not the age, and it leaves before the time-left test, so
        // that test never drops one.
        view_.Fire().SpawnMissile(WeaponFire::MissileLaunch{.hardwareKind = ItemToHardwareKind(item),
                                                    .shooter = shooter,
                                                    .position = position,
                                                    .velocity = velocity,
                                                    .heading = facing,
                                                    .catchUp = false,
                                                    .lag = bullet.lag});
        return;
    }
    const bool special = IsSpecialWeaponItem(item);
    const int32_t specialNumber = special ? ItemToSpecialWeaponIndex(item) : -1;
    const int32_t gunIndex = special ? 0 : ItemToGunIndex(item);
    if (special)
        depth = item == kFlowerPowerItem ? kFlowerPowerDepth : (item == kFireWaveItem ? kFireWaveDepth : kSpecialWeaponDepth);

    const float lifetime = WeaponTables::Tuning().ShotLifetime(item);
    // Without a player ship the test below still runs, measured against the origin.
    const Brisk::Vector2 player = world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetPosition() : Brisk::Vector2(0.0f, 0.0f);
    if (BatchShotTimeLeft(lifetime, age, bullet.lag, position, velocity, player) < kLeastBatchShotTime)
        return;

    // Every early return lies above this allocation, so no path abandons the bullet before the
    // world receives it.
    auto* shot = new GAnimatedBullet(frameTime, 0, gunIndex, int32_t(bullet.shooterId), shooter->State().team, 0);
    shot->SetSession(view_.GetObjectRoles());
    shot->SetShooter(shooter);
    shot->SetLifetime(lifetime);
    // The age goes in without the lag, which is handed over separately as catch-up time, although
    // the time-left test counted both.
    shot->SetAge(age);
    SetCatchUpTime(*shot, bullet.lag);
    shot->MutableState().catchUpRate = kBatchCatchUpRate;
    shot->SetPosition(position.x, position.y);
    shot->SetVelocity(velocity.x, velocity.y);
    if (lit)
        shot->SetLighting(true, frameTime > 0.0f);
    shot->SetHeading(facing, true);
    shot->CreateCopy(position, velocity, facing);
    shot->SetClipRect(view_.ViewRect());
    // Only one of the two numbers is meaningful: specialNumber is -1 for a gun, and gunIndex is a
    // plain 0 for a special weapon.
    shot->SetSpriteName(special ? WeaponTables::GetEffectSpriteName(specialNumber) : WeaponTables::GetBulletSpriteName(gunIndex));
    shot->SetDrawsWhole(true);
    shot->SetZ(depth, false);
    shot->SetHitClass(hitClass);
    if (special)
        shot->SetSpecialKind(specialNumber);
    shot->SetSplash(IsSplashItem(item));
    // Added last, so the world receives the shot with its depth, hit class and splash already set.
    world_.AddObject(shot);
}

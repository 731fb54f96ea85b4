// The special weapons a fire event uses (shots, beams, the cloak, the afterburner,
// the warp effects, the Repeller's push and the fans of shots) and the missiles.
// Every special weapon needs its shooter; one whose pooled effect cannot be had
// ends without effect, sound or request.
#include "space/weapons/WeaponFire.h"
#include "space/weapons/WeaponTables.h"

#include "space/arena/ArenaView.h"
#include "space/effects/EffectSpawner.h"
#include "space/world/SpaceWorld.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "game/MotionFormulas.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "game/tables/WeaponTuning.h"
#include "space/GFX.h"
#include "space/SpaceSpriteSet.h"
#include "space/ships/GOtherShip.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GFlower.h"
#include "space/weapons/GMissile.h"
#include "space/weapons/GPointDefense.h"
#include "space/weapons/GTractorBeam.h"
#include "space/weapons/ShotFan.h"

#include <algorithm>
#include <cmath>

namespace {

// Depths handed to SetZ, one per kind of object, rising from the single shots through beams, warp
// effects, flowers and fans to the missiles. Changing one value can reorder its kind against the
// others, so compare the whole list first.
constexpr int32_t kSingleShotDepth = 2020;
constexpr int32_t kBeamDepth = 2050;
constexpr int32_t kWarpDepth = 2060;
constexpr int32_t kFlowerDepth = 2080;
constexpr int32_t kFanDepth = 2090;
constexpr int32_t kMissileDepth = 2250;
// Status code that marks a slot as held by the tractor beam. Case 6 tests it to tell whether the
// beam is already running.
constexpr int32_t kTractorCode = 84;
// Internal number for a stop event. It lies outside 0 to 15, so the range check before the fire
// sound leaves a stop without one.
constexpr int32_t kStopSpecial = 17;
// Sound levels: 140 for the player's own special fire, 127 when there is no player ship to measure
// a distance from, and 171 as the ceiling for a missile launch.
constexpr int32_t kSpecialOwnFireLevel = 140;
constexpr int32_t kSpecialLevelWithoutShip = 127;
constexpr int32_t kMissileLevelCap = 171;
constexpr int kFlowerShots = 16;
constexpr const char* kWarpSprite = "WarpAnim";

// The afterburner's timer after one use: back to 0 above 3, else 3 less, not below -4.
float AfterburnerAfterUse(float level)
{
    // Both branches meet at 3, so the result has no jump: 5 gives 0, 3 gives 0, 2 gives -1, and -2
    // would give -5 but is held at -4.
    return level > 3.0f ? 0.0f : std::max(-4.0f, level - 3.0f);
}

}  // namespace

// PrepareFire works out origin, motion and factors, the switch creates the effect, and the common
// tail sends the request, plays the sound and stamps the shooter. Inside the switch, break reaches
// that tail while return skips all of it, so a new case must choose between them deliberately.
void WeaponFire::HandleSpecialWeaponFire(int32_t number, const FireEvent& event)
{
    FirePrep prep;
    // The shooter is dereferenced right after this without a null check, so PrepareFire has to
    // return false when there is none.
    if (!PrepareFire(event, true, number, prep))
        return;
    GObj* shooter = prep.shooter;
    // A stop needs no effect of its own and goes to the shared stop case. Number 7 is exempt
    // because switching the cloak off shows a warp effect and depends on the current status.
    if (prep.stop && number != 7)
        number = kStopSpecial;
    // A copy, because the cloak and stop cases turn it into the stop mount for the request, while
    // event.mount must keep its value for the status slot.
    int32_t mount = event.mount;
    bool silent = false;
    Brisk::Vector2 soundOrigin = shooter->GetPosition();
    const auto* other = shooter->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(shooter) : nullptr;
    const bool chained = !prep.own;

    // A shot of the special weapon with the prepared origin and motion, its copy
    // catching up where the shooter now is for another ship's.
    auto finishShot = [&](GBullet* shot, int32_t depth) {
        shot->SetSession(roles_);
        shot->SetShooter(shooter);
        shot->SetSpecialKind(number);
        shot->SetPosition(prep.origin.x, prep.origin.y);
        shot->SetVelocity(prep.velocity.x, prep.velocity.y);
        shot->MutableState().team = event.team;
        shot->SetClipRect(*viewRect_);
        shot->SetSpriteName(WeaponTables::GetEffectSpriteName(number));
        shot->SetDrawsWhole(true);
        shot->SetZ(depth, false);
        shot->SetHeading(prep.heading, true);
        shot->SetLifetime(prep.lifetime);
        MoveToFreeSpot(*shot);
        // The shot itself flies from the prepared origin. For another ship the copy starts from
        // the shooter's present muzzle, velocity and heading, and the catch-up time is set before
        // the copy is made. The shot joins the world last, fully configured.
        if (chained) {
            SetCatchUpTime(*shot, event.catchUpTime);
            shot->CreateCopy(prep.muzzle, prep.shooterVelocity, prep.shooterHeading);
        }
        world_.AddObject(shot);
    };
    auto warpEffect = [&](const Brisk::Vector2& at, const Brisk::Vector2& velocity) -> GFX* {
        // Returns null when no effect can be had. The effect is not in the world yet: the caller
        // tints it if needed and then adds it.
        GFX* effect = effects_.TakeEffectAt(at, velocity, kWarpSprite, kWarpDepth);
        return effect;
    };

    switch (number) {
    case 0: {
        GFX* effect = warpEffect(shooter->GetPosition(), shooter->GetVelocity());
        if (effect == nullptr)
            return;
        world_.AddEffect(effect);
        break;
    }
    case 1:
    case 4:
    case 5:
    case 13:
    case 14: {
        const bool animated = number == 1 || number == 4 || number == 14;
        // Number 4 steps its frames every 0.025 s, or 40 a second; 1 and 14 every 0.03125 s, or 32
        // a second. 5 and 13 are not animated and pass -1.
        const float frameTime = number == 4 ? 0.025f : (animated ? 0.03125f : -1.0f);
        auto* shot = new GAnimatedBullet(frameTime, 0, number == 4 ? 2 : 0, event.shooterId, event.team, prep.statusSlot);
        if (number == 4)
            shot->SetSplash(true);
        if (number == 5)
            shot->SetLighting(true, false);
        finishShot(shot, kSingleShotDepth);
        break;
    }
    case 2:
        // The timer lives in two places: the player's in the ship record, another ship's in its
        // GOtherShip. No object is created, but the break still leads to the request and the
        // sound.
        if (shooter == world_.PlayerShip()) {
            if (ClientShip* record = ShipRecord())
                record->SetModeLevel(AfterburnerAfterUse(record->GetModeLevel()));
        } else if (auto* ship = shooter->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(shooter) : nullptr) {
            ship->SetAfterburnerTime(AfterburnerAfterUse(ship->GetAfterburnerTime()));
        }
        break;
    case 3: {
        auto* beam = new GPointDefense(4, event.shooterId, prep.beamFactor * 350.0f, prep.statusSlot);
        beam->MutableState().team = event.team;
        beam->SetSession(roles_);
        beam->SetZ(kBeamDepth, false);
        // Taken directly from the tuning table, not from prep.lifetime, which includes the
        // shooter's modules. Only the beam factor scales this weapon: 1.2 turns 350 into 420.
        beam->SetLifetime(WeaponTables::Tuning().ShotLifetime(SpecialWeaponIndexToItem(3)));
        beam->SetSpecialKind(3);
        beam->SetShooter(shooter);
        world_.AddObject(beam);
        break;
    }
    case 6: {
        const int32_t index = event.mount == 4 ? 2 : (event.mount == 1 ? 1 : 0);
        // A repeated start while the slot already holds the beam ends here, so no second beam,
        // looping sound or request arises.
        if (shooter->GetStatusCode(index) == kTractorCode)
            return;
        SetShipStatusCode(*shooter, index, kTractorCode, event.stamp);
        auto* beam = new GTractorBeam(4, event.shooterId, prep.beamFactor * 350.0f, prep.statusSlot);
        beam->MutableState().team = event.team;
        beam->SetSession(roles_);
        beam->SetZ(kBeamDepth, false);
        beam->SetSpecialKind(6);
        beam->SetShooter(shooter);
        world_.AddObject(beam);
        // Clears whatever sustained shots the slot still had. Passing the new beam's id spares it
        // from being ended along with them.
        ExpireOwnShots(event.shooterId, prep.statusSlot, beam->GetId());
        break;
    }
    case 7: {
        const bool cloaked = shooter->GetStatusCode(prep.statusSlot) == GObj::kCloakCode;
        // The player's own fire toggles: cloaked means uncloak. A start from the server never
        // toggles, so one arriving while the ship is cloaked sets the cloak again. A stop always
        // asks to uncloak.
        const bool uncloak = (cloaked && !event.fromServer) || prep.stop;
        if (uncloak && !cloaked) {
            // Nothing to switch off: the server hears of the stop, no effect shows.
            silent = true;
            mount = StopMountOf(mount);
            break;
        }
        // The effect is taken before any status changes, so when none can be had the ship keeps
        // its present cloak state.
        GFX* effect = warpEffect(shooter->GetPosition(), shooter->GetVelocity());
        if (effect == nullptr)
            return;
        if (uncloak) {
            // Own fire on mount 1 while cloaked clears slot 1 through event.mount, then the
            // request goes out with mount 3, so the server receives a stop and not another start.
            ClearWeaponStatus(shooter, event.mount, event.stamp);
            mount = StopMountOf(mount);
            effect->SetTint(105, 205, 205, 255);
        } else {
            SetShipStatusCode(*shooter, event.mount == 0 ? 0 : (event.mount == 4 ? 2 : 1), GObj::kCloakCode, event.stamp);
            effect->SetTint(205, 80, 180, 255);
        }
        world_.AddEffect(effect);
        break;
    }
    case 8:
        // Only the player's ship launches its missile from here; for another shooter just the
        // common tail runs. The launch leaves catchUp false, so no copy is made.
        if (shooter == world_.PlayerShip())
            SpawnMissile(MissileLaunch{.hardwareKind = 8,
                                       .shooter = shooter,
                                       .position = event.position,
                                       .velocity = event.velocity,
                                       .heading = event.heading});
        break;
    case 9: {
        // Every client draws the same pattern from the event's value.
        Brisk::ReseedShared(event.value);
        const float factor = shooter == world_.PlayerShip() ? prep.bulletFactor
                                                    : (other != nullptr ? other->GetEquipment().GetModuleFactorG() : 1.0f);
        // Each pass draws from the shared generator in a fixed order: speed, facing, frame,
        // lifetime. Adding, dropping or reordering a draw changes every later flower and breaks
        // the match between clients.
        for (int i = 0; i < kFlowerShots; ++i) {
            // The draw adds 0 to 255 before the factor applies: with prep.speed 100 and factor 1
            // the speeds run from 100 to 355.
            const float speed = (static_cast<float>(Brisk::SharedRandomNumber() & 0xFF) + prep.speed) * factor;
            // The mask wraps the sum into the 128 facings: a draw of 200 with heading 100 gives
            // 300, which becomes 44.
            const int facing = (static_cast<int>(Brisk::SharedRandomNumber() & 0xFF) + static_cast<int>(event.heading)) & 127;
            const Brisk::Vector2 direction = FacingToVector128(facing);
            auto* flower = new GFlower(event.shooterId, event.team, prep.statusSlot);
            flower->SetSession(roles_);
            flower->SetShooter(shooter);
            flower->SetSpecialKind(9);
            const Brisk::Vector2 velocity = event.velocity + direction * speed;
            flower->SetVelocity(velocity.x, velocity.y);
            flower->SetPosition(event.position.x, event.position.y);
            flower->MutableState().team = event.team;
            flower->SetClipRect(*viewRect_);
            flower->SetSpriteName("Sparkly");
            flower->SetDrawsWhole(true);
            flower->SetZ(kFlowerDepth, false);
            flower->SetFrame(static_cast<uint32_t>(Brisk::SharedCRand().Next() % 6));
            flower->SetLifetime(prep.lifetime + Brisk::SharedRandomFloat());
            if (chained) {
                SetCatchUpTime(*flower, event.catchUpTime);
                // The copy reuses this flower's direction and speed on top of the shooter's
                // current velocity, so both follow the same pattern.
                flower->CreateCopy(shooter->GetPosition(), shooter->GetVelocity() + direction * speed, event.heading);
            }
            world_.AddObject(flower);
        }
        soundOrigin = event.position;
        break;
    }
    case 10: {
        GFX* effect = warpEffect(shooter->GetPosition(), shooter->GetVelocity());
        if (effect == nullptr)
            return;
        effect->SetTint(1, 240, 255, 255);
        world_.AddEffect(effect);
        break;
    }
    case 11: {
        for (int i = 0; i < 3; ++i) {
            const Brisk::Vector2 jitter(static_cast<float>(Brisk::RandomRange(-20, 20)),
                                        static_cast<float>(Brisk::RandomRange(-20, 20)));
            GFX* effect = warpEffect(event.position + jitter, event.velocity);
            if (effect == nullptr) {
                // Without even the first effect the weapon ends here, with no push. Running short
                // later only means fewer effects, and the push still happens.
                if (i == 0)
                    return;
                break;
            }
            effect->SetTint(240, 0, 0, 255);
            world_.AddEffect(effect);
        }
        // Only the player's own ship is accelerated, and only by a hostile shooter other than
        // itself. The shots are pushed whoever fired.
        if (shooter != world_.PlayerShip() && world_.PlayerShip() != nullptr && shooter->IsHostileTo(world_.PlayerShip())) {
            Brisk::Vector2 push;
            RepellerPush(world_.PlayerShip()->GetPosition() - event.position, push, ItemCode::Repeller);
            Accelerate(*world_.PlayerShip(), push);
        }
        PushBulletsFrom(shooter->GetPosition());
        break;
    }
    case 12:
    case 15: {
        const bool wave = number == 15;
        const std::vector<float> facings =
            ShotFan::Facings(event.heading, wave ? ShotFan::kFireWaveSpread : ShotFan::kReverseGunsSpread,
                             wave ? ShotFan::kFireWaveCount : ShotFan::kReverseGunsCount);
        for (const float facing : facings) {
            auto* shot = new GAnimatedBullet(0.025f, 2, 0, event.shooterId, event.team, prep.statusSlot);
            shot->SetSession(roles_);
            shot->SetShooter(shooter);
            shot->SetSpecialKind(number);
            shot->SetFrameTime(0.21f);
            // The direction uses the whole facing while SetHeading keeps the fraction: a facing of
            // 10.6 flies along 10 but has heading 10.6.
            const Brisk::Vector2 velocity = event.velocity + FacingToVector128(static_cast<int>(facing)) * prep.speed;
            shot->SetVelocity(velocity.x, velocity.y);
            shot->SetPosition(event.position.x, event.position.y);
            shot->MutableState().team = event.team;
            shot->SetClipRect(*viewRect_);
            shot->SetSpriteName(WeaponTables::GetEffectSpriteName(number));
            shot->SetDrawsWhole(true);
            shot->SetZ(kFanDepth, false);
            shot->SetHeading(facing, true);
            shot->SetLifetime(prep.lifetime);
            MoveToFreeSpot(*shot);
            if (chained) {
                SetCatchUpTime(*shot, event.catchUpTime);
                shot->CreateCopy(shooter->GetPosition(), shooter->GetVelocity(), shooter->State().heading);
            }
            world_.AddObject(shot);
        }
        soundOrigin = event.position;
        break;
    }
    case kStopSpecial:
        ClearWeaponStatus(shooter, event.mount, event.stamp);
        // The stop mounts 2, 3 and 5 pass through unchanged, so the request carries a stop mount
        // either way.
        mount = StopMountOf(mount);
        break;
    default:
        return;
    }

    int32_t level = kSpecialLevelWithoutShip;
    // Own fire is reported to the server here and plays at a fixed level. Another ship's level
    // follows from the distance between soundOrigin and the player's ship.
    if (prep.own) {
        FinishOwnFire(event, mount);
        level = kSpecialOwnFireLevel;
    } else if (world_.PlayerShip() != nullptr) {
        level = SoundManager::VolumeForPositions(soundOrigin.x, soundOrigin.y, world_.PlayerShip()->GetX(), world_.PlayerShip()->GetY());
    }
    // Only number 6 loops, since its beam is sustained. A cloak stop with nothing to switch off
    // stays silent.
    if (number >= 0 && number <= 15 && !silent)
        PlayFireSound(WeaponTables::Tuning().SpecialFireSound(number), number == 6, level, event.itemCode, shooter);
    shooter->MutableState().auxValue = prep.startMs;
}

GObj* WeaponFire::SpawnMissile(const MissileLaunch& launch)
{
    GObj* shooter = launch.shooter;
    if (shooter == nullptr)
        return nullptr;
    const uint32_t startMs = uint32_t(Brisk::GetTickMs());
    Brisk::Vector2 position = launch.position;
    // A position of exactly (0, 0) counts as not given and is replaced by the shooter's; (0, 5) is
    // kept as it is.
    if (position.x == 0.0f && position.y == 0.0f)
        position = shooter->GetPosition();
    const bool nuke = launch.hardwareKind == 1;
    const bool surface = launch.hardwareKind == 8;
    auto* missile = new GMissile(nuke, surface, shooter->GetId(), shooter->State().team);
    missile->SetSession(roles_);
    // The missile already has the shooter's id and the session, so the pointer is set only if it
    // has no shooter by now.
    if (missile->GetShooter() == nullptr)
        missile->SetShooter(shooter);
    missile->SetLighting(true, true);
    missile->SetLightAlpha(0);
    missile->SetHeading(launch.heading, true);
    missile->SetPosition(position.x, position.y);
    missile->SetVelocity(launch.velocity.x, launch.velocity.y);
    const auto* other = shooter->Is(ObjectKind::OtherShip) ? dynamic_cast<const GOtherShip*>(shooter) : nullptr;
    const ClientShip* record = ShipRecord();
    float factor = 1.0f;
    float stabilizer = 0.0f;
    // Another ship's modules come from its equipment; any other shooter uses the player's record.
    // With neither, factor 1 and stabilizer 0 leave the base values.
    if (other != nullptr) {
        factor = other->GetEquipment().GetModuleFactorG();
        stabilizer = other->GetEquipment().GetModuleSumF();
    } else if (record != nullptr) {
        factor = record->BulletAcceleratorFactor();
        stabilizer = record->WeaponStabilizerSum();
    }
    // A factor of 1.5 gives speed 180. A stabilizer sum of 0.5 gives a surface missile 3.17 s and
    // the others 4 s.
    missile->SetSpeed(factor * 120.0f);
    missile->SetLifetime(stabilizer + (surface ? 2.67f : 3.5f));
    missile->SetZ(kMissileDepth, false);
    // Another ship's missile never gets this flag, because the view only knows whether the player
    // sees cloaked ships.
    missile->SetSeesCloaked(other == nullptr && view_.PlayerSeesCloaked());
    if (const SpaceSpriteSet* sprites = spaceSprites_) {
        missile->SetFramesShared(true);
        missile->AddFrame(sprites->GetMissileBitmap(nuke ? 1 : (surface ? 2 : 0)), false);
    }
    // Nearness can raise the level only to the cap: 200 becomes 171, while 90 stays 90.
    int32_t level = kSpecialLevelWithoutShip;
    if (world_.PlayerShip() != nullptr)
        level = std::min(kMissileLevelCap,
                         SoundManager::VolumeForPositions(position.x, position.y, world_.PlayerShip()->GetX(), world_.PlayerShip()->GetY()));
    effects_.PlayEffectSound(nuke ? 24 : 23, level);
    world_.AddObject(missile);
    // The copy starts from the shooter's present position and motion, with the lag as its catch-up
    // time. Launches that leave catchUp false fly without one.
    if (launch.catchUp) {
        SetCatchUpTime(*missile, launch.lag);
        missile->CreateCopy(shooter->GetPosition(), shooter->GetVelocity(), shooter->State().heading);
    }
    shooter->MutableState().auxValue = startMs;
    return missile;
}

// Weapon fire: a fire event (the server's, which the session adapter hands over, or
// the player's own) routed to the gun or special handler, the guns, the status slots the sustained
// weapons keep, the damage a shot does to the player's ship, the shots fired on the
// server's word, and the looping fire sounds kept per shooter. The player's own fire
// shows at once and is then told to the server; other ships' shots start where the
// server saw them and blend toward where the shooter now is.
#include "space/weapons/WeaponFire.h"
#include "space/weapons/WeaponTables.h"

#include "space/arena/ArenaView.h"
#include "space/effects/EffectSpawner.h"
#include "space/PlayerShipRecord.h"
#include "space/session/SessionModes.h"
#include "space/session/SessionStep.h"
#include "space/session/ShownPlaceSession.h"
#include "space/world/SpaceWorld.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/records/ClientShip.h"
#include "game/settings/GalaxySettings.h"
#include "game/tables/ItemCode.h"
#include "game/tables/WeaponTuning.h"
#include "protocol/messages/ServerTime.h"
#include "protocol/requests/SessionRequests.h"
#include "space/ObserverView.h"
#include "space/ShotLaunch.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "space/weapons/GAlien.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GBiodome.h"
#include "space/weapons/GDeathRay.h"
#include "space/weapons/GLaser.h"
#include "space/weapons/GMine.h"
#include "space/weapons/GPlasmaBeam.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"

namespace {

constexpr int32_t kGunShotDepth = 2000;
constexpr int32_t kGravitonDepth = 2030;
constexpr int32_t kLaserDepth = 2050;
constexpr int32_t kDeathRayDepth = 2100;
constexpr float kMuzzleOffset = 20.0f;
constexpr int32_t kOwnFireLevel = 140;
constexpr int32_t kLevelWithoutShip = 127;
// Takes the place of the gun index when the event's mount is a stop mount, so that HandleGunFire
// clears the status slot instead of launching anything.
constexpr int32_t kStopGun = 7;
constexpr int32_t kNoGun = 6;
constexpr int32_t kBoostSound = 7;
constexpr int32_t kBoostLevel = 160;
constexpr int32_t kBallReleaseSound = 39;
constexpr float kPushReach = 700.0f;
constexpr int32_t kFirstShotKind = 200;
constexpr int32_t kLastWeaponShotKind = 203;
constexpr int32_t kFizzleSound = 52;
constexpr int32_t kFizzleLevel = 115;
constexpr int64_t kFizzleSeconds = 2;
constexpr float kFizzleFrame = 0.05f;

bool IsObserverMode()
{
    // Without a registered view the client counts as not observing.
    const ObserverView* view = Brisk::ServiceSlot<ObserverView>::Get();
    return view != nullptr && view->IsObserverMode();
}

}  // namespace

// The viewRect link must point to a rectangle by the time a gun shot is made, since HandleGunFire
// dereferences it; the sound link may be null, and its uses check for that.
WeaponFire::WeaponFire(ArenaView& view, SpaceWorld& world, EffectSpawner& effects, PlayerFlight& flight,
                       PlayerCondition& condition, ShownPlaceSession& shownPlace, const Links& links)
    : view_(view)
    , world_(world)
    , effects_(effects)
    , flight_(flight)
    , condition_(condition)
    , shownPlace_(shownPlace)
    , roles_(links.roles)
    , viewRect_(links.viewRect)
    , sound_(links.sound)
    , spaceSprites_(links.spaceSprites)
{
}

ClientShip* WeaponFire::ShipRecord()
{
    return PlayerShipRecord::GetPlayerShipRecord();
}

bool WeaponFire::CanShowWeaponEffects() const
{
    return view_.Step().GetTravelState() == 0 && !view_.Modes().IsEditorOrObserver();
}

// A remote ship keeps the stamp, which gates the later starts and stops of its
// sustained weapons.
void WeaponFire::SetShipStatusCode(GObj& ship, int32_t index, int32_t code, uint32_t stamp)
{
    if (auto* other = ship.Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(&ship) : nullptr) {
        other->SetStatusCodeAt(index, code, stamp);
        return;
    }
    // Ships other than GOtherShip, the player's own among them, get the code without the stamp, so
    // the stale-event check in OnWeaponFired does not apply to them.
    ship.SetStatusCode(index, code);
}

// A weapon's start and stop mounts share one slot (0 and 2, 1 and 3, 4 and 5), so a stop clears
// the very code its start has set. Unknown mounts give -1, which callers must check before
// indexing with it.
int32_t WeaponFire::MountStatusSlot(int32_t mount)
{
    switch (mount) {
    case 0:
    case 2:
        return 0;
    case 1:
    case 3:
        return 1;
    case 4:
    case 5:
        return 2;
    default:
        return -1;
    }
}

// Start mounts 0, 1 and 4 become 2, 3 and 5; a mount that already means stop comes back unchanged,
// so applying this twice does no harm.
int32_t WeaponFire::StopMountOf(int32_t mount)
{
    switch (mount) {
    case 0:
        return 2;
    case 1:
        return 3;
    case 4:
        return 5;
    default:
        return mount;
    }
}


// Completes a bare ship id and mount into a full FireEvent and passes it to OnWeaponFired. The
// player's item comes from the ship record, another ship's from its GOtherShip; team, position,
// velocity and heading are read from the ship as it is now.
void WeaponFire::FireMountedWeapon(int32_t shipId, int32_t mount, uint32_t stamp, bool fromServer, uint32_t extra)
{
    // The player's own fire has no delay to make up, so its catch-up time is 0.
    const float lag = fromServer ? ServerTime::Lag(stamp) : 0.0f;
    FireEvent event{.shooterId = shipId,
                    .fromServer = fromServer,
                    .catchUpTime = lag,
                    .mount = mount,
                    .value = extra,
                    .stamp = stamp};
    GObj* ship = nullptr;
    if (world_.PlayerShip() != nullptr && shipId == world_.PlayerShipId()) {
        if (!CanShowWeaponEffects())
            return;
        ship = world_.PlayerShip();
        // Ordered by status slot rather than by mount: mount 1 has slot 1 and so reads the special
        // weapon.
        static constexpr ClientShip::EquipmentSlot kPairs[3] = {ClientShip::FirstWeapon, ClientShip::SpecialWeapon,
                                                                ClientShip::SecondWeapon};
        const int32_t slot = MountStatusSlot(mount);
        if (const ClientShip* record = ShipRecord(); record != nullptr && slot >= 0) {
            event.itemCode = record->GetEquipment(kPairs[slot]).code;
            event.level = record->GetEquipment(kPairs[slot]).grade;
        }
    } else {
        GObj* found = world_.FindObjectById(shipId, false, false);
        auto* other = found != nullptr && found->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(found) : nullptr;
        // Without the ship there is neither an item code nor a position to fill the event with.
        if (other == nullptr) {
            Brisk::DebugLine("WeaponFire: mounted-weapon fire for unknown ship %d dropped", shipId);
            return;
        }
        ship = other;
        switch (MountStatusSlot(mount)) {
        case 0:
            event.itemCode = other->GetPrimaryWeapon();
            break;
        case 1:
            event.itemCode = other->GetMountedWeaponCode();
            break;
        case 2:
            event.itemCode = other->GetSecondaryWeapon();
            break;
        default:
            break;
        }
    }
    event.team = ship->State().team;
    event.position = ship->GetPosition();
    event.velocity = ship->GetVelocity();
    event.heading = ship->State().heading;
    OnWeaponFired(event);
}

// Filters a fire event, then routes it by item code. The order matters: the ball check comes
// before routing so that a held ball suppresses the player's weapons altogether, and the stamp
// check comes before a handler can overwrite the stored status. A code that is no special, gun or
// shot kind ends here without effect.
void WeaponFire::OnWeaponFired(const FireEvent& event)
{
    if (MountStatusSlot(event.mount) < 0) {
        Brisk::DebugLine("WeaponFire: weapon fire on mount %d dropped", event.mount);
        return;
    }
    const bool stop = IsStopFireMount(event.mount);
    // While the player's ship holds the ball the fire keys drive the boost instead.
    if (flight_.PlayerHoldsBall() && world_.PlayerShip() != nullptr && event.shooterId == world_.PlayerShipId()) {
        if (auto* ship = dynamic_cast<GPlayerShip*>(world_.PlayerShip())) {
            // A stop ends the boost whoever sent it, but a start counts only when it is the
            // player's own; one from the server is swallowed by the return below.
            if (ship->IsBoostOn() && stop)
                SetPlayerBoost(*ship, false);
            else if (!ship->IsBoostOn() && !stop && !event.fromServer)
                SetPlayerBoost(*ship, true);
        }
        return;
    }
    // A late start must not restart a sustained weapon that was already stopped.
    if (IsSustainedWeapon(event.itemCode)) {
        GObj* shooter = world_.FindObjectById(event.shooterId, false, false);
        if (auto* other = shooter != nullptr && shooter->Is(ObjectKind::OtherShip) ? dynamic_cast<GOtherShip*>(shooter) : nullptr)
            if (event.stamp < other->GetStoredStatusCode(MountStatusSlot(event.mount)))
                return;
    }
    if (IsSpecialWeaponItem(event.itemCode)) {
        HandleSpecialWeaponFire(ItemToSpecialWeaponIndex(event.itemCode), event);
        return;
    }
    const bool gun = event.itemCode >= ItemCode::FirstGun && event.itemCode <= ItemCode::FirstGun + 5;
    // Kinds 200 to 203 take the same path as the six guns, with ItemToGunIndex mapping both to a
    // gun index.
    const bool shotKind = event.itemCode >= kFirstShotKind && event.itemCode <= kLastWeaponShotKind;
    if (gun || shotKind)
        HandleGunFire(ItemToGunIndex(event.itemCode), event);
}

// Gathers what a gun or special needs before it fires: the shooter, status slot, module factors,
// speed, lifetime and launch place. False means that nothing may be fired, shown or reported, and
// prep may then be only partly filled. A gun can do without a known shooter and uses the event's
// values; a special cannot.
bool WeaponFire::PrepareFire(const FireEvent& event, bool special, int32_t number, FirePrep& prep)
{
    prep.startMs = uint32_t(Brisk::GetTickMs());
    prep.shooter = world_.FindObjectById(event.shooterId, false, false);
    if (world_.PlayerShip() == nullptr || (special && prep.shooter == nullptr))
        return false;
    // The clamp gives an unknown mount slot 0, so the slot can be used as an index.
    prep.statusSlot = std::max(0, MountStatusSlot(event.mount));
    const auto* other = prep.shooter != nullptr && prep.shooter->Is(ObjectKind::OtherShip) ? dynamic_cast<const GOtherShip*>(prep.shooter)
                                                                                : nullptr;
    const ClientShip* record = ShipRecord();
    // True for the player's ship even when the event came from the server, so its modules still
    // count. The narrower prep.own below also requires that the fire did not come from the server.
    const bool ownShooter = prep.shooter != nullptr && prep.shooter == world_.PlayerShip();
    float stabilizer = 0.0f;
    if (ownShooter && record != nullptr) {
        prep.bulletFactor = record->BulletAcceleratorFactor();
        prep.beamFactor = record->BeamExtenderFactor();
        stabilizer = record->WeaponStabilizerSum();
    } else if (other != nullptr) {
        prep.beamFactor = other->GetEquipment().GetModuleFactorH();
        stabilizer = other->GetEquipment().GetModuleSumF();
    }
    const float tableSpeed = special ? WeaponTables::Tuning().SpecialSpeed(number) : WeaponTables::Tuning().GunSpeed(number);
    // The bullet factor applies to the player's ship alone; shots of other ships keep the table
    // speed.
    prep.speed = tableSpeed * (ownShooter ? prep.bulletFactor : 1.0f);
    const float tableLifetime =
        special ? WeaponTables::Tuning().ShotLifetime(SpecialWeaponIndexToItem(number)) : WeaponTables::Tuning().GunShotLifetime(number);
    // The stabilizer is added, not multiplied: a table lifetime of 2 with a sum of 0.5 gives 2.5,
    // and a shooter without one keeps the table value.
    prep.lifetime = tableLifetime + stabilizer;

    prep.own = ownShooter && !event.fromServer;
    if (prep.own) {
        if (!CanShowWeaponEffects())
            return false;
        const bool refused = special ? (number != 0 && number != 2 && number != 17) : number != kStopGun;
        if (shownPlace_.IsInUNSpace() && refused) {
            if (special && number == 7) {
                // The refused cloak must not leave its code in the status slot, so the slot is
                // cleared along with the message.
                ClearWeaponStatus(prep.shooter, event.mount, event.stamp);
                flight_.ShowRefusal("We are not allowed to cloak in U.N. space, Captain.", 3.0f);
            } else {
                ShowWeaponFizzle();
                flight_.ShowRefusal("Can't fire weapons in U.N.-controlled space.", 3.0f);
            }
            // This also keeps the refused fire from the server, because HandleGunFire reaches
            // FinishOwnFire only after a successful preparation.
            return false;
        }
    }
    prep.stop = IsStopFireMount(event.mount);

    // Two launch states are kept. Origin, velocity and heading say where the shot starts; muzzle,
    // shooterVelocity and shooterHeading say where the shooter would fire it from now. Both begin
    // with the event's values, which remain in use when no shooter is found.
    prep.origin = event.position;
    prep.velocity = event.velocity;
    prep.heading = event.heading;
    prep.muzzle = event.position;
    prep.shooterVelocity = event.velocity;
    prep.shooterHeading = event.heading;
    if (prep.shooter != nullptr) {
        Brisk::Vector2 facing = prep.shooter->State().direction;
        facing.Normalize();
        prep.muzzle = prep.shooter->GetPosition() + facing * kMuzzleOffset;
        // The shot inherits the ship's motion: a ship moving at (50, 0), facing (1, 0), with shot
        // speed 300 gives (350, 0).
        prep.shooterVelocity = prep.shooter->GetVelocity() + facing * prep.speed;
        prep.shooterHeading = prep.shooter->State().heading;
        // The player's own shot has no older state to blend from, so it starts right at the
        // current muzzle.
        if (prep.own) {
            prep.origin = prep.muzzle;
            prep.velocity = prep.shooterVelocity;
            prep.heading = prep.shooterHeading;
        }
    }
    return true;
}

// Carries out a gun event by index: 0 to 2 launch a flying shot, 3 to 5 start a sustained beam, 7
// stops one, and 6 launches nothing but still runs the common end. That end reports the player's
// own fire, plays the sound and notes the time; the early returns skip all of it.
void WeaponFire::HandleGunFire(int32_t gunIndex, const FireEvent& event)
{
    FirePrep prep;
    if (!PrepareFire(event, false, gunIndex, prep))
        return;
    // Done after PrepareFire, which needs the real gun index for the speed and lifetime tables.
    if (prep.stop)
        gunIndex = kStopGun;
    GObj* shooter = prep.shooter;
    int32_t mount = event.mount;
    if (gunIndex >= 0 && gunIndex <= 2) {
        auto* shot = new GAnimatedBullet(-1.0f, 0, gunIndex, event.shooterId, event.team, prep.statusSlot);
        shot->SetSession(roles_);
        shot->SetShooter(shooter);
        shot->SetPosition(prep.origin.x, prep.origin.y);
        shot->SetVelocity(prep.velocity.x, prep.velocity.y);
        shot->MutableState().team = event.team;
        shot->SetClipRect(*viewRect_);
        shot->SetSpriteName(WeaponTables::GetBulletSpriteName(gunIndex));
        shot->SetDrawsWhole(true);
        shot->SetZ(kGunShotDepth, false);
        shot->SetHeading(prep.heading, true);
        shot->SetLifetime(prep.lifetime);
        MoveToFreeSpot(*shot);
        // Shots that are not the player's own start at the event's place; the catch-up time and a
        // copy with the shooter's present muzzle, velocity and heading let them blend toward it.
        if (!prep.own) {
            SetCatchUpTime(*shot, event.catchUpTime);
            shot->CreateCopy(prep.muzzle, prep.shooterVelocity, prep.shooterHeading);
        }
        world_.AddObject(shot);
    } else if (gunIndex >= 3 && gunIndex <= 5) {
        // A beam hangs on its shooter's status code, so unlike a flying shot it cannot exist
        // without one.
        if (shooter == nullptr)
            return;
        static constexpr int32_t kBeamCodes[3] = {14, 15, 16};
        const int32_t code = kBeamCodes[gunIndex - 3];
        const int32_t index = event.mount == 4 ? 2 : 0;
        // The code is already set while this beam runs, so a repeated start creates no second
        // beam, sends no second report and starts no second loop sound.
        if (shooter->GetStatusCode(index) == code)
            return;
        SetShipStatusCode(*shooter, index, code, event.stamp);
        GBullet* beam = nullptr;
        if (gunIndex == 3) {
            // The extender scales the beam's reach: a factor of 1.2 turns 300 into 360.
            beam = new GPlasmaBeam(3, event.shooterId, prep.beamFactor * 300.0f, prep.statusSlot);
            beam->SetZ(kGravitonDepth, false);
        } else if (gunIndex == 4) {
            beam = new GLaser(4, event.shooterId, prep.beamFactor * 400.0f, prep.statusSlot);
            beam->SetZ(kLaserDepth, false);
        } else {
            beam = new GDeathRay(event.shooterId, prep.statusSlot);
            beam->SetSpriteName("DeathRay");
            beam->SetDrawsWhole(true);
            beam->SetZ(kDeathRayDepth, false);
        }
        beam->MutableState().team = event.team;
        beam->SetSession(roles_);
        beam->SetShooter(shooter);
        world_.AddObject(beam);
        // Ends older sustained shots of the same trigger slot, sparing the new beam by its id;
        // without that id the beam just added would end too.
        if (event.shooterId > 0)
            ExpireOwnShots(event.shooterId, prep.statusSlot, beam->GetId());
    } else if (gunIndex == kStopGun) {
        if (shooter != nullptr)
            SetShipStatusCode(*shooter, event.mount == 4 || event.mount == 5 ? 2 : 0, 0, event.stamp);
        // Index 7 can also come from the item code while the mount is still a start mount; the
        // server is then told the matching stop, for example 2 for mount 0.
        mount = StopMountOf(event.mount);
    } else if (gunIndex != kNoGun) {
        return;
    }

    int32_t level = kLevelWithoutShip;
    if (prep.own) {
        FinishOwnFire(event, mount);
        level = kOwnFireLevel;
    } else if (world_.PlayerShip() != nullptr) {
        // Fire that is not the player's own is heard by the distance between the shot's origin and
        // the player's ship.
        level = SoundManager::VolumeForPositions(prep.origin.x, prep.origin.y, world_.PlayerShip()->GetX(), world_.PlayerShip()->GetY());
    }
    // A stop has become index 7 by now and so makes no fire sound.
    if (gunIndex >= 0 && gunIndex <= 5)
        PlayFireSound(WeaponTables::Tuning().GunFireSound(gunIndex), IsSustainedGun(gunIndex), level, event.itemCode, shooter);
    // Reached by stops and by index 6 as well, so the time noted is that of the last handled gun
    // event, not just of the last shot.
    if (shooter != nullptr)
        shooter->MutableState().auxValue = prep.startMs;
}

// Reports the player's own fire once it has been shown. What is sent is the event's position,
// velocity and heading, not the muzzle values worked out in PrepareFire; the mount is passed
// separately because a stop may have changed it.
void WeaponFire::FinishOwnFire(const FireEvent& event, int32_t mount)
{
    SessionRequests::SendShipCommand(static_cast<uint8_t>(mount), {event.position.x, event.position.y, event.velocity.x,
                                                                   event.velocity.y, event.heading});
    // The radar keeps its panel while the player fights.
    view_.Modes().StampOwnFire(Brisk::GetTickMs());
    if (IsObserverMode())
        if (auto* ship = dynamic_cast<GPlayerShip*>(world_.PlayerShip()); ship != nullptr && ship->GetShadowShip() != nullptr)
            ship->SyncStatusCodesToShadow(event.stamp);
}

void WeaponFire::PlayFireSound(int32_t soundId, bool looped, int32_t level, int32_t itemCode, GObj* shooter)
{
    // The item's bonus lowers the volume: level 140 with a bonus of 20 plays at 120, and a result
    // of 0 or less plays nothing.
    level -= WeaponTables::GetItemShotBonus(itemCode);
    if (soundId < 0 || level <= 0)
        return;
    if (looped && sound_ != nullptr) {
        const int handle = sound_->PlaySound(soundId, level, true, false);
        // The handle has to be kept with the shooter's id, as StopLoopSounds finds the loops to
        // end by that id.
        if (handle >= 0 && shooter != nullptr)
            loopSounds_.push_back(LoopSound{handle, shooter->GetId()});
        return;
    }
    // A looped sound without a sound manager falls through to here and is dropped rather than
    // played once.
    if (!looped)
        effects_.PlayEffectSound(soundId, level);
}

// Does nothing for a null ship or an unknown mount, so callers need not check either.
void WeaponFire::ClearWeaponStatus(GObj* ship, int32_t mount, uint32_t stamp)
{
    const int32_t slot = MountStatusSlot(mount);
    if (ship == nullptr || slot < 0)
        return;
    SetShipStatusCode(*ship, slot, 0, stamp);
}

// Ends the owner's sustained shots of one trigger slot except keepId. Flying shots from the same
// slot are not sustained and carry on.
void WeaponFire::ExpireOwnShots(int32_t ownerId, int32_t slot, int32_t keepId)
{
    std::vector<GBullet*> ending;
    for (GObj* object : world_.Registry().Bullets()) {
        auto* shot = dynamic_cast<GBullet*>(object);
        if (shot != nullptr && shot->State().ownerId == ownerId && shot->GetTriggerSlot() == slot && shot->GetId() != keepId &&
            shot->IsSustained())
            ending.push_back(shot);
    }
    // Ending a shot takes it out of the set being walked, so the walk comes first.
    for (GBullet* shot : ending)
        shot->Expire(true);
}

// Pushes the bullets within reach away from a point, harder the closer they are, by changing their
// velocity through Accelerate.
void WeaponFire::PushBulletsFrom(const Brisk::Vector2& point)
{
    for (Brisk::DrawListElement* element : world_.ObjectList()->Elements()) {
        auto* object = dynamic_cast<GObj*>(element);
        if (object == nullptr || !object->Traits().bullet)
            continue;
        Brisk::Vector2 away = object->GetPosition() - point;
        const float d = away.Length();
        // Written as a negation so that a distance that is not a number is skipped as well.
        if (!(d < kPushReach))
            continue;
        // The strength is held between 50 and 300 before scaling: distance 500 gives 200 * 0.035 =
        // 7, distance 100 is capped at 10.5, and distance 690 is raised to 1.75.
        const float push = std::min(300.0f, std::max(50.0f, kPushReach - std::max(1.0f, d))) * 0.035f;
        if (d > 0.0f)
            away.Normalize();
        else
            away = Brisk::Vector2(1.0f, 0.0f);
        Accelerate(*object, away * push);
    }
}

// Works out damage, sound and damage kind for a hit on the player's ship and hands them on to the
// effects and the ship's condition. Hit classes 1 to 3 replace the weapon's table damage with
// fixed amounts; other classes keep it.
void WeaponFire::OnPlayerShotHit(int32_t gunIndex, int32_t ownerId, float stepTime, bool special, int32_t specialNumber,
                                int32_t hitClass)
{
    float damage = special ? WeaponTables::Tuning().SpecialDamage(specialNumber) : WeaponTables::Tuning().ShotDamage(gunIndex);
    const bool sustained = special ? IsSustainedSpecial(specialNumber) : IsSustainedGun(gunIndex);
    // A sustained weapon hits step after step, so its table value counts per unit of time: 30 with
    // a step of 0.05 does 1.5. The fixed amounts below are set afterwards and are not scaled.
    if (sustained)
        damage *= stepTime;
    int32_t kind = -1;
    int32_t sound = 25;
    int32_t level = 165;
    switch (hitClass) {
    case 1:
        damage = 200.0f;
        level = 130;
        kind = 11;
        break;
    case 2:
    case 3:
        damage = hitClass == 2 ? 1.0f : 2.0f;
        sound = 27;
        level = 125;
        kind = 13;
        break;
    default:
        // A sustained hit would otherwise start the impact sound anew in each step.
        if (sustained)
            sound = -1;
        break;
    }
    if (sound >= 0)
        effects_.PlayEffectSound(sound, level);
    condition_.TakeDamage(damage, ownerId, kind);
}

// Switches the boost together with its loop sound. The early return on an unchanged state keeps a
// second loop from starting over the first.
void WeaponFire::SetPlayerBoost(GPlayerShip& ship, bool on)
{
    if (ship.IsBoostOn() == on)
        return;
    ship.SetBoostOn(on);
    flight_.OnBoostChanged();
    if (on) {
        if (sound_ != nullptr) {
            const int handle = sound_->PlaySound(kBoostSound, kBoostLevel, true, false);
            if (handle >= 0)
                loopSounds_.push_back(LoopSound{handle, ship.GetId()});
        }
        return;
    }
    // Loops are kept per object and not per kind, so this ends whatever loops are recorded for the
    // ship, weapon loops included.
    StopLoopSounds(ship.GetId());
    // The release sound is heard only if the ball is still held when the boost ends.
    if (flight_.PlayerHoldsBall())
        effects_.PlayEffectSound(kBallReleaseSound, kBoostLevel);
}

void WeaponFire::StopLoopSounds(int32_t objectId)
{
    for (auto it = loopSounds_.begin(); it != loopSounds_.end();) {
        if (it->ownerId != objectId) {
            ++it;
            continue;
        }
        // The entry is erased even without a sound manager, so no stale handle stays behind.
        if (sound_ != nullptr)
            sound_->StopSound(it->handle);
        // The erase hands back the next entry, which is why this branch does not advance the
        // iterator itself.
        it = loopSounds_.erase(it);
    }
}

void WeaponFire::StopAllLoopSounds()
{
    if (sound_ != nullptr)
        for (const LoopSound& loop : loopSounds_)
            sound_->StopSound(loop.handle);
    loopSounds_.clear();
}

// Builds a shot straight from the launch data without PrepareFire, so ship modules and the U.N.
// space rule play no part, and neither a fire sound nor a report to the server follows. The shot
// gets trigger slot 0, splash and hit class 4, and its catch-up comes from the launch's own time
// and rate.
void WeaponFire::LaunchShot(const ShotLaunch& launch)
{
    auto* shot = new GAnimatedBullet(-1.0f, 0, launch.shotKind, launch.ownerId, launch.team, 0);
    shot->SetSession(roles_);
    SetCatchUpTime(*shot, launch.catchUpTime);
    shot->SetShooter(launch.shooter);
    shot->SetPosition(launch.start.x, launch.start.y);
    shot->SetVelocity(launch.velocity.x, launch.velocity.y);
    shot->MutableState().team = launch.team;
    shot->SetSpriteName(WeaponTables::GetBulletSpriteName(launch.shotKind));
    shot->SetDrawsWhole(true);
    shot->SetZ(launch.depth, false);
    shot->SetLighting(true, true);
    shot->SetHeading(launch.heading, true);
    shot->SetSplash(true);
    shot->SetHitClass(4);
    shot->MutableState().catchUpRate = launch.catchUpRate;
    world_.AddObject(shot);
}

void WeaponFire::ShowWeaponFizzle()
{
    if (world_.PlayerShip() == nullptr)
        return;
    const int64_t now = Brisk::GetUnixTime();
    // A stored time of 0 counts as never shown. After a fizzle at second 100, a call at 101 is
    // ignored and one at 102 shows again.
    if (lastFizzleTime_ != 0 && now - lastFizzleTime_ < kFizzleSeconds)
        return;
    // Noted before anything is spawned, so the wait applies even when the effect pool turns out to
    // be full.
    lastFizzleTime_ = now;
    const Brisk::Vector2 facing = world_.PlayerShip()->State().direction;
    const Brisk::Vector2 muzzle = world_.PlayerShip()->GetPosition() + facing * 32.0f;
    Brisk::Vector2 direction =
        facing + Brisk::Vector2(Brisk::RandomFloat(true) * 0.33f, Brisk::RandomFloat(true) * 0.33f);
    direction.Normalize();
    const Brisk::Vector2 velocity = world_.PlayerShip()->GetVelocity();
    bool shown = false;
    for (int i = 0; i < 4; ++i) {
        // The four sparks follow one another: their delays start from 0, 0.085, 0.17 and 0.255,
        // each with a little random time added.
        const float delay = static_cast<float>(i) * 0.085f + Brisk::RandomFloat(false) * 0.025f;
        // The start point is moved on by the ship's velocity over the delay, so a later spark
        // appears at the muzzle of the moving ship and not behind it.
        shown |= effects_.SpawnEffect(muzzle + velocity * delay, velocity + direction * (180.0f + Brisk::RandomFloat(false) * 170.0f),
                             EffectSpawner::kParticleSprites[3], delay, 0.0f, kFizzleFrame, 0);
    }
    // A full pool shows nothing, and then nothing is heard either.
    if (shown)
        effects_.PlayEffectSound(kFizzleSound, kFizzleLevel);
}

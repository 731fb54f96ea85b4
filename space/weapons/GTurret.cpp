/*
 * Runs turrets that stand still, turn towards a hostile target and fire animated shots. Tick
 * drives everything: it ages the timers, stops early without a player ship or far from one, then
 * checks the held target, turns, perhaps calls FireAt, and at intervals calls AcquireTarget. The
 * target lives on as an id, which Tick looks up and validates again before each use. RowFor gives
 * FireAt the shot's looks, speed and lifetime, while the constructors set the ranges, jitter and
 * firing pace that Tick reads.
 */
#include "space/weapons/GTurret.h"

#include "space/weapons/ShotObstacles.h"
#include "space/world/SpaceWorld.h"

#include "client/sound/SoundManager.h"
#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/BodyFormulas.h"
#include "game/MotionFormulas.h"
#include "game/SoundEffects.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/GPlanetSurface.h"
#include "engine/core/ServiceSlot.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/SpaceSpriteSet.h"
#include "space/weapons/GAnimatedBullet.h"
#include "space/weapons/GroundPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr float kGraceNear = 128.0f;
constexpr float kCentrePoint = 4096.0f;
constexpr uint32_t kRemoteStateAge = 1000;
constexpr int kAlienSound = 22;
constexpr int kAlienSoundDrop = 25;
constexpr int kAlienSoundWithoutShip = 127;
// The sprite set's turret parts: {planet-side, free-standing} by turret kind.
constexpr int kGTurretTurretParts[2][2] = {{1, 2}, {9, 10}};

// One row of the shots a turret or alien fires.
struct ShotRow {
    int32_t shotKind;
    float frameTime;
    const char* sprite;
    float speed;
    float lifetime;
    bool splash;
    int32_t hitClass;
};

// Alien is tested first, so an alien's turret kind does not matter here. Speed times lifetime
// gives the nominal travel: 240 × 4.025 = 966 for a spitter, 700 for other aliens, 1710 for the
// laser and 1216 for the cannon.
ShotRow RowFor(const GTurret& turret, int32_t hitClass)
{
    if (turret.Traits().alien) {
        return turret.IsSpitter() ? ShotRow{0, 0.04f, "SpitterAlienBullet", 240.0f, 4.025f, false, 3}
                       : ShotRow{0, 0.04f, "AlienBullet", 200.0f, 3.5f, false, 2};
    }
    if (turret.GetTurretKind() == 1)
        return ShotRow{0, -1.0f, "TurretLaserBullet", 600.0f, 2.85f, false, 1};
    // For a cannon the caller's hit class chooses the shot kind, with 2 standing in for zero or
    // less; the row's own hit class stays 0.
    const int32_t kind = hitClass > 0 ? hitClass : 2;
    return ShotRow{kind, kind == 2 ? 0.0333f : 0.03f, "TurretBullet", 380.0f, 3.2f, true, 0};
}

}  // namespace

// The delegated constructor finishes first, so the kind, the stand and the heading are settled
// before the pictures are chosen by them.
GTurret::GTurret(int32_t objectId, int32_t ownerId, int32_t turretKind, bool freeStanding)
    : GTurret(objectId, ownerId, turretKind, freeStanding, WithoutTurretPictures{})
{
    TakeTurretPictures();
}

// A kind other than 1 becomes 0, which keeps turretKind_ a valid index into the picture table.
GTurret::GTurret(int32_t objectId, int32_t ownerId, int32_t turretKind, bool freeStanding, WithoutTurretPictures)
    : turretKind_(turretKind == 1 ? 1 : 0)
{
    SetObjectKind(ObjectKind::Turret);
    SetId(objectId);
    MutableState().ownerId = ownerId;
    MutableState().objectType = kTurretType;
    // A random start of 0 to 0.127 seconds keeps turrets made together from firing in step.
    fireTimer_ = static_cast<float>(Brisk::SharedCRand().Next() & 127) * 0.001f;
    planetSide_ = freeStanding ? 0 : 1;
    SetLighting(true, false);
    SetLightAlpha(0);
    // Called from a constructor, this runs GTurret's own UpdateAim even when a derived class
    // overrides it.
    UpdateAim();
    UpdateLighting();
    SetZ(1200, false);
    const ObjectSurroundings* session = Roles().surroundings;
    const bool onSurface = session != nullptr && session->IsOnSurface();
    if (turretKind_ == 0) {
        range_ = 2000.0f;
        jitterInterval_ = 0.5f;
        jitterStep_ = 0.0025f;
    } else {
        range_ = 3000.0f;
        jitterInterval_ = onSurface ? 0.25f : 0.67f;
        jitterStep_ = onSurface ? 0.007f : 0.0005f;
        if (!onSurface)
            fireInterval_ = 1.5f;
    }
    // A turret standing on a planet fires as fast as that planet's defences allow.
    if (planetSide_ != 0 && session != nullptr)
        if (const ClientPlanet* planet = session->CurrentPlanet())
            fireInterval_ = TurretFireInterval(planet->GetDefenceStrength());
}

void GTurret::TakeTurretPictures()
{
    const SpaceSpriteSet* sprites = Brisk::ServiceSlot<const SpaceSpriteSet>::Get();
    if (sprites != nullptr) {
        // Frames are replaced only when the set has a picture; otherwise the present ones stay.
        if (Brisk::Bitmap* picture = sprites->GetTurretBitmap(kGTurretTurretParts[turretKind_][planetSide_ != 0 ? 0 : 1])) {
            ClearFrames();
            SetFramesShared(true);
            AddFrame(picture, false);
            // The light map is built from the frames, which came after the lighting.
            SetLighting(true, false);
            SetLightAlpha(static_cast<uint8_t>(Brisk::SaturatingInt(State().heading)));
        }
    }
    // The free-standing turrets draw the base too, so they make sure of it as well.
    if (PlanetSurfaceImages* images = GroundPicture::ImagesUnder(*this))
        images->EnsureTurretImage(turretKind_, sprites);
}

void GTurret::DrawToScreen()
{
    // The base is drawn before the turret itself so that the turret lies on top of it.
    if (planetSide_ == 0 && !IsHidden()) {
        if (const PlanetSurfaceImages* images = GroundPicture::ImagesUnder(*this))
            images->DrawSurfaceLayer(turretKind_ == 1 ? 2 : 1, Brisk::DrawListElement::GetX(), Brisk::DrawListElement::GetY(),
                                     GroundPicture::TargetFor(*this));
    }
    GObj::DrawToScreen();
}

void GTurret::UpdateAim()
{
    // The radius is added on both axes before measuring: a turret at (4000, 4096) measures from
    // (4032, 4128), giving the offset (64, -32).
    const Brisk::Vector2 from(GetX() + GetRadius(), GetY() + GetRadius());
    const Brisk::Vector2 to = Brisk::Vector2(kCentrePoint, kCentrePoint) - from;
    const float heading = VectorToFacingFloat(to.x, to.y);
    SetHeading(heading, false);
    SetLightAlpha(static_cast<uint8_t>(Brisk::SaturatingInt(State().heading)));
}

void GTurret::SetAimValue(float heading)
{
    // A negative number is stored too, and Tick takes it as no heading to face.
    if (std::isfinite(heading))
        aimHeading_ = heading;
}

bool GTurret::IsValidTarget(const GObj& object) const
{
    if (&object == this || object.State().removed)
        return false;
    if (!object.Traits().ship && !object.Is(ObjectKind::PlayerShip) && !object.Traits().turret)
        return false;
    if (object.Is(ObjectKind::OtherShip)) {
        const uint32_t last = object.GetLastUpdateTime();
        const uint32_t now = static_cast<uint32_t>(Brisk::GetTickMs());
        // Unsigned subtraction survives a wrap of the tick count: last at 4294967000 and now at
        // 200 give 496, still fresh. Zero means no update has come yet.
        if (last == 0 || now - last > kRemoteStateAge)
            return false;
    }
    return IsHostileTo(&object);
}

// The step is fixed by rate and time, not by the size of the error: at rate 60 a 0.05 second step
// turns by 3. The dead band stops the turret from swinging to and fro around its aim.
void GTurret::TurnBy(float error, float rate, float dt)
{
    if (error < -kDeadBand)
        Rotate(dt * rate);
    else if (error > kDeadBand)
        Rotate(-dt * rate);
}

void GTurret::Tick(double seconds)
{
    const float dt = static_cast<float>(seconds);
    // The fire timer runs before the early returns, so a frozen turret is ready to fire when it
    // wakes.
    fireTimer_ += dt;
    const GObj* player = SessionPlayerShip();
    if (player == nullptr)
        return;
    distance_ = (player->GetPosition() - GetPosition()).Length();
    // Beyond 128 units the grace time drains every step; closer in, only about one step in eight,
    // so it lasts roughly eight times as long near the player.
    if (State().overlapGraceTime > kGraceEpsilon && (distance_ > kGraceNear || (Brisk::SharedCRand().Next() & 7) == 0))
        MutableState().overlapGraceTime = State().overlapGraceTime - dt;
    // Written as a negated comparison so that a distance that is not a number also stops the step.
    if (!(distance_ <= kFreezeDistance))
        return;
    GObj::Tick(seconds);
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;

    if (targetId_ != -1) {
        GObj* target = shots->FindObjectById(targetId_, false, false);
        if (target == nullptr || !IsValidTarget(*target)) {
            targetId_ = -1;
            return;
        }
        const Brisk::Vector2 offset = target->GetPosition() - GetPosition();
        // From here distance_ is the sum of both axes, not the straight line: an offset of (1500,
        // 600) counts as 2100 and exceeds a range of 2000, though the ship is about 1616 away.
        distance_ = std::fabs(offset.x) + std::fabs(offset.y);
        if (!(distance_ <= range_)) {
            targetId_ = -1;
            return;
        }
        const float d = offset.Length();
        // The laser's 600 and the cannon's 380 repeat the speeds in RowFor; change them together,
        // or the lead no longer fits the shot.
        const float speed = turretKind_ == 1 ? 600.0f : (Traits().alien ? 200.0f : 380.0f);
        const float lead = RotationIncrement(speed, d, 0.15f, 0.001f);
        const Brisk::Vector2 aim = target->GetPosition() + target->GetVelocity() * lead;
        const Brisk::Vector2 u = Brisk::Unit(aim - GetPosition());
        const float alignment = u.AngleSimilarity(State().direction);
        const float error = u.Cross(State().direction);
        jitterTimer_ += dt;
        if (jitterTimer_ > jitterInterval_) {
            jitterTimer_ = 0.0f;
            // One interval in sixteen rolls a new jitter, so an old one lasts about 8 seconds at
            // an interval of 0.5. With a step of 0.0025 it reaches at most 127 × 0.0025 = 0.3175
            // to either side.
            if ((Brisk::SharedCRand().Next() & 15) == 0) {
                aimJitter_ = jitterStep_ * static_cast<float>(Brisk::SharedCRand().Next() & 127);
                if ((Brisk::SharedCRand().Next() & 1) != 0)
                    aimJitter_ = -aimJitter_;
            }
        }
        // The jitter shifts the error, so the turret settles slightly beside its aim instead of on
        // it.
        TurnBy(aimJitter_ + error, kAimRate, dt);
        if (alignment > 0.8f && fireTimer_ > fireInterval_ && (Traits().alien || !shots->ServerFiresTurrets())) {
            // Restarting between 0 and 0.127 varies the pause: an interval of 2 seconds becomes
            // roughly 1.87 to 2. The shot then leaves along the turret's facing, not along the
            // computed lead.
            fireTimer_ = static_cast<float>(Brisk::SharedCRand().Next() & 127) * 0.001f;
            FireAt(State().direction, 0.0f, 0);
        }
    } else if (aimHeading_ >= 0.0f) {
        const Brisk::Vector2 u = FacingToVectorFloat(aimHeading_);
        TurnBy(aimJitter_ + u.Cross(State().direction), kHeadingRate, dt);
    }

    // The scan also runs while a target is held, so a turret may switch to another one; a scan
    // that finds nothing keeps the old id.
    scanTimer_ += dt;
    if (scanTimer_ > kScanInterval) {
        scanTimer_ = -Brisk::RandomFloat(false);
        AcquireTarget();
    }
}

void GTurret::AcquireTarget()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    const GPlanetSurface* walls = SessionOnSurface(*this) ? ShotObstacles::ShownWalls(*this) : nullptr;
    // With walls shown only ships are searched; elsewhere one scan in four takes the wider target
    // list instead.
    const ShotList list = (walls != nullptr || (Brisk::SharedCRand().Next() & 3) != 3) ? ShotList::Ships : ShotList::Targets;
    const float sight = walls != nullptr ? 2500.0f : 1024.0f;
    const int64_t now = Brisk::GetTickMs();
    float best = GetRange();
    int32_t bestId = -1;
    shots->Registry().ForEachListed(list, [&](GObj& object) {
        if (!IsValidTarget(object))
            return true;
        const Brisk::Vector2 p = object.GetPosition();
        const float d = (p - GetPosition()).Length();
        if (walls != nullptr) {
            Brisk::Vector2 wall;
            // A wall between turret and candidate rules the candidate out.
            if (walls->TraceLine(GetX(), GetY(), p.x, p.y, &wall))
                return true;
        }
        if (IsCloaked(object)) {
            const float r = Brisk::RandomFloat(false);
            const int64_t contact = std::max<int64_t>(object.State().lastHitTime, object.State().auxValue);
            // A ship never hit nor seen has no recent contact, however young the clock.
            const float recent = contact == 0 ? 0.0f : static_cast<float>(std::max<int64_t>(0, 2000 - (now - contact)));
            // A cloaked ship is noticed by chance, more easily close up or soon after a contact.
            // With r at 0.5, sight 1024 and a contact 500 ms ago, it is seen within 256 + 1500 =
            // 1756 units.
            if (!(d <= r * r * sight + recent))
                return true;
        }
        // The product of two random numbers adds mostly small noise, so the nearest ship usually
        // wins but not every time. As best starts at the range, noise can also push a ship near
        // the limit out of this scan.
        const float score = d + Brisk::RandomFloat(false) * Brisk::RandomFloat(false) * 512.0f;
        if (score < best) {
            best = score;
            bestId = object.GetId();
        }
        return true;
    });
    if (bestId != -1)
        targetId_ = bestId;
}

void GTurret::FireAt(const Brisk::Vector2& direction, float catchUpTime, int32_t hitClass)
{
    SpaceWorld* world = Roles().world;
    if (world == nullptr)
        return;
    const ShotRow row = RowFor(*this, hitClass);
    auto shot = std::make_unique<GAnimatedBullet>(row.frameTime, 1, row.shotKind, State().ownerId, State().team, 0);
    shot->SetSession(State().session);
    shot->SetShooter(this);
    // The shot starts 24 units ahead of the turret's position; direction must be of unit length,
    // or both this offset and the speed are scaled.
    shot->SetPositionVector(GetPosition() + direction * kMuzzle);
    shot->SetVelocity(direction.x * row.speed, direction.y * row.speed);
    shot->SetHeading(static_cast<float>(VectorToFacing128(direction.x, direction.y)), true);
    SetCatchUpTime(*shot, catchUpTime);
    shot->MutableState().catchUpRate = 0.04f;
    shot->SetLifetime(row.lifetime);
    shot->SetSplash(row.splash);
    shot->SetHitClass(row.hitClass);
    shot->MutableState().team = State().team;
    shot->SetSpriteName(row.sprite);
    shot->SetDrawsWhole(true);
    shot->SetDrawList(GetDrawList());
    shot->SetZ(kShotDepth, false);
    if (turretKind_ == 1 && !Traits().alien) {
        shot->SetLighting(true, false);
        shot->SetHeading(static_cast<float>(VectorToFacing128(direction.x, direction.y)), false);
    }
    if (Traits().alien) {
        // Without a player ship there is no listener to measure from, so the level stays 127.
        // Otherwise 25 is taken off and the result held at zero: 100 becomes 75, and 20 becomes 0.
        int level = kAlienSoundWithoutShip;
        if (const GObj* player = SessionPlayerShip())
            level = std::max(0, SoundManager::VolumeForPositions(shot->GetX(), shot->GetY(), player->GetX(), player->GetY()) -
                                    kAlienSoundDrop);
        PlayGameSound(kAlienSound, level);
    }
    // After release() the local pointer is empty, so whatever reads the shot, such as the sound
    // level above, has to come before this line.
    world->AddObject(shot.release());
}

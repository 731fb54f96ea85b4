/*
 * Flies a shot one step at a time. Move works out a tentative next place, tests it against the
 * listed objects, then against walls, the system's edge and the star, and stores it only if the
 * shot survives. The Scan handed through ScanList, TestObject and StrikeObject carries that place
 * and the flags that end the search or the whole step, so the wall test starts from a place
 * already bounced. Questions of allegiance are passed on to the shooter. A chained copy is stepped
 * by its original, and the two are blended only between BeginDrawTint and EndDrawTint.
 */
#include "space/weapons/GBullet.h"

#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "game/BodyFormulas.h"
#include "game/galaxy/GPlanetSurface.h"
#include "space/ObjectDrawPass.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/weapons/PlayerTriggers.h"
#include "space/weapons/ShotObstacles.h"
#include "space/world/SpaceWorld.h"
#include "space/weapons/ShotTargetIndex.h"
#include "space/weapons/WeaponTables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kEngagementSeconds = 60.0f;
constexpr float kSparkVelocityShare = 0.2f;
constexpr float kSparkLeadShare = 0.01f;
// kFusionBlaster is compared with shotKind_, but kRailGun and kEmpBlaster with specialKind_. The
// two numberings are separate: shot kind 5 and special kind 5 are different weapons.
constexpr int32_t kFusionBlaster = 1;
constexpr int32_t kRailGun = 5;
constexpr int32_t kEmpBlaster = 14;
constexpr float kSystemEdgeBounce = 0.6f;
constexpr float kStarBounce = 1.0f;
constexpr float kMinBlend = 0.00001f;
constexpr float kMaxBlend = 0.99999f;

// The whole-number part of a velocity component, as far as a float holds one.
float WholePart(float value)
{
    // Infinity and NaN count as 0; a NaN would differ from itself and make Move see a changed
    // velocity at every step.
    return std::isfinite(value) ? std::trunc(value) : 0.0f;
}

// Bounces a shot off a point it touched: the velocity turns about the line from the
// shot to the contact point and shrinks by the restitution, and the shot leaves from
// where it was along the new velocity, so it never lands inside what it touched.
void Reflect(const Brisk::Vector2& position, const Brisk::Vector2& contact, Brisk::Vector2& next, Brisk::Vector2& velocity,
             float restitution, float dt)
{
    // With the shot at (0, 0), the contact at (10, 0), velocity (100, 50) and restitution 0.95,
    // the normal is (1, 0), the dot product 100 and the new velocity (-95, 47.5).
    const Brisk::Vector2 normal = Brisk::Unit(contact - position);
    velocity = (velocity - normal * (2.0f * normal.Dot(velocity))) * restitution;
    next = position + velocity * dt;
}

}  // namespace

GBullet::GBullet(int32_t shotKind, int32_t ownerId, int32_t triggerSlot)
{
    SetObjectKind(ObjectKind::Bullet);
    // Init resets the kind, the trigger slot and the lifetime, so it must run before they are set
    // below. Without a session the default lifetime it sets stays in force.
    GBullet::Init();
    shotKind_ = shotKind;
    MutableState().ownerId = ownerId;
    triggerSlot_ = triggerSlot;
    if (State().session != nullptr)
        lifetime_ = WeaponTables::Tuning().GunShotLifetime(shotKind);
    if (shotKind == kFusionBlaster)
        SetLighting(true, false);
}

GBullet::GBullet()
{
    SetObjectKind(ObjectKind::Bullet);
    GBullet::Init();
}

GBullet::~GBullet() = default;

void GBullet::Init()
{
    MutableState().objectType = kObjectType;
    shotKind_ = 0;
    specialKind_ = -1;
    shooter_ = nullptr;
    lifetime_ = kDefaultLifetime;
    shotAge_ = 0.0f;
    splash_ = 0;
    hitClass_ = 5;
    seeCloaked_ = 0;
    triggerSlot_ = 0;
    copy_.reset();
    isCopy_ = 0;
    blendTime_ = 0.66667f;
    blendForward_ = 1;
    SetActive(1);
}

bool GBullet::IsSustained() const
{
    return shotKind_ == 3 || shotKind_ == 4 || shotKind_ == 5 || specialKind_ == 6 || specialKind_ == 7;
}

void GBullet::SetShooter(GObj* shooter)
{
    // Each copy holds its own unowned pointer to the shooter, so clearing only the first shot
    // would leave the copy with a dangling one.
    for (GBullet* shot = this; shot != nullptr; shot = shot->copy_.get())
        shot->shooter_ = shooter;
}

float GBullet::GetRadius() const
{
    switch (hitClass_) {
    case 0:
        return 15.0f;
    case 1:
        return 18.0f;
    case 2:
    case 3:
        return 11.0f;
    case 4:
        return 36.0f;
    default:
        break;
    }
    if (State().session == nullptr)
        return kFallbackRadius;
    const WeaponTuningTable& table = WeaponTables::Tuning();
    // A special kind of -1 means an ordinary gun shot, which selects the gun table by shotKind_.
    return specialKind_ == -1 ? table.GunShotRadius(shotKind_) : table.SpecialShotRadius(specialKind_);
}

bool GBullet::IsHostileTo(const GObj* other) const
{
    // Both sides must agree: the base rule can refuse, and then a shooter that is no shot itself
    // can still refuse. With no shooter the base answer stands.
    if (!GObj::IsHostileTo(other))
        return false;
    if (shooter_ != nullptr && !shooter_->Traits().bullet)
        return shooter_->IsHostileTo(other);
    return true;
}

bool GBullet::IsOwnedBy(int32_t team) const
{
    if (team <= 0)
        return false;
    // A shot that named itself as shooter would call this method without end. With no shooter to
    // ask, nobody owns the shot.
    if (shooter_ != nullptr && shooter_ != this && !shooter_->Traits().bullet)
        return shooter_->IsOwnedBy(team);
    return false;
}

bool GBullet::IsAlliedWith(const GObj* other) const
{
    if (other == nullptr)
        return false;
    if (shooter_ != nullptr && shooter_ != this && !shooter_->Traits().bullet)
        return shooter_->IsAlliedWith(other);
    return false;
}

bool GBullet::IsPlayerShot() const
{
    if (shooter_ == nullptr)
        return false;
    const PlayerViewpoint* session = Viewpoint();
    const GObj* ship = session ? session->PlayerShip() : nullptr;
    // The player's own ship is judged by the live trigger state, for slots 0 to 2 only; other
    // shooters by the status code they show for the slot.
    if (ship != nullptr && ship->GetId() == shooter_->GetId()) {
        const PlayerTriggers* shots = Triggers();
        if (triggerSlot_ < 0 || triggerSlot_ > 2 || shots == nullptr)
            return false;
        return shots->IsTriggerHeld(triggerSlot_);
    }
    return shooter_->GetStatusCode(triggerSlot_) != 0;
}

void GBullet::Expire(bool showEffect)
{
    // A copy is owned by its original through copy_, so it must neither leave the world by itself
    // nor show a second impact; it only turns inactive.
    if (isCopy_ == 0) {
        if (splash_ != 0 && showEffect)
            SpawnImpactEffect();
        LeaveWorld();
    }
    SetActive(0);
}

void GBullet::SpawnImpactEffect()
{
    if (Roles().world == nullptr)
        return;
    PostToWorld(ExplosionAt{.source = ObjectMotion::Of(*this),
                            .explosion = ShotExplosion{.startDelay = 0.0f, .velocityFactor = 0.73f, .withSound = true}});
    ShotBlast blast;
    blast.weaponKind = shotKind_;
    blast.ownerId = State().ownerId;
    blast.x = GetX();
    blast.y = GetY();
    blast.flags[0] = hitClass_ == 0;
    blast.flags[2] = hitClass_ == 4;
    PostToWorld(blast);
}

void GBullet::CopyShotFrom(const GBullet& other)
{
    SetSession(other.State().session);
    SetId(other.GetId());
    MutableState().ownerId = other.State().ownerId;
    MutableState().team = other.State().team;
    MutableState().objectType = other.State().objectType;
    SetPositionVector(other.GetPosition());
    SetVelocityVector(other.GetVelocity());
    SetHeading(other.State().heading, true);
    SetCatchUpTime(*this, other.State().catchUpTime);
    MutableState().catchUpRate = other.State().catchUpRate;
    SetActive(other.IsActive() ? 1 : 0);
    shotKind_ = other.shotKind_;
    specialKind_ = other.specialKind_;
    shooter_ = other.shooter_;
    lifetime_ = other.lifetime_;
    shotAge_ = other.shotAge_;
    splash_ = other.splash_;
    hitClass_ = other.hitClass_;
    seeCloaked_ = other.seeCloaked_;
    triggerSlot_ = other.triggerSlot_;
    isCopy_ = other.isCopy_;
    blendTime_ = other.blendTime_;
    blendForward_ = other.blendForward_;
}

void GBullet::CreateCopy(const Brisk::Vector2& position, const Brisk::Vector2& velocity, float heading)
{
    auto copy = std::make_unique<GBullet>();
    // Copies everything first, position and isCopy_ included, so the caller's place and the copy
    // mark must be set after this.
    copy->CopyShotFrom(*this);
    copy->SetFrame(0);
    copy->SetPositionVector(position);
    copy->SetVelocity(velocity.x, velocity.y);
    copy->SetHeading(heading, false);
    copy->MutableState().linked = this;
    copy->isCopy_ = 1;
    copy->copy_.reset();
    // Any earlier copy is destroyed here, so a pointer taken from GetChainedCopy does not outlive
    // this call.
    copy_ = std::move(copy);
    MoveToFreeSpot(*copy_);
}

void GBullet::Advance(float dt)
{
    GObj::Tick(dt);
}

void GBullet::Move()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    const float dt = State().stepTime;
    shotAge_ += dt;
    if (shotAge_ > lifetime_)
        Expire(true);
    if (!IsActive())
        return;

    ApplyEnvironment(*this);
    // Read after ApplyEnvironment, so a change of velocity made there already counts in this step.
    const Brisk::Vector2 velocity = GetVelocity();
    Scan scan;
    scan.next = GetPosition() + velocity * dt;
    const float wholeX = WholePart(velocity.x);
    const float wholeY = WholePart(velocity.y);
    scan.radius = GetRadius();
    scan.hitRadius = scan.radius;

    const ObjectSurroundings* surroundings = Roles().surroundings;
    const bool onSurface = surroundings != nullptr && surroundings->IsOnSurface();
    // Hit class 4, and classes 0 and 1 on a surface, look only at ships. The others look at fixed
    // bodies first, and a bounce there skips the targets for this step.
    if (hitClass_ == 4 || ((hitClass_ == 0 || hitClass_ == 1) && onSurface)) {
        ScanList(*shots, ShotList::Ships, scan);
    } else {
        ScanList(*shots, ShotList::FixedBodies, scan);
        if (!scan.scanEnded && !scan.stepEnded)
            ScanList(*shots, ShotList::Targets, scan);
    }
    if (scan.stepEnded)
        return;

    if (TestsWalls()) {
        bool show = false;
        if (BounceOffWalls(show, scan.next, scan.touched)) {
            Expire(show);
            return;
        }
    }
    // Comes after the wall test because a surface wall also sets touched. The new place is not
    // stored yet, so the impact shows where the shot stood at the start of the step.
    if ((splash_ != 0 || specialKind_ == kEmpBlaster) && scan.touched) {
        Expire(true);
        return;
    }

    const Brisk::Vector2 now = GetVelocity();
    // The heading is worked out again only when the whole part of the velocity changed: 100.2 to
    // 100.9 keeps it, a bounce from 100 to -95 turns the shot.
    if (IsLit() && (WholePart(now.x) != wholeX || WholePart(now.y) != wholeY))
        SetHeading(static_cast<float>(VectorToFacing128(now.x, now.y)), false);
    if (IsFinite(scan.next))
        SetPositionVector(scan.next);
    // Only the original steps its copy. A step that returned earlier leaves the copy where it was.
    if (copy_ != nullptr && isCopy_ == 0 && copy_->isCopy_ != 0)
        copy_->Advance(dt);
}

void GBullet::ScanList(SpaceWorld& shots, ShotList list, Scan& scan)
{
    if (const ShotTargetIndex* index = shots.TargetIndex()) {
        // One query serves the whole walk, because scan.next changes only in a bounce, and a
        // bounce ends the scan.
        for (const ShotTargetIndex::Entry* entry : index->Query(list, scan.next, scan.radius)) {
            TestObject(shots, *entry->object, scan);
            if (scan.scanEnded || scan.stepEnded)
                return;
        }
        return;
    }
    shots.Registry().ForEachListed(list, [&](GObj& object) {
        TestObject(shots, object, scan);
        return !scan.scanEnded && !scan.stepEnded;
    });
}

void GBullet::TestObject(SpaceWorld& shots, GObj& object, Scan& scan)
{
    // Hit classes 2 and 3 pass through every alien; an alien of kind AlienVariant is passed
    // through by all classes.
    if (object.Traits().alien && (hitClass_ == 2 || hitClass_ == 3 || object.Is(ObjectKind::AlienVariant)))
        return;
    const float x = object.GetX();
    const float y = object.GetY();
    const float r = object.GetRadius();
    if (!ShotBoxesMeet(scan.next, scan.radius, x, y, r))
        return;
    const Brisk::Vector2 centre(x, y);
    const float distance = scan.next.DistanceTo(centre);
    // The wider reach serves only the tests below; the box test above still uses the shot's own
    // radius.
    if (splash_ != 0 && !object.Is(ObjectKind::Planet))
        scan.hitRadius = kSplashReach;
    Brisk::Vector2 contact = centre;
    bool hit = false;
    if (object.Is(ObjectKind::AsteroidBelt))
        hit = ShotObstacles::HitTestBelt(object, scan.next, scan.hitRadius, GetPosition(), contact);
    else
        hit = r + scan.hitRadius > distance;
    if (!hit)
        return;

    // A bounce ends the scan but not the step, so Move still runs the wall test on the reflected
    // place and then stores it.
    if (object.Is(ObjectKind::Planet) || object.Is(ObjectKind::AsteroidBelt)) {
        Brisk::Vector2 velocity = GetVelocity();
        Reflect(GetPosition(), contact, scan.next, velocity, GetBounce(), State().stepTime);
        SetVelocityVector(velocity);
        scan.touched = true;
        scan.scanEnded = true;
        return;
    }
    if (!object.Traits().ship && !object.Is(ObjectKind::Wharfhold) && !object.Traits().turret && !object.Is(ObjectKind::Beacon))
        return;
    if (!IsHostileTo(&object))
        return;
    // The server reports hits on the player's own ship.
    const GObj* player = SessionPlayerShip();
    if (splash_ == 0 && player != nullptr && object.GetId() == player->GetId())
        return;
    // A splash shot does not strike the object itself: touched makes Move expire it, with its
    // impact, once the walls are tested.
    if (splash_ != 0) {
        scan.touched = true;
        scan.scanEnded = true;
        return;
    }
    StrikeObject(shots, object, scan);
}

void GBullet::StrikeObject(SpaceWorld& shots, GObj& object, Scan& scan)
{
    // The copy only ends itself; sparks and hit marks come from the original, or one hit would
    // count twice.
    if (isCopy_ != 0) {
        if (ExpiresOnHit()) {
            Expire(true);
            scan.stepEnded = true;
        }
        return;
    }
    if (ExpiresOnHit() && Roles().world != nullptr) {
        const Brisk::Vector2 position = GetPosition();
        const Brisk::Vector2 velocity = GetVelocity();
        PostToWorld(ShotEffect{.position = position, .velocity = velocity * kSparkVelocityShare, .name = "Sparks"});
        if (shotKind_ == kFusionBlaster || specialKind_ == kRailGun || hitClass_ == 1) {
            // The masks give a jitter of -15 to 16 units on each axis and a delay of 0 to 0.15.
            // Separate statements fix the order of the draws from the shared generator.
            const float jitterX = static_cast<float>((Brisk::SharedCRand().Next() & 31) - 15);
            const float jitterY = static_cast<float>((Brisk::SharedCRand().Next() & 31) - 15);
            const float delay = static_cast<float>(Brisk::SharedCRand().Next() & 15) * 0.01f;
            PostToWorld(ShotEffect{.position = position + Brisk::Vector2(jitterX, jitterY) + velocity * kSparkLeadShare,
                                   .velocity = velocity * kSparkVelocityShare,
                                   .name = "Sparks",
                                   .startDelay = delay});
        }
    }
    // These marks are set even for a shot that does not expire on hit, while the sparks above are
    // skipped for it.
    if (object.Traits().ship) {
        if (State().ownerId == shots.PlayerShipId())
            SetEngagementTimer(object, kEngagementSeconds);
        object.MutableState().lastHitTime = static_cast<uint32_t>(Brisk::GetTickMs());
    }
    if (ExpiresOnHit()) {
        Expire(true);
        // Makes Move return at once, so a spent shot is neither tested against walls nor moved.
        scan.stepEnded = true;
    }
}

bool GBullet::BounceOffWalls(bool& show, Brisk::Vector2& next, bool& touched)
{
    const ObjectSurroundings* session = Roles().surroundings;
    SpaceWorld* shots = Roles().world;
    if (session == nullptr || shots == nullptr)
        return false;
    const float radius = GetRadius();
    const Brisk::Vector2 position = GetPosition();
    Brisk::Vector2 velocity = GetVelocity();
    if (session->IsOnSurface()) {
        const GPlanetSurface* surface = ShotObstacles::ShownWalls(*this);
        if (surface == nullptr)
            return false;
        const float bounce = GetBounce();
        // Each pass tries the path from the same start again with the velocity turned by the last
        // one. A clean pass before the sixth lets the shot fly on; reaching the sixth expires it,
        // so a shot caught in a corner cannot loop forever.
        for (int pass = 1; pass <= kSurfaceWallPasses; ++pass) {
            int blockX = (next.x < 0.0f || next.x > kSurfaceEdge) ? 1 : 0;
            int blockY = (next.y < 0.0f || next.y > kSurfaceEdge) ? 1 : 0;
            surface->CollideMove(position, next, radius, blockX, blockY);
            if (blockX != 0)
                velocity.x = -velocity.x * bounce;
            if (blockY != 0)
                velocity.y = -velocity.y * bounce;
            if (blockX != 0 || blockY != 0) {
                SetVelocityVector(velocity);
                // Two hits on the same axis shrink that component twice: at a bounce of 0.95, 100
                // becomes -95 and then 90.25.
                next = position + velocity * State().stepTime;
                touched = true;
                show = true;
            }
            if (pass == kSurfaceWallPasses) {
                show = true;
                return true;
            }
            if (blockX == 0 && blockY == 0)
                return false;
        }
        return false;
    }
    const float d = next.Length();
    // Distances are taken from the origin, where the star lies. At (4990, 0) with velocity (100,
    // 0) the shot turns back at (-60, 0). A solid shot expires instead, and show stays false, so
    // it ends without an effect.
    if (d + radius > kSystemEdge) {
        if (Traits().solidShot)
            return true;
        Reflect(position, Brisk::Vector2(), next, velocity, kSystemEdgeBounce, State().stepTime);
        SetVelocityVector(velocity);
    }
    if (session->StarRadius() > d - radius) {
        if (Traits().solidShot)
            return true;
        Reflect(position, Brisk::Vector2(), next, velocity, kStarBounce, State().stepTime);
        SetVelocityVector(velocity);
    }
    return false;
}

void GBullet::ComputeChainBlend(Brisk::Vector2& position, float& heading) const
{
    position = GetPosition();
    heading = State().heading;
    if (copy_ == nullptr)
        return;
    // The share grows with age: at 0.33333 of 0.66667 seconds it is 0.5. A blend time of zero or
    // less counts as finished.
    const float b = std::clamp(blendTime_ > 0.0f ? shotAge_ / blendTime_ : kMaxBlend, kMinBlend, kMaxBlend);
    float mine = State().heading;
    float theirs = copy_->State().heading;
    // Headings run round a circle of 128 steps, so the lower one is raised to blend the short way.
    // With 120 and 4, the 4 becomes 132 and halfway is 126, not 62. The result can pass 128.
    if (mine - theirs > 64.0f)
        theirs += 128.0f;
    else if (theirs - mine > 64.0f)
        mine += 128.0f;
    const Brisk::Vector2 own = GetPosition();
    const Brisk::Vector2 copied = copy_->GetPosition();
    if (blendForward_ != 0) {
        position = copied * (1.0f - b) + own * b;
        heading = theirs * (1.0f - b) + mine * b;
    } else {
        position = own * (1.0f - b) + copied * b;
        heading = mine * (1.0f - b) + theirs * b;
    }
}

void GBullet::BeginDrawTint(ObjectDrawPass& pass)
{
    GObj::BeginDrawTint(pass);
    // Only a shot that is still catching up is shifted. EndDrawTint must follow with the same
    // pass, or the next step would start from the blended place.
    if (copy_ == nullptr || !HasCatchUpTime(*this))
        return;
    // The true place, put back after drawing.
    pass.placeSaved = true;
    pass.position = GetPosition();
    pass.heading = State().heading;
    Brisk::Vector2 position;
    float heading = 0.0f;
    ComputeChainBlend(position, heading);
    SetPositionVector(position);
    SetHeading(heading, true);
}

void GBullet::EndDrawTint(ObjectDrawPass& pass)
{
    if (pass.placeSaved) {
        pass.placeSaved = false;
        SetPositionVector(pass.position);
        SetHeading(pass.heading, true);
    }
    GObj::EndDrawTint(pass);
}

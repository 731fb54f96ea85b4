/*
 * Flies a homing missile in two rhythms: Move advances position, age and hit tests on every step,
 * while target choice, speed and turning change on a slower guidance tick. Within a step the order
 * is target check, guidance, exhaust, hit test, wall bounce, then the position is committed. The
 * reasons to end the flight gather in expireNow_ and are acted on once the last position is set,
 * except for a missile stuck between walls, which ends inside the bounce. AcquireTarget stores an
 * id, and GetTarget turns it into an object anew each time.
 */
#include "space/weapons/GMissile.h"

#include "game/BodyFormulas.h"
#include "game/MotionFormulas.h"
#include "game/galaxy/GPlanetSurface.h"
#include "space/weapons/LineOfSight.h"
#include "space/weapons/ShotObstacles.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <cmath>

namespace {

// Lower bound for the lifetime, which the guidance divides by.
constexpr float kMinLifetime = 0.00001f;
constexpr float kGMissileEngagementSeconds = 60.0f;
constexpr int32_t kGMissilePickupType = 5;
constexpr int32_t kMissileBlastKind = 2;
constexpr float kBlockedShare = 1.4f;
constexpr float kBlockedCost = 1350.0f;

bool IsPickup(const GObj& object)
{
    return object.Traits().alien && object.Is(ObjectKind::AlienVariant);
}

}  // namespace

GMissile::GMissile(bool heavy, bool slow, int32_t ownerId, int32_t team)
    : GBullet(0, ownerId, 0)
    , heavy_(heavy ? 1 : 0)
    , slow_(slow ? 1 : 0)
{
    SetObjectKind(ObjectKind::Missile);
    MutableState().team = team;
    SetLighting(true, true);
    SetSeesCloaked(false);
}

float GMissile::GetMaxSpeed() const
{
    // Heavy is tested first, so a missile flagged both heavy and slow gets the heavy speed.
    if (heavy_ != 0)
        return 1020.0f;
    return slow_ != 0 ? 850.0f : 1130.0f;
}

float GMissile::GetRadius() const
{
    return heavy_ != 0 ? 25.0f : 20.0f;
}

float GMissile::GetAcceleration(int) const
{
    // Heavy gives 1020 * 0.3 + 420 = 726, slow 675, and neither 759.
    return GetMaxSpeed() * 0.3f + 420.0f;
}

GObj* GMissile::GetTarget() const
{
    SpaceWorld* shots = Roles().world;
    // An id of -1 means no target. A stored id that no longer finds an object gives null as well,
    // so callers have to test the result.
    return (shots != nullptr && targetId_ != -1) ? shots->FindObjectById(targetId_, false, false) : nullptr;
}

// The impact effect is posted from here, after the base class has handled the flag.
void GMissile::SetRemoved(uint8_t removed)
{
    GBullet::SetRemoved(removed);
    SpawnImpactEffect();
}

void GMissile::SpawnImpactEffect()
{
    if (Roles().world == nullptr)
        return;
    PostToWorld(ExplosionAt{.source = ObjectMotion::Of(*this),
                            .explosion = ShotExplosion{.startDelay = 0.0f, .velocityFactor = 0.3f, .withSound = true}});
    ShotBlast blast;
    blast.weaponKind = kMissileBlastKind;
    blast.ownerId = State().ownerId;
    blast.x = GetX();
    blast.y = GetY();
    // At least one of these three flags is set: 5 stands for neither heavy nor slow, and a missile
    // that is both sets 3 and 4.
    blast.flags[3] = heavy_ != 0;
    blast.flags[4] = slow_ != 0;
    blast.flags[5] = heavy_ == 0 && slow_ == 0;
    PostToWorld(blast);
}

void GMissile::Move()
{
    SpaceWorld* shots = Roles().world;
    if (!IsActive() || shots == nullptr)
        return;
    GObj* target = GetTarget();
    // Clearing the id as well as the pointer lets the next guidance tick look for another target.
    if (target == nullptr || target->State().removed || IsPickup(*target)) {
        targetId_ = -1;
        target = nullptr;
    }
    if (!SessionOnSurface(*this))
        UpdateLighting();
    const float dt = State().stepTime;
    // Starts afresh each step. Age, a belt contact or a growing closest distance can set it below,
    // and it is read after the move.
    expireNow_ = 0;
    SetAge(GetAge() + dt);
    if (GetAge() > GetLifetime())
        expireNow_ = 1;

    guidanceTimer_ += dt;
    if (guidanceTimer_ > kGuidanceInterval) {
        // Subtracting keeps the remainder, so ticks hold their average rate: 0.09 plus a step of
        // 0.04 makes 0.13, and 0.03 carries over.
        guidanceTimer_ -= kGuidanceInterval;
        if (target == nullptr) {
            AcquireTarget();
            target = GetTarget();
        }
        SetLifetime(std::max(GetLifetime(), kMinLifetime));
        const float lifetime = GetLifetime();
        const float age = GetAge();
        const float f = std::min(1.0f, age / lifetime);
        // Starting from 0, a missile that is neither heavy nor slow reaches 1130 on the 27th tick,
        // as 27 * 42 = 1134 is capped.
        speed_ = std::min(GetMaxSpeed(), speed_ + kSpeedStep);
        const Brisk::Vector2 facing = State().direction;
        const Brisk::Vector2 desired = target ? Brisk::Unit(target->GetPosition() - GetPosition()) : facing;
        // Share of the turn given to the target direction. With a lifetime of 4, age 2 gives 0.3 +
        // 0.4 = 0.7, and age 3 gives 0.45 + 0.9, capped to 1, which points straight at the target.
        const float w = std::min(1.0f, 0.6f * age / lifetime + 0.4f * age * age / lifetime);
        const Brisk::Vector2 direction = Brisk::Unit(facing * (1.0f - w) + desired * w);
        MutableState().direction = direction;
        SetHeading(VectorToFacingFloat(direction.x, direction.y), false);
        // Has to be read before SetVelocity below replaces the velocity the missile was launched
        // with.
        if (launchVelocity_.x == 0.0f && launchVelocity_.y == 0.0f)
            launchVelocity_ = GetVelocity();
        // The launch velocity fades out with age: half of it is left at half the lifetime and
        // nothing at the end.
        const Brisk::Vector2 velocity = direction * speed_ + launchVelocity_ * (1.0f - f);
        SetVelocity(velocity.x, velocity.y);
    }
    ApplyEnvironment(*this);

    exhaustTimer_ += dt;
    if (exhaustTimer_ > kExhaustInterval) {
        exhaustTimer_ = 0.0f;
        // The missile takes on the blended position and heading just while the puff is built from
        // it. Both are put back at once, because the hit test and the move below work from the
        // true position.
        if (GetChainedCopy() != nullptr && HasCatchUpTime(*this)) {
            const Brisk::Vector2 truePosition = GetPosition();
            const float trueHeading = State().heading;
            Brisk::Vector2 position;
            float heading = 0.0f;
            ComputeChainBlend(position, heading);
            SetPositionVector(position);
            SetHeading(heading, false);
            PostToWorld(ExhaustPuff{.source = ObjectMotion::Of(*this), .blue = heavy_ != 0});
            SetPositionVector(truePosition);
            SetHeading(trueHeading, false);
        } else {
            PostToWorld(ExhaustPuff{.source = ObjectMotion::Of(*this), .blue = heavy_ != 0});
        }
    }

    const Brisk::Vector2 position = GetPosition();
    Brisk::Vector2 next = position + GetVelocity() * dt;
    const float kept = closest_;
    // Acts as the proximity fuse. Contact distances of 40, 35 and 38 on successive steps lower
    // closest_ from 10000 to 40, then to 35, and the rise to 38 ends the flight. A planet or
    // station adds 1 to closest_ and so ends it on first touch.
    if (HitTestStep(position, next) && closest_ > kept)
        expireNow_ = 1;
    if (SessionOnSurface(*this))
        BounceOffSurfaceWalls(next);
    // The wall bounce may have just ended the missile; its position then stays where it was.
    if (!IsActive())
        return;
    if (IsFinite(next))
        SetPosition(next.x, next.y);
    if (expireNow_ != 0) {
        RemoveFromArena();
        SetActive(0);
    }
    // Advanced last, after this missile's own step is complete; the IsCopy test keeps a copy from
    // driving a further one.
    if (GBullet* copy = GetChainedCopy(); copy != nullptr && !IsCopy())
        copy->Advance(dt);
}

bool GMissile::HitTestStep(const Brisk::Vector2& position, const Brisk::Vector2& next)
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return false;
    const float radius = GetRadius();
    const GObj* player = SessionPlayerShip();
    bool result = false;
    auto test = [&](GObj& object, bool targets) {
        if (targets && IsPickup(object))
            return true;
        // Belts are tested before the box check below, which would judge them by the distance to
        // their centre.
        if (object.Is(ObjectKind::AsteroidBelt)) {
            Brisk::Vector2 contact;
            if (ShotObstacles::HitTestBelt(object, next, radius, position, contact)) {
                expireNow_ = 1;
                result = true;
                return false;
            }
            return true;
        }
        const Brisk::Vector2 centre = object.GetPosition();
        // Rejects distant objects by a plain comparison on each axis, before the length is
        // computed.
        if (std::fabs(centre.x - next.x) > kNearBox || std::fabs(centre.y - next.y) > kNearBox)
            return true;
        const float r = object.GetRadius();
        const float d = (centre - next).Length();
        if (object.Is(ObjectKind::Planet) || object.Is(ObjectKind::Wharfhold)) {
            if (r + radius > d) {
                closest_ += 1.0f;
                result = true;
                return false;
            }
            return true;
        }
        if (targets && d < r + radius && IsHostileTo(&object)) {
            // The server decides hits on the player's own ship.
            if (player != nullptr && object.GetId() == player->GetId())
                return true;
            SetEngagementTimer(object, kGMissileEngagementSeconds);
            closest_ = d;
            result = true;
            return false;
        }
        return true;
    };
    shots->Registry().ForEachListed(ShotList::Targets, [&](GObj& object) { return test(object, true); });
    // Fixed bodies are tried when no target was touched, so a ship contact takes precedence over a
    // planet in the same step.
    if (!result)
        shots->Registry().ForEachListed(ShotList::FixedBodies, [&](GObj& object) { return test(object, false); });
    return result;
}

// Each blocked pass reverses the blocked axis at a quarter of its speed and tries again from the
// same starting position, so 400 becomes -100 and then 25 if that is blocked too. The new velocity
// is kept on the missile, while next changes only after a bounce that found a free path. The
// eleventh pass gives up and removes the missile.
void GMissile::BounceOffSurfaceWalls(Brisk::Vector2& next)
{
    SpaceWorld* shots = Roles().world;
    const GPlanetSurface* surface = shots ? ShotObstacles::ShownWalls(*this) : nullptr;
    if (surface == nullptr)
        return;
    const Brisk::Vector2 position = GetPosition();
    Brisk::Vector2 velocity = GetVelocity();
    Brisk::Vector2 trial = next;
    bool reflected = false;
    for (int pass = 1; pass <= kSurfaceWallPasses; ++pass) {
        if (pass == kSurfaceWallPasses) {
            SetAge(0.0f);
            RemoveFromArena();
            SetActive(0);
            return;
        }
        // A trial position beyond the surface's edges counts as blocked on that axis before the
        // walls are looked at.
        int blockX = (trial.x < 0.0f || trial.x > kSurfaceEdge) ? 1 : 0;
        int blockY = (trial.y < 0.0f || trial.y > kSurfaceEdge) ? 1 : 0;
        surface->CollideMove(position, trial, GetRadius(), blockX, blockY);
        if (blockX == 0 && blockY == 0)
            break;
        if (blockX != 0)
            velocity.x = -velocity.x * GetBounce();
        if (blockY != 0)
            velocity.y = -velocity.y * GetBounce();
        SetVelocityVector(velocity);
        trial = position + velocity * State().stepTime;
        reflected = true;
    }
    if (reflected)
        next = trial;
}

void GMissile::AcquireTarget()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    const Brisk::Vector2 facing = State().direction;
    const Brisk::Vector2 position = GetPosition();
    SetLifetime(std::max(GetLifetime(), kMinLifetime));
    float reach = 0.0f;
    float t = 0.0f;
    float unused = 0.0f;
    MissileSteerTerms(GetLifetime(), GetAge(), GetMaxSpeed(), reach, t, unused);
    // Starting from reach means that a candidate whose cost is not below it is refused, even when
    // it is the only one.
    float best = reach;
    int32_t bestId = -1;
    shots->Registry().ForEachListed(ShotList::Targets, [&](GObj& object) {
        if ((!object.Traits().ship && !object.Traits().turret) || object.State().objectType == kGMissilePickupType)
            return true;
        const float e = (object.GetPosition() - position).Length();
        // Written as a negated comparison so that a distance that is no number is rejected too.
        if (!(e <= reach))
            return true;
        if (!IsHostileTo(&object) || (IsCloaked(object) && !SeesCloaked()) || object.State().removed)
            return true;
        const float s = facing.AngleSimilarity(Brisk::Unit(object.GetPosition() - position));
        float cost = MissileSpeedFactor(s, reach, t) + e;
        if (cost < best) {
            // The path is checked just for candidates that would win so far. A blocked one costing
            // 500 rises to 500 + 700 + 1350 = 2550 and is taken only if that still beats the best.
            if (!LineOfSight::IsPathClearTo(*this, &object))
                cost += cost * kBlockedShare + kBlockedCost;
            if (cost < best) {
                best = cost;
                bestId = object.GetId();
            }
        }
        return true;
    });
    // With no candidate found, the previous id is left as it was.
    if (bestId != -1)
        targetId_ = bestId;
}

/*
 * Runs a beam that catches one hostile ship and drags it towards a point ahead of the shooter.
 * UpdateBeam does the work of a step: it looks the held id up, pulls on one timer, and on a second
 * timer either searches through AcquireTarget or tests the hold through CheckHold. Both of those
 * rely on IsOutOfReach, so a ship that would be dropped at once is not picked. A new or released
 * target takes effect in the following step, because the looked-up pointer is not refreshed after
 * the scan.
 */
#include "space/weapons/GTractorBeam.h"

#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "space/RelationRules.h"
#include "space/weapons/LineOfSight.h"
#include "space/world/SpaceWorld.h"

#include <limits>

namespace {

constexpr float kPullShare = 0.2f;
constexpr float kShooterPullShare = 0.1f;
constexpr float kReachAhead = 1.8f;
constexpr float kReachSlack = 200.0f;

}  // namespace

GTractorBeam::GTractorBeam(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot)
    : GLaser(shotKind, ownerId, length, triggerSlot)
{
    SetColour(255, 110, 233);
}

bool GTractorBeam::ShouldStop() const
{
    const GObj* shooter = GetShooter();
    return shooter == nullptr || shooter->GetStatusCode(GetTriggerSlot()) != kTractorItemCode;
}

void GTractorBeam::ReleaseTarget()
{
    // Clearing the pull timer makes the next target wait a full interval before its first tug.
    targetId_ = -1;
    pullTimer_ = 0.0f;
}

void GTractorBeam::UpdateBeam(GObj& shooter, float dt)
{
    SpaceWorld* shots = Roles().world;
    grabPoint_ = shooter.GetPosition() + shooter.State().direction * kGrabDistance;
    SetVelocityVector(shooter.GetVelocity());
    // The beam's position must be the shooter's before the pull below, which takes the shooter's
    // direction of pull from it.
    SetPositionVector(shooter.GetPosition());
    GObj* target = nullptr;
    if (targetId_ != -1 && shots != nullptr) {
        target = shots->FindObjectById(targetId_, true, false);
        if (target != nullptr) {
            SetEnd(target->GetPosition());
            pullTimer_ += dt;
            if (pullTimer_ > kInterval) {
                pullTimer_ = 0.0f;
                // The pull grows with the distance from the grab point: a target 300 units from it
                // gets 60, and the shooter gets a tenth of that, 6, towards the target.
                const Brisk::Vector2 pull = (grabPoint_ - target->GetPosition()) * kPullShare;
                Accelerate(*target, pull);
                Accelerate(shooter, Brisk::Unit(target->GetPosition() - GetPosition()) * (pull.Length() * kShooterPullShare));
            }
        } else {
            ReleaseTarget();
        }
    }
    if (target == nullptr)
        SetEnd(GetStart() + shooter.State().direction * GetLength());
    scanTimer_ += dt;
    if (scanTimer_ > kInterval) {
        scanTimer_ = 0.0f;
        if (target == nullptr)
            AcquireTarget(shooter);
        else
            CheckHold(shooter, *target);
    }
}

void GTractorBeam::AcquireTarget(const GObj& shooter)
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    const Brisk::Vector2 start = GetStart();
    const Brisk::Vector2 full = start + shooter.State().direction * GetLength();
    const Brisk::Vector2 middle = (start + full) * 0.5f;
    const float halfLength = (full - start).Length() * 0.5f;
    const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
    // Without a rules service this stays false, and ships whose owner has the truce bit are passed
    // over.
    const bool unProtection = rules != nullptr && rules->HasUNProtection();
    float best = std::numeric_limits<float>::max();
    int32_t bestId = -1;
    shots->Registry().ForEachListed(ShotList::Ships, [&](GObj& candidate) {
        if (&candidate == &shooter || candidate.GetId() == targetId_ || !IsHostileTo(&candidate))
            return true;
        if (!unProtection && HasTruceIdBit(static_cast<uint32_t>(candidate.State().ownerId)))
            return true;
        const Brisk::Vector2 p = candidate.GetPosition();
        const float r = candidate.GetRadius();
        // A cheap circle around the beam's middle weeds out distant ships before the segment
        // distance and the path test.
        if (!((p - middle).Length() < halfLength + r + reach_))
            return true;
        const float toSegment = Brisk::PointSegmentDistance(start, full, p, true);
        if (!(toSegment < r + reach_) || IsOutOfReach(shooter, candidate))
            return true;
        // Nearest means nearest to the beam's line, not to the shooter.
        if (toSegment < best) {
            best = toSegment;
            bestId = candidate.GetId();
        }
        return true;
    });
    if (bestId != -1)
        targetId_ = bestId;
}

bool GTractorBeam::IsOutOfReach(const GObj& shooter, const GObj& target) const
{
    const Brisk::Vector2 start = GetStart();
    const float d = (target.GetPosition() - start).Length();
    const float s = Brisk::Unit(target.GetPosition() - start).AngleSimilarity(shooter.State().direction);
    const float r = target.GetRadius();
    // The limit widens with alignment: with s at 1, radius 20, length 400, reach 50 and no bias, a
    // target is out beyond 250 + 90 + 20 + 200 = 560 units.
    if (d - reach_ * s * kReachAhead - holdBias_ - r - GetLength() * 0.5f > reach_ + kReachSlack)
        return true;
    return !LineOfSight::IsPathClearTo(*this, &target);
}

void GTractorBeam::CheckHold(const GObj& shooter, const GObj& target)
{
    if (IsOutOfReach(shooter, target))
        ReleaseTarget();
}

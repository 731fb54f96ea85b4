/*
 * Holds a ray at its shooter's muzzle and posts sparks for the hostile targets near it. Move
 * replaces the one in GBullet entirely, so neither age nor walls end the ray: it lasts while the
 * shooter's status code for its slot matches. Hit checks and animation run on two timers of their
 * own.
 */
#include "space/weapons/GDeathRay.h"

#include "space/world/SpaceWorld.h"

namespace {

constexpr float kRaySparkVelocityShare = 0.2f;

}  // namespace

GDeathRay::GDeathRay(int32_t ownerId, int32_t triggerSlot)
    : GBullet(kDeathRayShotKind, ownerId, triggerSlot)
{
    SetObjectKind(ObjectKind::DeathRay);
    SetLighting(true, true);
    SetAnimation(0, GetAnimationStep());
    SetHidden(true);
}

void GDeathRay::Move()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    SetHidden(false);
    GObj* shooter = GetShooter();
    if (shooter == nullptr || shooter->GetStatusCode(GetTriggerSlot()) != kDeathRayItemCode) {
        RemoveFromArena();
        return;
    }
    const float dt = State().stepTime;
    const Brisk::Vector2 muzzle = shooter->GetPosition() + shooter->State().direction * kMuzzle;
    hitTimer_ += dt;
    if (hitTimer_ > kHitInterval) {
        // Subtracting keeps the remainder: 0.04 plus a step of 0.02 gives 0.06, so one check runs
        // and 0.01 carries over. At most one check runs in a step.
        hitTimer_ -= kHitInterval;
        const GObj* player = SessionPlayerShip();
        const float radius = GetRadius();
        shots->Registry().ForEachListed(ShotList::Targets, [&](GObj& object) {
            if (&object == player || object.Traits().bullet || !IsHostileTo(&object))
                return true;
            if (!object.Traits().alien && !object.Traits().turret && !object.Traits().ship && !object.Is(ObjectKind::Beacon))
                return true;
            // Measured from the new muzzle, while the spark below uses the ray's place from the
            // previous step, as it is moved only afterwards.
            if ((object.GetPosition() - muzzle).Length() < radius + object.GetRadius())
                PostToWorld(ShotEffect{.position = (GetPosition() + object.GetPosition()) * 0.5f,
                                       .velocity = shooter->GetVelocity() * kRaySparkVelocityShare,
                                       .name = "Sparks"});
            return true;
        });
    }
    SetPositionVector(muzzle);
    SetHeading(shooter->State().heading, false);
    frameTimer_ += dt;
    if (frameTimer_ > kFrameInterval) {
        frameTimer_ -= kFrameInterval;
        StepAnimation();
    }
}

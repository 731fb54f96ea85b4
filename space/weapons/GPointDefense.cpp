/*
 * Drives a beam that homes on one hostile shot and takes it along when the beam's own time runs
 * out. Each step Move ages the beam, moves its start to the shooter's muzzle, lets AcquireTarget
 * choose an id while none is held, then looks that id up and places the end. Only the id is kept
 * between steps, so a deleted shot shows as a failed lookup. The locked_ flag tells a beam that
 * has followed a shot from one still searching.
 */
#include "space/weapons/GPointDefense.h"

#include "game/tables/ItemCode.h"
#include "space/world/SpaceWorld.h"

#include <limits>

GPointDefense::GPointDefense(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot)
    : GLaser(shotKind, ownerId, length, triggerSlot)
{
    SetColour(155, 245, 165);
}

bool GPointDefense::IsInterceptableItem(int32_t itemCode)
{
    switch (itemCode) {
    case 1:
    case 2:
    case 11:
    case 12:
    case 13:
    case 22:
    case 79:
    case 82:
    case 83:
    case 86:
    case 87:
    case 90:
    case 91:
    case 92:
    case 93:
        return true;
    default:
        return false;
    }
}

void GPointDefense::End()
{
    SetAge(0.0f);
    LeaveWorld();
    SetActive(0);
}

void GPointDefense::Move()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr || !IsActive())
        return;
    const float dt = State().stepTime;
    SetAge(GetAge() + dt);
    // Expiry is handled before the endpoints are touched, and the target is ended before End()
    // takes the beam out of the world.
    if (GetAge() > GetLifetime()) {
        if (GObj* target = targetId_ != -1 ? shots->FindObjectById(targetId_, false, false) : nullptr)
            if (auto* shot = dynamic_cast<GBullet*>(target))
                shot->EndLifetime();
        End();
        return;
    }
    if (HasEndpoints())
        PushTrail();
    GObj* shooter = GetShooter();
    if (shooter == nullptr) {
        End();
        return;
    }
    const Brisk::Vector2 start = shooter->GetPosition() + shooter->State().direction * kMuzzle;
    SetStart(start);
    const Brisk::Vector2 reach = start + shooter->State().direction * GetLength();
    if (targetId_ == -1) {
        // The timer starts at 10, far above the interval, so a new beam searches in its first
        // step.
        retargetTimer_ += dt;
        if (retargetTimer_ > kRetargetInterval) {
            retargetTimer_ = 0.0;
            AcquireTarget(start.x, start.y);
        }
    }
    GObj* target = targetId_ != -1 ? shots->FindObjectById(targetId_, false, false) : nullptr;
    if (target != nullptr) {
        locked_ = 1;
        SetEnd(target->GetPosition());
    } else if (locked_ != 0) {
        // A shot that was followed is gone; without this branch the beam would spring back to full
        // length.
        End();
    } else {
        SetEnd(reach);
    }
}

void GPointDefense::AcquireTarget(float x, float y)
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    const Brisk::Vector2 from(x, y);
    float best = std::numeric_limits<float>::max();
    int32_t bestId = -1;
    shots->Registry().ForEachListed(ShotList::Bullets, [&](GObj& object) {
        if (&object == this || !IsHostileTo(&object))
            return true;
        const auto* shot = dynamic_cast<const GBullet*>(&object);
        const bool interceptable =
            object.Is(ObjectKind::Missile) || (shot != nullptr && IsInterceptableItem(ShotItemCode(shot->GetShotKind(), shot->GetSpecialKind())));
        if (!interceptable)
            return true;
        // Squared lengths avoid a root: a shot 20 units away gives 400 and is too near, one 100
        // away gives 10000 and qualifies.
        const float d2 = (object.GetPosition() - from).LengthSquared();
        if (d2 > kNearestSquared && d2 < kFarthestSquared && d2 < best) {
            best = d2;
            bestId = object.GetId();
        }
        return true;
    });
    if (bestId != -1)
        targetId_ = bestId;
}

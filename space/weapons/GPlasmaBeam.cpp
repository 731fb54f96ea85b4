/*
 * Builds a beam that leaps from target to target as a series of point chains, each starting where
 * the one before it ends. Move places the origin, adds at most one target per retarget interval,
 * drops the lost ones, and then rebuilds the chains in slot order. Target slots are packed from
 * the front and an id of 0 marks an empty one; targetCount_ and the chain indices depend on that
 * packing. PlaceOnScreen converts the chains to pixels, which DrawBeam joins into three jagged
 * strands.
 */
#include "space/weapons/GPlasmaBeam.h"

#include "engine/core/CRand.h"
#include "engine/core/MathUtil.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "space/PlayerViewpoint.h"
#include "space/world/SpaceWorld.h"
#include "space/WorldProjection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kPickupObjectType = 5;
constexpr float kChainReach = 1.2f;
constexpr float kGPlasmaBeamOriginReach = 2.3f;
constexpr float kMinChainStep = 3.0f;

bool IsPickupAlien(const GObj& object)
{
    return object.Traits().alien && object.Is(ObjectKind::AlienVariant);
}

}  // namespace

GPlasmaBeam::GPlasmaBeam(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot)
    : GBullet(shotKind, ownerId, triggerSlot)
    , length_(length)
    , stepLength_(length / static_cast<float>(kChainPoints))
{
    SetObjectKind(ObjectKind::PlasmaBeam);
    for (int j = 1; j <= kChainPoints; ++j) {
        const float share = static_cast<float>(j) / static_cast<float>(kChainPoints);
        // The pull towards the target grows with the square of the distance along the chain: a
        // point halfway gets 0.25. The cap keeps the last point's weight just under 1.
        weights_[j - 1] = std::min(0.99999f, share * share);
    }
}

GObj* GPlasmaBeam::Target(int index) const
{
    SpaceWorld* shots = Roles().world;
    const int32_t id = targetIds_[index];
    return (shots != nullptr && id != 0) ? shots->FindObjectById(id, false, false) : nullptr;
}

bool GPlasmaBeam::HasTarget(int32_t id) const
{
    for (int k = 0; k < targetCount_; ++k)
        if (targetIds_[k] == id)
            return true;
    return false;
}

// Leaves a gap and does not lower targetCount_. The next DropLostTargets finds no object for id 0
// and closes the gap.
void GPlasmaBeam::ForgetTarget(int32_t id)
{
    for (int k = 0; k < targetCount_; ++k)
        if (targetIds_[k] == id)
            targetIds_[k] = 0;
}

// Taken from the last two points, so the next chain sets off the way this one arrived. JitterChain
// moves the second last point, which makes this direction waver a little.
Brisk::Vector2 GPlasmaBeam::ChainDirection(int index) const
{
    return Brisk::Unit(chains_[index][kChainPoints - 1] - chains_[index][kChainPoints - 2]);
}

Brisk::Vector2 GPlasmaBeam::ChainStart(int index) const
{
    return index == 0 ? origin_ : chains_[index - 1][kChainPoints - 1];
}

float GPlasmaBeam::ChainStepLength(const GObj& target, const Brisk::Vector2& start)
{
    // The lower bound keeps the points apart when the target sits on the start of its chain.
    return std::max(kMinChainStep, (target.GetPosition() - start).Length() / static_cast<float>(kChainPoints));
}

void GPlasmaBeam::JitterChain(Chain& chain)
{
    // The random term runs from -2 to 1. The last point is left out, so the chain's end stays on
    // its target and the next chain starts from a steady place.
    for (int j = 0; j < kChainPoints - 1; ++j) {
        chain[j].x += static_cast<float>((Brisk::SharedCRand().Next() & 3) - 2);
        chain[j].y += static_cast<float>((Brisk::SharedCRand().Next() & 3) - 2);
    }
}

// Packs the surviving ids towards the front while reading; kept never passes k, so no id is
// overwritten before it is tested. The chain starts used here are still those of the last rebuild.
void GPlasmaBeam::DropLostTargets()
{
    const GObj* shooter = GetShooter();
    const Brisk::Vector2 facing = shooter ? shooter->State().direction : State().direction;
    int kept = 0;
    for (int k = 0; k < targetCount_; ++k) {
        const GObj* target = Target(k);
        bool lost = target == nullptr || IsPickupAlien(*target);
        if (!lost) {
            const Brisk::Vector2 p = target->GetPosition();
            // Three limits apply: the angle to the facing, the leap from the chain's start and the
            // total distance from the origin. With a length of 500 the last two are 600 and 1150.
            lost = Brisk::Unit(p - origin_).AngleSimilarity(facing) < kAngleLimit ||
                   (p - ChainStart(k)).Length() > length_ * kChainReach || (p - origin_).Length() > length_ * kGPlasmaBeamOriginReach;
        }
        if (!lost)
            targetIds_[kept++] = targetIds_[k];
    }
    // The spark loop in Move walks every slot and looks at the ids, not at the count, so freed
    // slots have to be zeroed.
    for (int k = kept; k < kMaxTargets; ++k)
        targetIds_[k] = 0;
    targetCount_ = kept;
}

void GPlasmaBeam::AcquireTarget()
{
    SpaceWorld* shots = Roles().world;
    const GObj* shooter = GetShooter();
    if (shots == nullptr || shooter == nullptr || targetCount_ >= kMaxTargets)
        return;
    const Brisk::Vector2 facing = shooter->State().direction;
    // The search would start at the end of the last target's chain. When that target is gone the
    // list is packed first, and the search waits for a later call.
    if (targetCount_ > 0 && Target(targetCount_ - 1) == nullptr) {
        DropLostTargets();
        return;
    }
    // The first target is measured from the origin, later ones from the end of the last chain,
    // while the angle test below uses the origin for all of them.
    const Brisk::Vector2 reference = targetCount_ == 0 ? origin_ : chains_[targetCount_ - 1][kChainPoints - 1];
    const PlayerViewpoint* viewpoint = Viewpoint();
    // Cloaked ships can be picked when the shooter is the player's own ship and the player sees
    // cloaked ones; a beam from another shooter passes them over.
    const bool seesCloaked = viewpoint != nullptr && shooter == viewpoint->PlayerShip() && viewpoint->PlayerSeesCloaked();
    float best = std::numeric_limits<float>::max();
    int32_t bestId = 0;
    shots->Registry().ForEachListed(ShotList::Targets, [&](GObj& candidate) {
        if ((!candidate.Traits().ship && !candidate.Traits().turret) || candidate.State().objectType == kPickupObjectType)
            return true;
        if (!IsHostileTo(&candidate) || HasTarget(candidate.GetId()) || candidate.GetId() == 0)
            return true;
        if (IsCloaked(candidate) && !seesCloaked)
            return true;
        if (Brisk::Unit(candidate.GetPosition() - origin_).AngleSimilarity(facing) < kAngleLimit)
            return true;
        const float c = (candidate.GetPosition() - reference).Length();
        // Adding the radius lets the beam reach the edge of a large target whose centre lies
        // beyond its length.
        if (c < length_ + candidate.GetRadius() + kReachMargin && c < best) {
            best = c;
            bestId = candidate.GetId();
        }
        return true;
    });
    if (bestId != 0)
        targetIds_[targetCount_++] = bestId;
}

void GPlasmaBeam::Move()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    GObj* shooter = GetShooter();
    if (shooter == nullptr || shooter->GetStatusCode(GetTriggerSlot()) != kGravitonItemCode) {
        Expire(true);
        return;
    }
    const float dt = State().stepTime;
    const Brisk::Vector2 facing = shooter->State().direction;
    origin_ = shooter->GetPosition() + facing * kMuzzle;
    retargetTimer_ += dt;
    // While all slots are taken the timer keeps running without a reset, so a slot that comes free
    // is usually filled on the following step.
    if (targetCount_ < kMaxTargets && retargetTimer_ > kRetargetInterval) {
        retargetTimer_ = 0.0f;
        AcquireTarget();
    }
    // Follows the acquisition so that the new target passes the same limits, and so that the loop
    // below starts from packed slots.
    DropLostTargets();

    if (targetCount_ == 0) {
        stepLength_ = length_ / static_cast<float>(kChainPoints);
        // Without a target the beam is a straight line of full length, kept in the first chain,
        // where DrawBeam expects it.
        for (int j = 1; j <= kChainPoints; ++j)
            chains_[0][j - 1] = origin_ + facing * (static_cast<float>(j) * stepLength_);
        JitterChain(chains_[0]);
    } else {
        // Slot order matters: chain k starts from the end and direction of chain k - 1, which has
        // to be rebuilt for this step already.
        for (int k = 0; k < targetCount_; ++k) {
            const GObj* target = Target(k);
            if (target != nullptr && IsPickupAlien(*target)) {
                DropLostTargets();
                return;
            }
            if (target == nullptr)
                continue;
            const Brisk::Vector2 start = ChainStart(k);
            const Brisk::Vector2 direction = k == 0 ? facing : ChainDirection(k - 1);
            const float c = ChainStepLength(*target, start);
            for (int j = 1; j <= kChainPoints; ++j) {
                const float w = weights_[j - 1];
                // Blends a straight run along the arrival direction with the target's position.
                // Near the start the straight run dominates, and the growing weight bends the
                // chain into the target.
                chains_[k][j - 1] = (start + direction * (static_cast<float>(j) * c)) * (1.0f - w) + target->GetPosition() * w;
            }
            JitterChain(chains_[k]);
        }
    }
    for (int i = 0; i < kMaxTargets; ++i) {
        if (targetIds_[i] <= 0)
            continue;
        // Timers belong to slots, not to targets, so a target that moves up a slot goes on with
        // that slot's count.
        sparkTimers_[i] += dt;
        if (sparkTimers_[i] > kSparkInterval) {
            sparkTimers_[i] = 0.0f;
            PostToWorld(ShotEffect{.position = chains_[i][kChainPoints - 1], .velocity = {}, .name = "Sparks"});
        }
    }
    // Set once a step has built the chains; until then DrawBeam draws nothing.
    drawable_ = 1;
}

void GPlasmaBeam::PlaceOnScreen(const WorldProjection& camera)
{
    int32_t sx = 0, sy = 0;
    camera.WorldToScreen(origin_.x, origin_.y, sx, sy);
    screenOrigin_ = Brisk::Vector2(static_cast<float>(sx), static_cast<float>(sy));
    float left = screenOrigin_.x, right = screenOrigin_.x, top = screenOrigin_.y, bottom = screenOrigin_.y;
    for (int k = 0; k < kMaxTargets; ++k)
        for (int j = 0; j < kChainPoints; ++j) {
            camera.WorldToScreen(chains_[k][j].x, chains_[k][j].y, sx, sy);
            screenChains_[k][j] = Brisk::Vector2(static_cast<float>(sx), static_cast<float>(sy));
            left = std::min(left, screenChains_[k][j].x);
            right = std::max(right, screenChains_[k][j].x);
            top = std::min(top, screenChains_[k][j].y);
            bottom = std::max(bottom, screenChains_[k][j].y);
        }
    // The cap comes before the conversion because a float beyond the range of an int has no
    // defined result.
    SetWidth(static_cast<int32_t>(std::min(1e9f, right - left)) + 1);
    SetHeight(static_cast<int32_t>(std::min(1e9f, bottom - top)) + 1);
}

namespace {

int32_t ScreenPoint(float value)
{
    return Brisk::SaturatingInt(std::clamp(value, -1.0e6f, 1.0e6f));
}

uint8_t Shade(uint8_t channel, uint8_t by)
{
    // A channel not above the amount is left as it is instead of wrapping round: 200 less 80 gives
    // 120, while 10 less 16 stays 10.
    return channel > by ? static_cast<uint8_t>(channel - by) : channel;
}

}  // namespace

void GPlasmaBeam::DrawBeam(Platform::Surface* target) const
{
    if (drawable_ == 0)
        return;
    const uint8_t outer[3] = {Shade(colour_[0], 80), Shade(colour_[1], 80), Shade(colour_[2], 16)};
    const uint8_t inner[3] = {Shade(colour_[0], 40), Shade(colour_[1], 45), Shade(colour_[2], 8)};
    // At least one chain is drawn, since a beam without targets lies in the first one.
    const int chains = std::clamp(targetCount_, 1, kMaxTargets);
    const Brisk::Rect& clip = GetClipRect();
    Brisk::Bitmap pen;
    int32_t px = ScreenPoint(screenOrigin_.x);
    int32_t py = ScreenPoint(screenOrigin_.y);
    // The three strands keep their last points across chains, so the beam runs on unbroken from
    // one target to the next.
    int32_t ax = px, ay = py, bx = px, by = py;
    for (int k = 0; k < chains; ++k)
        for (int j = 0; j < kChainPoints; ++j) {
            const int32_t qx = ScreenPoint(screenChains_[k][j].x);
            const int32_t qy = ScreenPoint(screenChains_[k][j].y);
            // The outer strand passes near the middle of each link and the inner one near three
            // quarters, each off by -4 to 3 pixels. For a link from 100 to 120 that is 106 to 113
            // and 111 to 118. New random numbers on each drawing make the strands flicker.
            const int32_t nax = ((px + qx) >> 1) + (Brisk::SharedCRand().Next() & 7) - 4;
            const int32_t nay = ((py + qy) >> 1) + (Brisk::SharedCRand().Next() & 7) - 4;
            Brisk::SetLineColor(outer[0], outer[1], outer[2]);
            pen.DrawLine(target, clip, ax, ay, nax, nay, 0.0f);
            ax = nax;
            ay = nay;
            const int32_t nbx = ((px + 3 * qx) >> 2) + (Brisk::SharedCRand().Next() & 7) - 4;
            const int32_t nby = ((py + 3 * qy) >> 2) + (Brisk::SharedCRand().Next() & 7) - 4;
            Brisk::SetLineColor(inner[0], inner[1], inner[2]);
            pen.DrawLine(target, clip, bx, by, nbx, nby, 0.0f);
            bx = nbx;
            by = nby;
            // The core is drawn after the other two strands of its link, so it covers them where
            // they cross.
            Brisk::SetLineColor(colour_[0], colour_[1], colour_[2]);
            pen.DrawLine(target, clip, px, py, qx, qy, 0.0f);
            px = qx;
            py = qy;
        }
}

/*
 * Plays a shot's sprite in step with its flight. Move adds the step time to a timer, spends it
 * frame by frame, then lets GBullet move the shot.
 */
#include "space/weapons/GAnimatedBullet.h"

namespace {

constexpr int32_t kExplosiveCharge = 2;
constexpr int32_t kReverseAtEnds = 1;
constexpr float kExplosiveChargeFrameTime = 0.0333f;

}  // namespace

GAnimatedBullet::GAnimatedBullet(float frameTime, int32_t animationMode, int32_t shotKind, int32_t ownerId, int32_t team,
                                 int32_t triggerSlot)
    : GBullet(shotKind, ownerId, triggerSlot)
{
    MutableState().team = team;
    frameTime_ = frameTime;
    if (shotKind == kExplosiveCharge) {
        SetSplash(true);
        animationMode = kReverseAtEnds;
        frameTime_ = kExplosiveChargeFrameTime;
    }
    SetAnimation(animationMode, GetAnimationStep());
}

void GAnimatedBullet::Move()
{
    if (frameTime_ > -1.0f) {
        frameTimer_ += State().stepTime;
        // A 0.1 second step at 0.0333 plays 3 frames and carries 0.0001 over. The frame time is
        // read again on each round because UpdateFrameTime may change it.
        for (int i = 0; i < kMaxFramesPerStep && frameTimer_ >= frameTime_; ++i) {
            frameTimer_ -= frameTime_;
            StepAnimation();
            UpdateFrameTime();
        }
    }
    GBullet::Move();
}

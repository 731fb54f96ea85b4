#pragma once

#include "space/weapons/GBullet.h"

// A shot whose sprite plays while it flies: turret and alien shots, the Explosive
// Charge, the spread specials and the ball. The frame time is the time of one frame;
// a frame time of -1 or below (or one that is no number) keeps the sprite still. A
// long step plays at most 100 frames, so a tiny frame time cannot stall the step.
class GAnimatedBullet : public GBullet {
public:
    static constexpr int kMaxFramesPerStep = 100;

    // Animation modes: 0 wrap, 1 reverse at either end, 2 stop on the last frame.
    GAnimatedBullet(float frameTime, int32_t animationMode, int32_t shotKind, int32_t ownerId, int32_t team,
                    int32_t triggerSlot);

    void Move() override;
    // Recomputes the frame time after each frame; the ball's roll, nothing here.
    virtual void UpdateFrameTime() {}

    float GetFrameTime() const { return frameTime_; }
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    float GetFrameTimer() const { return frameTimer_; }

private:
    float frameTimer_ = 0.0f;
    float frameTime_ = 0.0f;
};

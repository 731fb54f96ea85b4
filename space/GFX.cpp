#include "space/GFX.h"

#include "space/world/EffectStore.h"

#include <typeinfo>

GFX::GFX()
    : GObj(true)
{
    GFX::Init();
    spareTag_ = 0;
}

bool GFX::AddDrawnKey(Brisk::PictureKey& key) const
{
    return typeid(*this) == typeid(GFX) && AddPlainDrawnKey(key);
}

void GFX::Init()
{
    GObj::Init();
    SetZ(kEffectZ, false);
    // A pooled effect may have ended hidden; a new play starts in sight.
    SetHidden(false);
    frameTimer_ = 0.0f;
    tickTime_ = 0.0;
    frameDuration_ = kDefaultFrameDuration;
    dragX_ = dragY_ = 0.0f;
    startDelay_ = 0.0f;
    elapsed_ = 0.0f;
    spawnTag_ = 0;
    linkedId_ = -1;
}

void GFX::Tick(double seconds)
{
    // Removed at its last frame: it waits for its list to take it away.
    if (State().removed)
        return;
    const float dt = static_cast<float>(seconds);
    elapsed_ += dt;
    tickTime_ = static_cast<double>(dt);

    if (startDelay_ > kDelayEpsilon) {
        startDelay_ -= dt;
        if (startDelay_ > kDelayEpsilon) {
            SetHidden(true);
        } else {
            SetHidden(false);
            startDelay_ = 0.0f;
        }
        return;
    }

    frameTimer_ += dt;
    if (frameTimer_ > frameDuration_) {
        frameTimer_ -= frameDuration_;
        const int32_t frame = GetCurrentFrame();
        if (frame + 1 < static_cast<int32_t>(FrameCount())) {
            SetFrame(static_cast<uint32_t>(frame + 1));
        } else if (LeaveWorld()) {
            return;
        } else {
            // Nothing else would end it: it stops on its last frame, out of sight.
            SetHidden(true);
            SetRemoved(1);
            return;
        }
    }
    const float step = static_cast<float>(tickTime_);
    ApplyDrag(step);
    Move();
}

void GFX::ApplyDrag(const float& dt)
{
    const float vx = GetVelocity().x, vy = GetVelocity().y;
    SetVelocity(vx - dragX_ * vx * dt, vy - dragY_ * vy * dt);
}

void GFX::Move()
{
    const float dt = static_cast<float>(tickTime_);
    SetX(GetX() + dt * GetVelocity().x);
    SetY(GetY() + dt * GetVelocity().y);
}

void GFX::RemoveEffect()
{
    if (store_ != nullptr)
        store_->ReturnPooledEffect(*this);
}

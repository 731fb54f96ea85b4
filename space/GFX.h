#pragma once

#include "engine/draw/PooledEffect.h"
#include "space/GObj.h"

#include <cstdint>

// The base of the visual effects of the space view (explosions, smoke, sparks). The
// in-space session makes a fixed pool of them once and hands them out again and
// again, so that play never allocates an effect: a pooled effect is never deleted by
// its draw list, which hands it back to its session instead. Two flags and a linked
// id serve the session and the spawners: whether the effect belongs to the pool,
// whether it is handed out now, and its place in the pool.
// Without a session, handing the effect back does nothing.
class GFX : public GObj, public Brisk::PooledEffect {
public:
    GFX() = default;
    ~GFX() override = default;

    bool IsEffect() const override { return true; }

    virtual bool IsHandedOut() const { return handedOut_ != 0; }
    virtual void SetHandedOut(bool on) { handedOut_ = on ? 1 : 0; }
    virtual int32_t GetLinkedId() const { return linkedId_; }
    virtual void SetLinkedId(int32_t id) { linkedId_ = id; }
    // Returns the effect to its session's pool.
    void RemoveEffect() override;
    bool IsPooled() const override { return pooled_ != 0; }
    void SetPooled(bool on) { pooled_ = on ? 1 : 0; }

private:
    uint8_t pooled_ = 0;
    uint8_t handedOut_ = 0;
    int32_t linkedId_ = -1;
};

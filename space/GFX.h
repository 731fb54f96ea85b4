#pragma once

#include "engine/draw/PooledEffect.h"
#include "space/GObj.h"

#include <cstdint>

// The base of the visual effects of the space view (explosions, smoke, sparks). The
// in-space session makes a fixed pool of them once and hands them out again and
// again, so that play never allocates an effect: a pooled effect is never deleted by
// its draw list, which hands it back to its session instead. Two flag bytes and a
// linked id serve the session and the spawners: for a pooled effect flag B marks it
// as pooled, flag A as handed out, and the linked id holds its place in the pool.
// Without a session, handing the effect back does nothing.
class GFX : public GObj, public Brisk::PooledEffect {
public:
    GFX() = default;
    ~GFX() override = default;

    bool IsEffect() const override { return true; }

    virtual bool GetFlagA() const { return flagA_ != 0; }
    virtual void SetFlagA(bool on) { flagA_ = on ? 1 : 0; }
    virtual int32_t GetLinkedId() const { return linkedId_; }
    virtual void SetLinkedId(int32_t id) { linkedId_ = id; }
    // Returns the effect to its session's pool.
    void RemoveEffect() override;
    bool GetFlagB() const override { return flagB_ != 0; }
    void SetFlagB(bool on) { flagB_ = on ? 1 : 0; }

private:
    uint8_t flagB_ = 0;
    uint8_t flagA_ = 0;
    int32_t linkedId_ = -1;
};

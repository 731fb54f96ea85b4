#pragma once

#include "engine/draw/PooledEffect.h"
#include "space/GObj.h"

#include <cstdint>

class EffectStore;

// The base of the visual effects of the space view (explosions, smoke, sparks): it
// plays its sprite's frames once at a set pace, drifting with a velocity that drag
// slows down, and at its last frame asks its session to remove it. A start delay
// keeps it hidden and still until it runs out.
//
// The world's effect store makes a fixed pool of them once and hands them out again
// and again, so that play never allocates an effect: a pooled effect is never deleted
// by its draw list, which hands it back to the store that handed it out instead. Two flags and a linked
// id serve the session and the spawners: whether the effect belongs to the pool,
// whether it is handed out now, and its place in the pool. Two tag bytes are the
// spawners' own: the spawn tag, which the generic spawner sets from its caller (1 for
// the shots' sparks, 0 for the muzzle puffs) and Init clears, and a spare tag no
// spawner sets; nothing in the client reads either back. An effect of no store is
// not handed back anywhere; without a session an effect that reaches its last frame
// hides itself and stops there. A velocity that
// drag would push beyond the speed limit is refused as every object's is.
class GFX : public GObj, public Brisk::PooledEffect {
public:
    static constexpr int32_t kEffectZ = 1350;
    static constexpr float kDefaultFrameDuration = 0.1f;
    // A start delay at or below this is over.
    static constexpr float kDelayEpsilon = 0.000001f;

    GFX();
    ~GFX() override = default;

    bool IsEffect() const override { return true; }
    // Drawn as the plain object draws (a hidden pooled effect draws nothing).
    bool AddDrawnKey(Brisk::PictureKey& key) const override;

    // --- space object
    // Effects have no catch-up time and no age: the delay, one frame at most, drag, move.
    void Tick(double seconds) override;
    // The object's defaults, then the effect's: depth, pace, drag, delay, spawn tag, linked id.
    void Init() override;
    // Drifts by the velocity over the tick's time; no rest test and no lighting.
    void Move() override;

    // --- effect
    virtual uint8_t GetSpawnTag() const { return spawnTag_; }
    virtual void SetSpawnTag(uint8_t flag) { spawnTag_ = flag; }
    virtual int32_t GetLinkedId() const { return linkedId_; }
    virtual void SetLinkedId(int32_t id) { linkedId_ = id; }
    // Returns the effect to the store it was handed out by.
    void RemoveEffect() override;
    // The store that handed the effect out; null for an effect of no store.
    void SetStore(EffectStore* store) { store_ = store; }
    EffectStore* Store() const { return store_; }
    // Slows the velocity by the drag over dt seconds.
    virtual void ApplyDrag(const float& dt);
    virtual void SetDragX(float drag) { dragX_ = drag; }
    virtual void SetDragY(float drag) { dragY_ = drag; }
    virtual void SetFrameDuration(float seconds) { frameDuration_ = seconds; }
    virtual float GetFrameDuration() const { return frameDuration_; }
    virtual void SetStartDelay(float seconds) { startDelay_ = seconds; }
    // Always 0: no spawner sets it.
    virtual uint8_t GetSpareTag() const { return spareTag_; }

    virtual bool IsHandedOut() const { return handedOut_ != 0; }
    virtual void SetHandedOut(bool on) { handedOut_ = on ? 1 : 0; }
    bool IsPooled() const override { return pooled_ != 0; }
    void SetPooled(bool on) { pooled_ = on ? 1 : 0; }

    float GetDragX() const { return dragX_; }
    float GetDragY() const { return dragY_; }
    float GetStartDelay() const { return startDelay_; }
    float GetFrameTimer() const { return frameTimer_; }
    float GetElapsed() const { return elapsed_; }
    // The tick's time, which Move and the drag use.
    double GetTickTime() const { return tickTime_; }

private:
    EffectStore* store_ = nullptr;
    float frameTimer_ = 0.0f;
    double tickTime_ = 0.0;
    float frameDuration_ = kDefaultFrameDuration;
    float dragY_ = 0.0f;
    float dragX_ = 0.0f;
    float startDelay_ = 0.0f;
    float elapsed_ = 0.0f;
    uint8_t spareTag_ = 0;
    uint8_t spawnTag_ = 0;
    int32_t linkedId_ = -1;
    uint8_t pooled_ = 0;
    uint8_t handedOut_ = 0;
};

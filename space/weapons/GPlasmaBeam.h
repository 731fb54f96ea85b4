#pragma once

#include "space/weapons/GBullet.h"

#include <array>
#include <cstdint>

// The Graviton Beam: a crackling chain of sixteen points from the shooter's muzzle
// that bends onto up to three hostile ships or turrets in front of it, one after the
// other, with sparks where it holds each. Targets that vanish, turn into pickups, fall
// behind the shooter or out of reach are dropped; the beam expires as soon as the
// shooter's mount code no longer shows it. Outside a world it does
// nothing.
class GPlasmaBeam : public GBullet {
public:
    static constexpr int32_t kGravitonItemCode = 14;
    static constexpr int kMaxTargets = 3;
    static constexpr int kChainPoints = 16;
    static constexpr float kMuzzle = 30.0f;
    static constexpr float kAngleLimit = -0.4f;
    static constexpr float kRetargetInterval = 0.1f;
    static constexpr float kSparkInterval = 0.16f;
    static constexpr float kReachMargin = 32.0f;

    using Chain = std::array<Brisk::Vector2, kChainPoints>;

    GPlasmaBeam(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot);

    void Move() override;
    void PlaceOnScreen(const WorldProjection& camera) override;
    void PostDraw() override { DrawBeam(nullptr); }
    void DrawToScreen() override { DrawBeam(nullptr); }
    // The chains as three crackling strands of the beam's colour and two darker
    // shades, into the back buffer for a null target; nothing before the first
    // complete step or when the target cannot be locked.
    void DrawBeam(Platform::Surface* target) const;
    bool UsesRadiusHitBox() const override { return true; }

    virtual void AcquireTarget();
    void DropLostTargets();
    bool HasTarget(int32_t id) const;
    // The session's removal hook: the slot empties and goes at the next drop.
    void ForgetTarget(int32_t id);

    int32_t GetTargetCount() const { return targetCount_; }
    int32_t GetTargetId(int index) const { return index >= 0 && index < kMaxTargets ? targetIds_[index] : 0; }
    const Chain& GetChain(int index) const { return chains_[index]; }
    const Brisk::Vector2& GetOrigin() const { return origin_; }
    bool IsDrawable() const { return drawable_ != 0; }

private:
    // The unit direction from point 15 to point 16 of a chain.
    Brisk::Vector2 ChainDirection(int index) const;
    Brisk::Vector2 ChainStart(int index) const;
    static float ChainStepLength(const GObj& target, const Brisk::Vector2& start);
    void JitterChain(Chain& chain);
    GObj* Target(int index) const;

    float length_ = 0.0f;
    float stepLength_ = 0.0f;
    float retargetTimer_ = 0.0f;
    int32_t targetCount_ = 0;
    std::array<int32_t, kMaxTargets> targetIds_{};
    std::array<float, kMaxTargets> sparkTimers_{};
    std::array<float, kChainPoints> weights_{};
    std::array<Chain, kMaxTargets> chains_{};
    std::array<std::array<Brisk::Vector2, kChainPoints>, kMaxTargets> screenChains_{};
    Brisk::Vector2 origin_;
    Brisk::Vector2 screenOrigin_;
    uint8_t drawable_ = 0;
    std::array<uint8_t, 3> colour_{175, 228, 255};
};

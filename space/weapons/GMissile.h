#pragma once

#include "space/weapons/GBullet.h"

// The guided missile: the Nuke (heavy), the Surface Missile (slow) and the
// Negotiator. It picks the cheapest hostile ship or turret it can still reach,
// speeds up to its top speed, turns towards the target more firmly as it ages, leaves
// an exhaust trail, and is removed when it outlives its lifetime, touches a planet,
// station or asteroid belt, or passes its closest approach to a hostile ship or
// turret (a proximity fuse; the player's own ship is left to the server). Its
// explosion shows when the server removes it.
//
// The target is kept by id and looked up each step, so a target deleted in between is
// simply gone. A lifetime of 0 counts as 0.00001 in the guidance, and a missile trapped
// by surface walls is removed after eleven tries. Outside a world it does
// nothing.
class GMissile : public GBullet {
public:
    static constexpr float kGuidanceInterval = 0.1f;
    static constexpr float kSpeedStep = 42.0f;
    static constexpr float kExhaustInterval = 0.05f;
    static constexpr float kNearBox = 500.0f;
    static constexpr int kSurfaceWallPasses = 11;

    GMissile(bool heavy, bool slow, int32_t ownerId, int32_t team);

    void Move() override;
    void SpawnImpactEffect() override;
    void SetRemoved(uint8_t removed) override;
    float GetBounce() const override { return 0.25f; }
    float GetMaxSpeed() const override;
    float GetRadius() const override;
    float GetAcceleration(int unused) const override;

    // Whether the step from `position` to `next` touches something; sets the closest
    // distance and, for belts, expire-now.
    virtual bool HitTestStep(const Brisk::Vector2& position, const Brisk::Vector2& next);
    virtual void BounceOffSurfaceWalls(Brisk::Vector2& next);
    virtual void AcquireTarget();

    GObj* GetTarget() const;
    void SetTargetId(int32_t id) { targetId_ = id; }
    int32_t GetTargetId() const { return targetId_; }
    bool IsHeavy() const { return heavy_ != 0; }
    bool IsSlow() const { return slow_ != 0; }
    float GetSpeed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    float GetClosest() const { return closest_; }
    const Brisk::Vector2& GetLaunchVelocity() const { return launchVelocity_; }

private:
    int32_t targetId_ = -1;
    uint8_t heavy_ = 0;
    uint8_t slow_ = 0;
    float speed_ = 0.0f;
    float exhaustTimer_ = 0.0f;
    float guidanceTimer_ = 0.0f;
    float closest_ = 10000.0f;
    Brisk::Vector2 launchVelocity_;
    uint8_t expireNow_ = 0;
};

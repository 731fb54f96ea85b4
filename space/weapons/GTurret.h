#pragma once

#include "space/weapons/GDeployedDefense.h"

// A turret: a cannon (kind 0) or laser turret (kind 1), free-standing or on a planet
// surface. It picks a target every two to three seconds among the hostile ships (and
// sometimes the turrets) within 2500, drops it when it leaves its range, leads it,
// turns towards it with a little jitter, and fires animated shots on the client once
// the server has handed turret fire over (aliens always fire their own). It freezes
// beyond 8000 from the player's ship and does nothing without it.
//
// It takes its picture from the space sprite set the client installs (none without
// one). A free-standing turret at a planet draws the base its kind stands on from the
// session's surface pictures under itself, and any turret at a planet makes sure that
// base is made. A planet-side turret made while the session shows a planet fires as
// often as that planet's defence strength allows (TurretFireInterval).
//
// The target is kept by id and looked up each step, so a deleted target is simply
// gone. An aim heading from the server that is no number is ignored. Outside a world the
// turret neither aims nor fires.
class GTurret : public GDeployedDefense {
public:
    static constexpr int32_t kTurretType = 11;
    static constexpr float kFreezeDistance = 8000.0f;
    static constexpr float kScanInterval = 2.0f;
    static constexpr float kDeadBand = 0.02f;
    static constexpr float kAimRate = 60.0f;
    static constexpr float kHeadingRate = 90.0f;
    static constexpr float kMuzzle = 24.0f;
    static constexpr int32_t kShotDepth = 1940;

    GTurret(int32_t objectId, int32_t ownerId, int32_t turretKind, bool freeStanding);

    void Tick(double seconds) override;
    void DrawToScreen() override;
    float GetRadius() const override { return 32.0f; }
    // An alien of the kinds that spit farther; none here.
    virtual bool IsSpitter() const { return false; }

    // Faces the surface's centre tile (or the middle of the map) from its place.
    virtual void UpdateAim();
    virtual float GetRange() const { return 2500.0f; }
    virtual void AcquireTarget();
    bool IsValidTarget(const GObj& object) const;
    // One shot along a unit direction; the catch-up time is the lag of a shot the
    // server reported, 0 for the turret's own.
    void FireAt(const Brisk::Vector2& direction, float catchUpTime, int32_t hitClass);
    // The heading the server asks the turret to face when it has no target; ignored
    // when it is no number.
    void SetAimValue(float heading);

    int32_t GetTurretKind() const { return turretKind_; }
    int32_t GetTargetId() const { return targetId_; }
    void SetTargetId(int32_t id) { targetId_ = id; }
    float GetFireInterval() const { return fireInterval_; }
    void SetFireInterval(float seconds) { fireInterval_ = seconds; }
    float GetFireTimer() const { return fireTimer_; }
    void SetFireTimer(float seconds) { fireTimer_ = seconds; }
    float GetRangeLimit() const { return range_; }
    float GetJitterInterval() const { return jitterInterval_; }
    float GetJitterStep() const { return jitterStep_; }
    float GetAimHeading() const { return aimHeading_; }
    bool IsPlanetSide() const { return planetSide_ != 0; }
    float GetScanTimer() const { return scanTimer_; }
    void SetScanTimer(float seconds) { scanTimer_ = seconds; }

protected:
    // An alien takes neither the turret's pictures nor its base.
    struct WithoutTurretPictures {};
    GTurret(int32_t objectId, int32_t ownerId, int32_t turretKind, bool freeStanding, WithoutTurretPictures);

private:
    // The sprite set's turret picture of the kind and stand, and the base at a planet.
    void TakeTurretPictures();
    // Turns by `rate` per second towards the side the error points to, outside the
    // dead band.
    void TurnBy(float error, float rate, float dt);

    int32_t targetId_ = -1;
    float distance_ = 10000.0f;
    int32_t turretKind_ = 0;
    float fireInterval_ = 2.0f;
    float fireTimer_ = 0.0f;
    float scanTimer_ = 0.0f;
    float aimJitter_ = 0.0f;
    uint8_t planetSide_ = 0;
    float jitterTimer_ = 0.0f;
    float range_ = 2000.0f;
    float jitterInterval_ = 0.5f;
    float jitterStep_ = 0.0025f;
    float aimHeading_ = -1.0f;
};

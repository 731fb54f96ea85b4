#pragma once

#include "space/weapons/GLaser.h"

// The Tractor Beam: a laser that grabs the nearest hostile ship along it and pulls it
// towards a point 120 units ahead of the shooter, pulling the shooter a little
// towards it too. It lets go when the target leaves its reach or a body comes between
// them, and lives while the shooter's mount code shows the beam. A target that
// vanishes is released; without a shooter the beam ends.
class GTractorBeam : public GLaser {
public:
    static constexpr int32_t kTractorItemCode = 84;
    static constexpr float kGrabDistance = 120.0f;
    static constexpr float kInterval = 0.1f;

    GTractorBeam(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot);

    bool ShouldStop() const override;
    bool IsTractorBeam() const override { return true; }

    void ReleaseTarget();
    // Picks the nearest hostile ship along the beam.
    void AcquireTarget(const GObj& shooter);
    bool IsOutOfReach(const GObj& shooter, const GObj& target) const;
    // Lets go of a target that is out of reach.
    void CheckHold(const GObj& shooter, const GObj& target);

    int32_t GetTargetId() const { return targetId_; }
    void SetTargetId(int32_t id) { targetId_ = id; }
    float GetReach() const { return reach_; }

protected:
    void UpdateBeam(GObj& shooter, float dt) override;

private:
    int32_t targetId_ = -1;
    float scanTimer_ = 0.0f;
    float holdBias_ = 0.0f;
    float reach_ = 50.0f;
    Brisk::Vector2 grabPoint_;
    float pullTimer_ = 0.0f;
};

#pragma once

#include "space/weapons/GLaser.h"

// Point Defense: a short beam that seeks the nearest hostile missile or interceptable
// shot between 25 and 350 units from its muzzle, follows it, and at the end of its
// own lifetime takes that shot with it (the shot expires in its next step). It ends
// when its lifetime is over, when its shooter is gone, or when a shot it followed
// disappears. Outside a world it does nothing.
class GPointDefense : public GLaser {
public:
    static constexpr float kNearestSquared = 625.0f;
    static constexpr float kFarthestSquared = 122500.0f;
    static constexpr double kRetargetInterval = 0.08;

    GPointDefense(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot);

    void Move() override;
    bool SuppressesSparks() const override { return true; }
    // Picks the shot to follow from (x, y); none leaves the target as it was.
    virtual void AcquireTarget(float x, float y);

    // The item codes of the shots a point-defence beam may take.
    static bool IsInterceptableItem(int32_t itemCode);

    int32_t GetTargetId() const { return targetId_; }
    bool IsLocked() const { return locked_ != 0; }

private:
    void End();

    int32_t targetId_ = -1;
    double retargetTimer_ = 10.0;
    uint8_t locked_ = 0;
};

#pragma once

#include "space/weapons/GBullet.h"

// The Death Ray: a lit, animated ray held at the shooter's muzzle for as long as the
// shooter's mount code shows it, showing sparks on every hostile ship, turret, alien
// or beacon it overlaps (twenty times a second). It is hidden until its first step has
// placed it. Without a shooter it leaves its world; outside a world it does
// nothing.
class GDeathRay : public GBullet {
public:
    static constexpr int32_t kDeathRayItemCode = 16;
    static constexpr int32_t kDeathRayShotKind = 5;
    static constexpr float kMuzzle = 64.0f;
    static constexpr float kHitInterval = 0.05f;
    static constexpr float kFrameInterval = 0.0253846f;

    GDeathRay(int32_t ownerId, int32_t triggerSlot);

    void Move() override;

private:
    float frameTimer_ = 0.0f;
    float hitTimer_ = 0.0f;
};

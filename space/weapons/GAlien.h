#pragma once

#include "space/weapons/GTurret.h"

// An alien: a free-standing turret that wobbles in place, aims with the turret's
// rules and spits slow shots (kinds above 4 spit farther and faster) whether or not
// the server fires the turrets. A killed alien becomes a pickup: no target, no shot
// stops at it, and it only drifts. Kinds from the server are bounded to 0..255.
// At a planet a live alien draws its ground (the large or the spitters' one) from the
// session's surface pictures under itself, and itself shifted by its wobble.
class GAlien : public GTurret {
public:
    static constexpr int kWobbleLimit = 5;
    static constexpr float kWobbleStart = 0.05f;
    static constexpr int32_t kMaxKind = 255;
    static constexpr int32_t kPickupType = 5;

    GAlien(int32_t objectId, int32_t ownerId);

    void Tick(double seconds) override;
    void DrawToScreen() override;
    float GetRadius() const override;
    bool IsSpitter() const override { return kind_ > 4; }

    // A killed alien becomes a pickup: with the effect (and a session) it explodes
    // first; it takes the pickup sprite's frame of its kind, unlit, and leaves the
    // session's targets.
    void TurnIntoPickup(bool withEffect);
    void SetKind(int32_t kind);
    int32_t GetKind() const { return kind_; }
    int32_t GetWobbleX() const { return wobbleX_; }
    int32_t GetWobbleY() const { return wobbleY_; }

private:
    void Wobble(float dt);

    int32_t kind_ = 0;
    uint8_t pickup_ = 0;
    int32_t wobbleX_ = 0;
    int32_t wobbleY_ = 0;
    float wobbleTimer_ = 0.0f;
    int32_t wobbleCounter_ = 0;
};

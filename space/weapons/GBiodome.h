#pragma once

#include "space/weapons/GDeployedDefense.h"

#include <cstdint>
#include <vector>

// A colony's biodome: a large dome that can carry cannons. While armed, open and
// with cannons it picks the nearest hostile ship, leads it and turns its cannons
// towards it (the server fires them); otherwise it only drifts. A hidden dome is no
// fixed body and cannot be entered, nor can a closed one. Outside a world it
// does not aim. Cannon counts are bounded to 0..64.
// It draws as its unlit dome (frame 0) and, while armed, its cannons on top (frame 1,
// lit, one copy per cannon turned by the fan of its weapon); a dome with no cannon
// frame draws only the dome.
class GBiodome : public GDeployedDefense {
public:
    static constexpr int32_t kLevelBSetting = 56;
    static constexpr int32_t kMaxCannons = 64;
    static constexpr float kSightRange = 8192.0f;
    static constexpr uint32_t kRemoteStateAge = 1000;

    GBiodome(int32_t objectId, int32_t ownerId);

    void Move() override;
    void DrawToScreen() override;
    float GetRadius() const override { return 120.0f; }
    bool IsEnterable(bool classesOnly) const override;
    bool IsFixedBody(bool includeSpecial) const override;

    virtual void AcquireTarget();
    // The cannons' light angles, heading steps from the dome's heading, by the fan of
    // the cannon weapon; one cannon (or none) points straight.
    std::vector<float> CannonOffsets() const;
    void SetLevels(int8_t a, int8_t b);
    void SetArmed(bool on) { armed_ = on ? 1 : 0; }
    void SetClosed(bool on) { closed_ = on ? 1 : 0; }
    void SetHidden(bool on) { hidden_ = on ? 1 : 0; }
    void SetCannonCount(int32_t count);
    int32_t GetCannonCount() const { return cannonCount_; }
    void SetCannonWeaponKind(int32_t kind) { cannonWeaponKind_ = kind; }
    int32_t GetTargetId() const { return targetId_; }
    void SetTargetId(int32_t id) { targetId_ = id; }
    void SetKey(int32_t key) { key_ = key; }
    int32_t GetKey() const { return key_; }
    int8_t GetLevelA() const { return levelA_; }
    int8_t GetLevelB() const { return levelB_; }

private:
    uint8_t armed_ = 0;
    int32_t cannonCount_ = 0;
    int8_t levelA_ = 7;
    int8_t levelB_ = 5;
    uint8_t closed_ = 0;
    int32_t targetId_ = -1;
    int32_t cannonWeaponKind_ = 0;
    float aimJitter_ = 0.0f;
    int32_t key_ = 0;
    uint8_t hidden_ = 0;
};

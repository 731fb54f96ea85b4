#pragma once

#include "space/weapons/GDeployedDefense.h"

#include <cstdint>

// A mine: it explodes when the server says so or when the player's ship passes it
// (which marks it triggered first), at most once a second (once in five seconds when
// triggered), shows its explosion and particle burst, and reports the blast. A mine
// of level 1 to 3 goes up a level; any other is removed. A mine that never went off
// may go off at once. Levels from the server above 4 or below 0 are ignored.
// A mine whose state flag is set draws, at a planet, as the surface's building picture
// of its level; otherwise (and without the picture's session) as its own sprite.
class GMine : public GDeployedDefense {
public:
    static constexpr int32_t kMaxLevel = 4;
    static constexpr int64_t kRearmMs = 1000;
    static constexpr int64_t kTriggeredRearmMs = 5000;

    GMine(int32_t objectId, int32_t ownerId);

    float GetRadius() const override;
    void UpdateLighting() override;
    void DrawToScreen() override;

    virtual void Detonate();
    virtual void SetStateFlag(bool on) { stateFlag_ = on ? 1 : 0; }
    virtual bool GetStateFlag() const { return stateFlag_ != 0; }

    void SetMineLevel(int32_t level);
    int32_t GetMineLevel() const { return level_; }
    void SetTriggered(bool on) { triggered_ = on ? 1 : 0; }
    bool IsTriggered() const { return triggered_ != 0; }
    int32_t GetProtectionStamp() const { return protectionStamp_; }

private:
    bool HostileToPlayer() const;

    int64_t lastDetonation_ = 0;
    bool detonated_ = false;
    uint8_t stateFlag_ = 0;
    int32_t level_ = 0;
    int32_t protectionStamp_ = 0;
    uint8_t triggered_ = 0;
};

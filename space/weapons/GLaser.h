#pragma once

#include "space/weapons/GBullet.h"

#include <array>
#include <cstdint>
#include <deque>

// The Hellbore Laser: a beam rebuilt every fixed step from the shooter's position and
// facing, cut short at the nearest planet, station or hostile ship or turret it
// crosses (or a surface wall), with sparks where it ends. It lives while the shooter's
// mount code for its trigger slot shows the laser; then it turns inactive and its
// trail of up to three past segments fades one entry a step before the session
// removes it. The Tractor Beam and Point Defense are drawn and stepped the same way.
//
// A laser without a shooter ends; outside a world it does
// nothing. Segment ends that are no number are kept out of the trail.
class GLaser : public GBullet {
public:
    static constexpr int32_t kLaserItemCode = 15;
    static constexpr size_t kTrailLength = 3;
    static constexpr float kMuzzle = 24.0f;
    static constexpr float kSparkInterval = 0.1f;

    // start x, start y, end x, end y in whole world units.
    using Segment = std::array<int32_t, 4>;

    GLaser(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot);

    void Move() override;
    void PlaceOnScreen(const WorldProjection& camera) override;
    void PostDraw() override { DrawBeam(nullptr); }
    void DrawToScreen() override { DrawBeam(nullptr); }
    // The trail, fading from the oldest segment to the newest (and the current one
    // while the laser fires), as one-pixel lines in the clip rectangle; into the back
    // buffer for a null target. Nothing is drawn when the target cannot be locked.
    void DrawBeam(Platform::Surface* target) const;
    bool UsesRadiusHitBox() const override { return true; }

    virtual bool HasEndpoints() const;
    virtual bool ShouldStop() const;
    virtual bool SuppressesSparks() const { return false; }
    virtual bool IsTractorBeam() const { return false; }

    const Brisk::Vector2& GetStart() const { return start_; }
    const Brisk::Vector2& GetEnd() const { return end_; }
    float GetLength() const { return length_; }
    const std::deque<Segment>& GetTrail() const { return trail_; }
    void SetColour(uint8_t red, uint8_t green, uint8_t blue) { colour_ = {red, green, blue}; }
    const std::array<uint8_t, 3>& GetColour() const { return colour_; }

protected:
    // The tractor beam's own end; other lasers reach straight out to their length.
    virtual void UpdateBeam(GObj& shooter, float dt);
    // Puts the last step's segment at the front of the trail (at most three entries).
    void PushTrail();
    // Cuts the end at the nearest object or wall the beam crosses; true when it hit.
    bool FindHit(SpaceWorld& shots);
    void SetStart(const Brisk::Vector2& p) { start_ = p; }
    void SetEnd(const Brisk::Vector2& p) { end_ = p; }
    std::deque<Segment>& Trail() { return trail_; }

private:
    Brisk::Vector2 start_;
    Brisk::Vector2 end_;
    int32_t screenStartX_ = 0;
    int32_t screenStartY_ = 0;
    int32_t screenEndX_ = 0;
    int32_t screenEndY_ = 0;
    float length_ = 0.0f;
    float sweepSteps_ = 16.0f;
    std::array<uint8_t, 3> colour_{255, 104, 27};
    float sparkTimer_ = 0.0f;
    std::deque<Segment> trail_;
    // The trail in screen pixels, as the last placing on screen left it.
    std::deque<Segment> screenTrail_;
};

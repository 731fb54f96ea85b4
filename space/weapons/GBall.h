#pragma once

#include "space/weapons/GAnimatedBullet.h"

#include <cstdint>

// The server's state of the ball, as the session hands it over from a movement record.
struct BallState {
    Brisk::Vector2 position;
    Brisk::Vector2 velocity;
    // The low byte of the holding ship's id; 255 when nobody holds the ball.
    uint8_t holder = 255;
    float heading = 0.0f;
    // How long ago the server sent it, in seconds.
    float lag = 0.0f;
};

// The ball of the ball game ("SoccerBall"): a shot that never expires on a hit, rolls
// its frames as fast as it moves, bounces off the system's edge, and takes its place,
// speed and holder from the server. A hard kick plays its sound by the distance to the
// player's ship. A state with a position, velocity or heading that is no number, or a
// speed beyond the limit, is refused whole; the lag is held to 0..2.5 seconds.
// While a ship holds it, a tether is drawn from just ahead of the holder to the ball
// when they are within 512 of each other; a holder the session does not know draws
// none.
class GBall : public GAnimatedBullet {
public:
    static constexpr int32_t kObjectType = 18;
    static constexpr float kLifetime = 1728000.0f;
    static constexpr uint8_t kNoHolder = 255;
    static constexpr float kMaxLag = 2.5f;
    static constexpr float kKickThreshold = 180.0f;
    static constexpr int kKickSound = 28;
    static constexpr float kTetherReach = 512.0f;
    static constexpr float kTetherLead = 20.0f;

    GBall();

    void Tick(double seconds) override;
    void PlaceOnScreen(const WorldProjection& camera) override;
    void DrawToScreen() override;
    float GetScale() const override;
    float GetRadius() const override { return 24.0f; }
    bool ExpiresOnHit() const override { return false; }
    void UpdateFrameTime() override;

    // False (nothing changed) for a state that is refused.
    virtual bool ApplyServerState(const BallState& state);
    void SetHolder(uint8_t holder);
    bool HasHolder() const { return holder_ != kNoHolder; }
    uint8_t GetHolder() const { return holder_; }
    // 10000 without a session or player's ship.
    float DistanceToPlayer() const;
    // The frame time's factor for a frame of the roll.
    static float FrameTimeFactor(int32_t frame);
    // Where the tether starts in the world: just ahead of the holder, found among the
    // session's ships by the low byte of its id; false without one within reach.
    bool FindTetherStart(Brisk::Vector2& start) const;
    // Whether the last placing on screen found a tether to draw.
    bool ShowsTether() const { return tetherShown_; }

private:
    uint8_t holder_ = kNoHolder;
    float rollStep_ = 1.0f;
    bool tetherShown_ = false;
    // The tether's screen ends: start x, y, then the ball's x, y.
    int32_t tether_[4] = {0, 0, 0, 0};
};

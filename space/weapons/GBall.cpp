/*
 * Rolls, draws and corrects the ball from the server's states. ApplyServerState checks a state,
 * then sets velocity, position, heading and holder, and plays a sound for a hard kick. The
 * velocity drives UpdateFrameTime, which sets how long the current frame lasts. The holder drives
 * the tether: PlaceOnScreen finds its ends and stores them, and DrawToScreen draws from what was
 * stored, so placing must come before drawing.
 */
#include "space/weapons/GBall.h"

#include "client/sound/SoundManager.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/SoundEffects.h"
#include "space/PlayerViewpoint.h"
#include "space/WorldProjection.h"
#include "space/weapons/PlayerTriggers.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

constexpr float kBallRadius = 24.0f;
constexpr float kSpriteRadius = 64.0f;
constexpr float kNoPlayerDistance = 10000.0f;
constexpr int kKickLevelCap = 190;
constexpr uint8_t kTetherRed = 168;
constexpr uint8_t kTetherGreen = 94;
constexpr uint8_t kTetherBlue = 255;

}  // namespace

GBall::GBall()
    : GAnimatedBullet(0.016667f, 0, 0, -1, -1, -1)
{
    SetObjectKind(ObjectKind::Ball);
    MutableState().objectType = kObjectType;
    SetLifetime(kLifetime);
    SetFrameTime(0.0f);
}

// Frames 16 to 19 are held longer than the rest, up to 2.3 against 0.83.
float GBall::FrameTimeFactor(int32_t frame)
{
    switch (frame) {
    case 16:
        return 1.1f;
    case 17:
        return 1.32f;
    case 18:
        return 2.0f;
    case 19:
        return 2.3f;
    default:
        return 0.83f;
    }
}

void GBall::UpdateFrameTime()
{
    const float roll = State().rollDistance > 0.0f ? State().rollDistance : rollStep_;
    const float speed = GetVelocity().Length();
    // A ball at rest (or with no number for a speed) does not roll.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        // No timer reaches infinity, so the frame loop in GAnimatedBullet::Move stops, and the
        // division by a zero speed is avoided.
        SetFrameTime(std::numeric_limits<float>::infinity());
        return;
    }
    // With a roll of 1 and a speed of 100, frame 0 lasts 0.0083 seconds and frame 18 lasts 0.02.
    SetFrameTime(FrameTimeFactor(GetCurrentFrame()) * roll / speed);
}

void GBall::Tick(double seconds)
{
    // The velocity may have changed since the last step, so the frame time is refreshed before the
    // step uses it.
    UpdateFrameTime();
    GObj::Tick(seconds);
}

bool GBall::FindTetherStart(Brisk::Vector2& start) const
{
    if (holder_ == kNoHolder)
        return false;
    SpaceWorld* shots = Roles().world;
    const GObj* holder = shots ? shots->FindObjectById(holder_, true, true) : nullptr;
    if (holder == nullptr || holder == this)
        return false;
    start = holder->GetPosition() + holder->State().direction * kTetherLead;
    // The reach is measured from the point ahead of the holder, not from the holder. The start has
    // been written by now even when the answer is false, so callers must go by the result.
    return IsFinite(start) && (start - GetPosition()).Length() < kTetherReach;
}

void GBall::PlaceOnScreen(const WorldProjection& camera)
{
    GAnimatedBullet::PlaceOnScreen(camera);
    Brisk::Vector2 start;
    tetherShown_ = FindTetherStart(start);
    if (!tetherShown_)
        return;
    camera.WorldToScreen(start.x, start.y, tether_[0], tether_[1]);
    camera.WorldToScreen(GetX(), GetY(), tether_[2], tether_[3]);
}

void GBall::DrawToScreen()
{
    // Drawn before the ball, so the ball covers the tether's end.
    if (tetherShown_ && !IsHidden()) {
        // Two pixels wide: the line and its neighbour across its run.
        const bool flat = std::abs(tether_[2] - tether_[0]) >= std::abs(tether_[3] - tether_[1]);
        const int32_t dx = flat ? 0 : 1, dy = flat ? 1 : 0;
        Brisk::SetLineColor(kTetherRed, kTetherGreen, kTetherBlue);
        Brisk::Bitmap pen;
        Platform::Surface* target = Brisk::GetBackSurface();
        pen.DrawLine(target, GetClipRect(), tether_[0], tether_[1], tether_[2], tether_[3], 0.0f);
        pen.DrawLine(target, GetClipRect(), tether_[0] + dx, tether_[1] + dy, tether_[2] + dx, tether_[3] + dy, 0.0f);
    }
    GAnimatedBullet::DrawToScreen();
}

float GBall::GetScale() const
{
    // 24 / 64 shrinks the picture to 0.375 of the inherited scale, which matches the drawn size to
    // the hit radius.
    return GAnimatedBullet::GetScale() * kBallRadius / kSpriteRadius;
}

float GBall::DistanceToPlayer() const
{
    const PlayerViewpoint* session = Viewpoint();
    const GObj* player = session ? session->PlayerShip() : nullptr;
    return player ? (player->GetPosition() - GetPosition()).Length() : kNoPlayerDistance;
}

void GBall::SetHolder(uint8_t holder)
{
    const PlayerViewpoint* session = Viewpoint();
    const GObj* player = session ? session->PlayerShip() : nullptr;
    if (player != nullptr) {
        const uint8_t own = static_cast<uint8_t>(player->GetId() & 0xFF);
        // An own low byte of 255 equals the mark for nobody, so it must not count as holding.
        // Without a player's ship the flag is left as it was.
        if (PlayerTriggers* shots = Triggers())
            shots->SetPlayerHoldsBall(own != kNoHolder && own == holder);
    }
    holder_ = holder;
}

bool GBall::ApplyServerState(const BallState& state)
{
    const double limit = kSpeedLimit;
    // Every check comes before the first setter, which is what leaves the ball untouched by a
    // refused state.
    if (!IsFinite(state.position) || !IsFinite(state.velocity) || !std::isfinite(state.heading))
        return false;
    if (std::fabs(static_cast<double>(state.velocity.x)) > limit || std::fabs(static_cast<double>(state.velocity.y)) > limit)
        return false;
    const float lag = std::isfinite(state.lag) ? std::clamp(state.lag, 0.0f, kMaxLag) : 0.0f;
    // Taken before SetVelocity overwrites the old velocity, or the kick would come out as zero.
    const float kick = (state.velocity - GetVelocity()).Length();
    SetVelocity(state.velocity.x, state.velocity.y);
    // Carries the ball on to where it should be now: at velocity 200 and a lag of 0.5 seconds it
    // is placed 100 further along.
    SetPositionVector(state.position + state.velocity * lag);
    SetHeading(state.heading, false);
    SetHolder(state.holder);
    if (kick > kKickThreshold) {
        const float d = std::max(0.001f, DistanceToPlayer() - 32.0f);
        const int level = SoundManager::DistanceVolume(0, 200, d, 32.0f, 500.0f);
        // A kick of 680 gives 50 + 500 * 0.2 = 150; from 880 on the cap of 190 holds. The bound of
        // 1e6 keeps the cast to int in range.
        const int m = std::min(kKickLevelCap, 50 + static_cast<int>(std::min(1e6f, (kick - kKickThreshold) * 0.2f)));
        PlayGameSound(kKickSound, std::min(kKickLevelCap, level * m / kKickLevelCap));
    }
    return true;
}

/*
 * Advances one remote ship by a time step, keeping two motions apart: the track predicted from the
 * server's position and velocity, and the position shown on screen. Move first changes the track's
 * velocity, then lets CollideNetState correct the next point and velocity, and stores the result
 * in serverState_. Only then does SmoothDisplay draw the shown position toward it, so this order
 * must hold. Sounds, smoke and flames come last, because they need the collision result and the
 * velocity from before it.
 */
#include "space/ships/GOtherShip.h"

#include "client/sound/SoundManager.h"
#include "engine/core/ServiceSlot.h"
#include "game/MotionFormulas.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/tables/HullTypes.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/ObserverView.h"
#include "space/ships/GPlayerShip.h"
#include "space/ships/HullRecords.h"
#include "space/ships/ShipCollision.h"
#include "space/ships/RemoteShipSession.h"

#include <algorithm>
#include <cmath>

// The remote ship's step: warp-out, turning, thrust and exhaust, the dead-reckoned
// server track with its collisions, the smoothing of what is shown, and the effects.

namespace {

constexpr int kMotionRepellingStarType = 8;
constexpr float kRepelReach = 2500.0f;
constexpr float kWarpPush = 40.0f;
constexpr float kLeastSpeed = 1e-7f;
constexpr float kMostWarpSpeed = 5000.0f;
constexpr float kMostEffects = 400.0f;
constexpr float kExhaustReach = 3500.0f;
constexpr float kReverseShare = 0.75f;
constexpr float kFlameInterval = 0.1f;
constexpr float kSmokeCeiling = 2.5f;
constexpr float kHighlight = 0.5f;
constexpr float kSoundInterval = 0.05f;
constexpr int32_t kImpactSound = 31;
constexpr int32_t kMostImpactVolume = 195;
constexpr int kSurfaceTries = 10;
constexpr float kSurfaceRadius = 31.0f;
constexpr float kSurfaceEdge = 8191.0f;
constexpr int kBodyPasses = 4;
constexpr float kSystemEdge = 5000.0f;
constexpr int32_t kGOtherShipMotionTurretType = 11;
constexpr int32_t kGOtherShipMotionSurfaceBuildingType = 12;
// Above this number of effects, ships other than the shadow skip their collision tests.
constexpr int32_t kMostSolidEffects = 10;

bool GOtherShipMotionIsObserverMode()
{
    // Without an installed view the answer is false, so callers treat the client as not observing.
    const ObserverView* view = Brisk::ServiceSlot<ObserverView>::Get();
    return view != nullptr && view->IsObserverMode();
}

}  // namespace

void GOtherShip::Move()
{
    const ObjectSurroundings* session = Roles().surroundings;
    const RemoteShipSession* ships = Ships();
    // A missing ship session does not stop the step. The methods below therefore test ships for
    // null before they spawn or play anything.
    if (session == nullptr || session->ShownStarSystem() == nullptr || (ships && ships->IsDockedScreenUp()))
        return;
    const float dt = State().stepTime;
    WarpOutStep(dt);
    // The controls turn the target heading, not the shown one, which follows through Rotate below.
    // With both turn bits set, left wins.
    if (controlBits_ & (kTurnLeftBit | kTurnRightBit)) {
        const float sign = (controlBits_ & kTurnLeftBit) ? -1.0f : 1.0f;
        targetHeading_ = ShipSmoothing::WrapTargetHeading(targetHeading_ + sign * GetTurnSpeed() * dt);
        targetDirection_ = FacingToVectorFloat(targetHeading_);
    }
    ThrustStep(dt);
    ApplyEnvironment(*this);

    const Brisk::Vector2 from = serverPosition_;
    Brisk::Vector2 to = from + serverVelocity_ * dt;
    Brisk::Vector2 velocity = serverVelocity_;
    // Kept from just before the collision test, so that EffectsStep can measure how hard an impact
    // was from the change in velocity.
    const Brisk::Vector2 velocityBefore = velocity;
    const bool collided = CollideNetState(from, to, velocity);
    serverVelocity_ = velocity;
    // The velocity is stored as the distance covered in this step: 200 units a second with dt 0.05
    // becomes 10.
    serverState_ = ShipSmoothing::MotionState{to.x, to.y, velocity.x * dt, velocity.y * dt};
    serverPosition_ = to;
    // While fast-forwarding, only the track moves. Smoothing, turning of the shown ship, effects
    // and the engagement countdown are left out.
    if (State().fastForward)
        return;

    SmoothDisplay(dt);
    Rotate(ShipSmoothing::HeadingCorrection(State().heading, targetHeading_, GetTurnSpeed(), dt, turn_));
    if (!session->IsOnSurface())
        UpdateLighting();
    EffectsStep(dt, collided, velocityBefore);
    // For an observer the player's ship takes over what the shadow shows. This must follow the
    // smoothing and the rotation, or it would copy the previous step's position and heading.
    if (shadow_ && GOtherShipMotionIsObserverMode())
        if (GObj* player = Viewpoint() ? Viewpoint()->PlayerShip() : nullptr; player != nullptr && player->Is(ObjectKind::PlayerShip))
            static_cast<GPlayerShip*>(player)->CopyStateFrom(*this);
    if (State().engagementTimer > 0.0f)
        SetEngagementTimer(*this, State().engagementTimer - dt);
}

// Pushes a warping ship out of the system and dims it. It uses the star system without a null
// test, because Move has already returned if there is none.
void GOtherShip::WarpOutStep(float dt)
{
    const ObjectSurroundings* session = Roles().surroundings;
    if (!IsWarping() || session->IsOnSurface())
        return;
    // The system's centre is the origin, so the normalized position is the direction outward.
    Brisk::Vector2 away = GetPosition();
    away.Normalize();
    const ClientStarSystem* system = session->ShownStarSystem();
    // Within 2500 units of the centre of such a system the push points inward instead.
    if (system->GetStarType() == kMotionRepellingStarType && GetPosition().Length() < kRepelReach)
        away = away * -1.0f;
    // The push grows as the remaining time runs down: 0.35 * 40 = 14 while at least 65% of the
    // time is left, 20 at half, and 40 at the end.
    const Brisk::Vector2 push = away * (std::clamp(1.0f - warpTime_ / kWarpOutSeconds, 0.35f, 1.0f) * kWarpPush);
    const float speed = serverVelocity_.Length();
    // A ship at rest gets no push. The upper limit is tested before adding, so one step can still
    // end slightly above 5000.
    if (speed > kLeastSpeed && speed < kMostWarpSpeed)
        serverVelocity_ += push;
    // The remaining time serves as the light level, never below 0.1, and is applied only where it
    // dims the ship further.
    const float light = std::max(0.1f, warpTime_);
    if (GetLightFactor(2) > light)
        SetLightIntensity(light);
    warpTime_ -= dt;
}

void GOtherShip::ThrustStep(float dt)
{
    RemoteShipSession* ships = Ships();
    const float acceleration = GetAcceleration(0);
    // Stronger engines puff more often: an acceleration of 250 gives 1 / 10 = 0.1 seconds between
    // puffs.
    const float interval = 1.0f / (acceleration * 0.04f);
    // The shadow leaves exhaust only for an observer. Being invisible stops the puffs, not the
    // thrust itself.
    const bool visible = !IsCloaked(*this) && (GOtherShipMotionIsObserverMode() || !shadow_);
    // True only with a ship session, which is why the reverse branch can use ships without its own
    // null test.
    const bool nearby = ships != nullptr && static_cast<float>(ships->EffectCount()) <= kMostEffects && DistanceToPlayer() <= kExhaustReach;
    if ((controlBits_ & kThrustBit) || IsAfterburning()) {
        Thrust(acceleration * dt, GetMaxSpeed());
        if (visible) {
            thrustExhaustTimer_ += dt;
            if (thrustExhaustTimer_ > interval) {
                // Starting again from zero drops the excess, so a long step still yields one round
                // of puffs and no backlog.
                thrustExhaustTimer_ = 0.0f;
                const GShipType* hull = HullRecords::Find(GetHullType());
                // The shadow is exempt from the distance and effect limits that hold for other
                // ships.
                if (ships != nullptr && (shadow_ || nearby) && hull != nullptr) {
                    // Afterburning forces kind 0, marked, whatever the hull offers, and suppresses
                    // kind 1 below.
                    if (hull->GetEffectA() || IsAfterburning())
                        ships->SpawnExhaust(ShipExhaust{.ship = this, .kind = 0, .forward = true, .marked = GetHullType() == 14 || IsAfterburning()});
                    if (hull->GetEffectB() && !IsAfterburning())
                        ships->SpawnExhaust(ShipExhaust{.ship = this, .kind = 1, .forward = true, .marked = false});
                }
            }
        }
    }
    // Independent of the forward branch, with its own timer, so both can act in the same step.
    if (controlBits_ & kReverseBit) {
        Thrust(-kReverseShare * acceleration * dt, GetMaxSpeed());
        if (visible) {
            reverseExhaustTimer_ += dt;
            if (reverseExhaustTimer_ > interval) {
                reverseExhaustTimer_ = 0.0f;
                if (nearby && ships->IsFrameRateHigh())
                    ships->SpawnExhaust(ShipExhaust{.ship = this, .kind = 0, .forward = false, .marked = false});
            }
        }
    }
}

void GOtherShip::SmoothDisplay(float dt)
{
    // Starts from the position and velocity last shown and aims at serverState_, which Move must
    // have set for this step.
    const ShipSmoothing::Display shown = ShipSmoothing::SmoothToward(GetPosition(), displayVelocity_, serverState_, dt);
    SetPosition(shown.position.x, shown.position.y);
    displayVelocity_ = shown.velocity;
}

void GOtherShip::EffectsStep(float dt, bool collided, const Brisk::Vector2& velocityBefore)
{
    RemoteShipSession* ships = Ships();
    if (IsAfterburning()) {
        afterburnerTime_ += dt;
        afterburnerFlameTimer_ += dt;
        // These flames come on top of the exhaust in ThrustStep and ignore its distance and effect
        // limits.
        if (afterburnerFlameTimer_ > kFlameInterval) {
            afterburnerFlameTimer_ = 0.0f;
            if (ships != nullptr)
                ships->SpawnExhaust(ShipExhaust{.ship = this, .kind = 0, .forward = true, .marked = true});
        }
    }
    // Any positive status code holds the highlight at 0.5. Once all three are clear it fades out
    // within half a second.
    if (GetStatusCode(0) > 0 || GetStatusCode(1) > 0 || GetStatusCode(2) > 0) {
        drawHighlight_ = kHighlight;
    } else {
        drawHighlight_ = std::max(0.0f, drawHighlight_ - dt);
        if (drawHighlight_ < 0.000001f)
            drawHighlight_ = 0.0f;
    }
    // The ceiling bounds the backlog when the interval shortens: with 2.5 seconds saved and an
    // interval of 0.5, about five puffs follow, one per step.
    if (smokeTimer_ < kSmokeCeiling)
        smokeTimer_ += dt;
    const float interval = GetSmokeInterval(State().health);
    if (smokeTimer_ > interval) {
        // Subtracting keeps the remainder, so the average rate holds. The time is used up even
        // when smoke is disabled.
        smokeTimer_ -= interval;
        if (smokeEnabled_ && ships != nullptr)
            ships->SpawnSmokePuffs(*this, GetHullType() == 0 ? 8.0f : 14.0f);
    }
    collisionSoundTimer_ += dt;
    if (collided && collisionSoundTimer_ > kSoundInterval) {
        collisionSoundTimer_ = 0.0f;
        // Loudness falls with distance and scales with the change in velocity: a change of 200
        // halves it, and 400 or more leaves it whole.
        const float change = (serverVelocity_ - velocityBefore).Length();
        const float level = static_cast<float>(SoundManager::DistanceVolume(0, 200, std::max(0.001f, DistanceToPlayer() - 32.0f), 32.0f, 500.0f))
            * std::min(1.0f, change / 400.0f);
        const int32_t volume = static_cast<int32_t>(level);
        if (volume > 0 && !silent_ && ships != nullptr)
            ships->PlaySound(kImpactSound, std::min(volume, kMostImpactVolume));
    }
}

// Corrects the end point and velocity of one step in place and returns whether anything was hit.
// The surface walls come first, then bodies together with the system's edge and star.
bool GOtherShip::CollideNetState(const Brisk::Vector2& from, Brisk::Vector2& to, Brisk::Vector2& velocity)
{
    const RemoteShipSession* ships = Ships();
    const ObjectSurroundings* session = Roles().surroundings;
    // Collisions are tested only at a high frame rate with few effects. The shadow is tested
    // regardless, even without a session, when there are simply no bodies to meet.
    const bool affordable = ships != nullptr && ships->IsFrameRateHigh() && ships->EffectCount() <= kMostSolidEffects;
    if (!affordable && !shadow_)
        return false;
    const float dt = State().stepTime;
    const float radius = GetRadius();
    const float bounce = GetBounce();
    bool collided = false;
    const bool onSurface = session->IsOnSurface();
    const GPlanetSurface* surface = onSurface && ships ? ships->PlanetSurface() : nullptr;
    if (surface != nullptr) {
        // Each blocked try reverses and scales the velocity on the blocked axis, then recomputes
        // the end from the start. With bounce 0.5, a velocity of 100 becomes -50, so dt 0.02 moves
        // the ship back by 1.
        for (int attempt = 0; attempt < kSurfaceTries; ++attempt) {
            int blockX = 0, blockY = 0;
            surface->CollideMove(from, to, kSurfaceRadius, blockX, blockY);
            if (to.x < 0.0f || to.x > kSurfaceEdge)
                blockX = 1;
            if (to.y < 0.0f || to.y > kSurfaceEdge)
                blockY = 1;
            if (!blockX && !blockY)
                break;
            collided = true;
            if (blockX)
                velocity.x *= -bounce;
            if (blockY)
                velocity.y *= -bounce;
            to = from + velocity * dt;
            // Still blocked on the tenth try, the ship stays where it started, with no velocity.
            if (attempt == kSurfaceTries - 1) {
                to = from;
                velocity = Brisk::Vector2(0.0f, 0.0f);
            }
        }
    }
    // A warping ship passes through bodies, the star and the system's edge, so only surface walls
    // can stop it.
    if (IsWarping())
        return collided;
    const std::vector<GObj*> bodies = ships ? ships->FixedBodies() : std::vector<GObj*>();
    const ClientStarSystem* system = session->ShownStarSystem();
    const bool repelling = system != nullptr && system->GetStarType() == kMotionRepellingStarType;
    // Every reflection can lead into another body, so the new end point is tested again. Four
    // reflections are allowed, and a hit on the fifth pass stops the ship.
    for (int pass = 0;; ++pass) {
        bool hit = false;
        float nearest = 10000.0f;
        float passBounce = bounce;
        Brisk::Vector2 contact;
        for (GObj* body : bodies) {
            if (body == nullptr || body == this || body->Is(ObjectKind::Ball) || body->Is(ObjectKind::WarpTunnel) || body->Is(ObjectKind::AlienVariant) || body->Is(ObjectKind::Star))
                continue;
            if (onSurface && body->State().objectType != kGOtherShipMotionTurretType && body->State().objectType != kGOtherShipMotionSurfaceBuildingType)
                continue;
            if ((controlBits_ & kEnterModeBit) && (body->Is(ObjectKind::Planet) || body->Is(ObjectKind::Wharfhold)))
                continue;
            if (!IsHostileTo(body))
                continue;
            // Only a new overlap counts. A body that already overlaps the starting point is
            // ignored, so a ship inside it can move out.
            if (!body->CircleOverlaps(to.x, to.y, radius, nullptr) || body->CircleOverlaps(from.x, from.y, radius, nullptr))
                continue;
            const float distance = to.DistanceTo(body->GetPosition());
            // When several bodies are touched, the one with the nearest centre gives the contact
            // point.
            if (distance < nearest) {
                nearest = distance;
                contact = body->GetPosition();
                hit = true;
            }
        }
        if (!onSurface) {
            // The edge and the star replace any body found above. With radius 20, a ship at 4990
            // reaches 5010 and so hits the edge.
            if (to.Length() + radius > kSystemEdge) {
                hit = true;
                contact = Brisk::Vector2(0.0f, 0.0f);
            } else if (!repelling && session->StarRadius() > to.Length() - radius) {
                hit = true;
                contact = Brisk::Vector2(0.0f, 0.0f);
                // The star returns the ship with a factor of 1 in place of its own bounce.
                passBounce = 1.0f;
            }
        }
        if (!hit)
            return collided;
        collided = true;
        if (pass == kBodyPasses) {
            to = from;
            velocity = Brisk::Vector2(0.0f, 0.0f);
            return true;
        }
        ShipCollision::ReflectOffPoint(from, contact, to, velocity, passBounce);
    }
}

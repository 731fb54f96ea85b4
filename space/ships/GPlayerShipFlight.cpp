/*
 * Advances the player's ship by one time step. Move works out a next position and tries it against
 * bodies and walls until it is free or the passes run out. Each try fills a fresh Pass: RunPass
 * sorts overlapping objects to the shot, hostile and solid handlers, which record contacts there,
 * WallsAndJump adds the surface walls, the star and the system edge, and Move turns the result
 * into a bounce. The position is stored after the last try, while closestApproach_ carries over
 * between steps to time missiles and mines.
 */
#include "space/ships/GPlayerShip.h"

#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/MotionFormulas.h"
#include "game/PlayerStanding.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "protocol/requests/SessionRequests.h"
#include "space/GFX.h"
#include "space/ObjectSurroundings.h"
#include "space/ObserverView.h"
#include "space/RelationRules.h"
#include "space/ShipAutopilot.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/ShipCollision.h"
#include "space/ships/PlayerShipSession.h"

#include <algorithm>
#include <cmath>

// The flight step of the player's ship and its collision passes.

namespace {

constexpr float kNearestStart = 10000.0f;
// Means that no missile or mine is being tracked; the first overlap afterwards lies far below it
// and so counts as coming closer.
constexpr float kNoApproach = 100000.0f;
constexpr float kStillSpeed = 1e-20f;
constexpr float kGPlayerShipFlightSoundInterval = 0.25f;
constexpr int32_t kGPlayerShipFlightMostImpactVolume = 195;
// Caps the saved-up smoke time, so that the timer of a healthy ship cannot creep up to the
// 10000000 seconds GetSmokeInterval answers for it.
constexpr float kGPlayerShipFlightSmokeCeiling = 2.5f;
constexpr float kGPlayerShipFlightSurfaceEdge = 8191.0f;
constexpr float kGPlayerShipFlightSystemEdge = 5000.0f;
// 24 squared, to be compared with a squared length.
constexpr float kJumpReachSquared = 576.0f;
constexpr int kGPlayerShipFlightRepellingStarType = 8;
constexpr int32_t kPickupType = 5;
constexpr int32_t kGPlayerShipFlightTurretType = 11;
constexpr int32_t kGPlayerShipFlightSurfaceBuildingType = 12;
constexpr int32_t kPushEffect = 91;
constexpr int32_t kStuckLimit = 2;

bool GPlayerShipFlightIsObserverMode()
{
    const ObserverView* view = Brisk::ServiceSlot<ObserverView>::Get();
    return view != nullptr && view->IsObserverMode();
}

// Zero counts as positive: -1 and 0 differ, 0 and 5 do not.
bool SignsDiffer(float a, float b)
{
    return (a < 0.0f) != (b < 0.0f);
}

}  // namespace

// What one try of the next position found. Move builds a new one for each try, so contacts of a
// rejected position do not leak into the next, and replaces the default bounce with GetBounce().
// At most one of wallX and wallY is set, and either one takes precedence over contact when Move
// picks the response.
struct GPlayerShip::Pass {
    float bounce = 0.6f;
    float nearest = kNearestStart;
    Brisk::Vector2 contact;
    bool collided = false;
    bool wallX = false;
    bool wallY = false;
    bool entry = false;
    bool push = false;
    Brisk::Vector2 pushDirection;
    Brisk::Vector2 pushVelocity;
    int32_t sound = kImpactSound;
};

void GPlayerShip::Move()
{
    const ObjectSurroundings* session = Roles().surroundings;
    PlayerShipSession* ships = Ships();
    // The helpers below use the session and surroundings without testing them again; this return
    // is what allows that.
    if (session == nullptr || ships == nullptr || ships->IsDockedScreenUp())
        return;
    const float dt = State().stepTime;
    UpdateEngineDrain();
    if (hitTimer_ > 0.0f)
        hitTimer_ -= dt;
    if (!State().fastForward) {
        UpdateLighting();
        if (IsShaking()) {
            // The offset shrinks with the time left: a roll of 2 with 0.5 seconds to go shifts the
            // picture by 1.
            shakeOffsetX_ = static_cast<float>(Brisk::SharedCRand().Next() % 5 - 2) * shakeTime_;
            shakeOffsetY_ = static_cast<float>(Brisk::SharedCRand().Next() % 5 - 2) * shakeTime_;
            shakeTime_ -= dt;
        }
    }
    const ClientStarSystem* system = session->ShownStarSystem();
    const bool jumpPoint = system != nullptr && system->GetStarType() == kGPlayerShipFlightRepellingStarType && !session->IsInWarp();
    ApplyEnvironment(*this);
    UpdateDirection(*this, State().heading);
    // Read after the environment and heading have acted, so the step starts from the updated
    // velocity; the last pass reverses this very value.
    const Brisk::Vector2 startVelocity = GetVelocity();
    Brisk::Vector2 next = GetPosition() + GetVelocity() * dt;

    const int32_t travel = ships->GetTravelState();
    // In warp nothing is collided with. State 4 also holds the ship where it is and drops its
    // velocity.
    if (travel >= 3 && travel <= 5) {
        ApplyArenaMode3Step();
        if (travel == 4) {
            next = GetPosition();
            SetVelocityVector(Brisk::Vector2(0.0f, 0.0f));
        }
        SetPosition(next.x, next.y);
        return;
    }
    if (travel != 0)
        return;

    const float radius = GetRadius();
    bool approached = false;
    int32_t impact = 0;
    int32_t sound = kImpactSound;
    // Leaves on a free position, on a jump, or when the collisions have used up kPasses. Each
    // bounce changes next and velocity, and the new pair must be tested again because it may run
    // into something else.
    for (int i = 0;;) {
        Pass pass;
        pass.bounce = GetBounce();
        RunPass(pass, next, radius, approached);
        if (WallsAndJump(pass, next, radius, jumpPoint)) {
            stuckCounter_ = 0;
            break;
        }
        const Brisk::Vector2 velocity = GetVelocity();
        // A ship that is practically at rest has no motion to reflect, so its contact is accepted
        // as it is rather than using up passes.
        const bool collided = pass.collided && std::fabs(velocity.x) + std::fabs(velocity.y) >= kStillSpeed;
        if (pass.entry) {
            pass.sound = kEntrySound;
            flashTime_ = kFlashSeconds;
        }
        sound = pass.sound;
        if (!collided) {
            stuckCounter_ = 0;
            break;
        }
        const float bounce = GetBounce();
        Brisk::Vector2 response = velocity;
        // A wall turns one axis only and recomputes that coordinate from the current position; the
        // other keeps its planned value. With a bounce of 0.6, a speed of 100 into the wall
        // becomes 60 away from it.
        if (pass.wallY) {
            response.y = -bounce * response.y;
            next.y = GetY() + dt * response.y;
        } else if (pass.wallX) {
            response.x = -bounce * response.x;
            next.x = GetX() + dt * response.x;
        } else {
            ShipCollision::ReflectOffPoint(GetPosition(), pass.contact, next, response, pass.bounce);
        }
        // Has to be stored before the push, which reads GetVelocity() and builds on the reflected
        // velocity.
        SetVelocityVector(response);
        ChargeImpactEnergy();
        if (pass.push)
            SetVelocityVector(PushOutToDistance(pass.pushDirection, pass.pushVelocity, kPushEffect, GetVelocity()));
        // A fifth of the velocity change: 100 turned into -60 is a change of 160 and gives a
        // volume of 32. Changes below 5 truncate to 0 and stay silent. A later bounce in the same
        // step replaces the value.
        impact = static_cast<int32_t>(0.2f * (GetVelocity() - velocity).Length());
        ++i;
        // The last pass tries to go back the way the ship came. Were kPasses 4, the third
        // collision would reverse the start velocity and the fourth would stop the ship.
        if (i == kPasses - 1) {
            SetVelocityVector(startVelocity * -1.0f);
            next = GetPosition() + GetVelocity() * dt;
            continue;
        }
        if (i < kPasses)
            continue;
        SetVelocityVector(Brisk::Vector2(0.0f, 0.0f));
        next = GetPosition();
        // Bouncing off a body being entered is not being stuck. Otherwise the counter grows over
        // consecutive blocked steps, and the message needs a third one with thrust held.
        if (!pass.entry) {
            ++stuckCounter_;
            if (stuckCounter_ > kStuckLimit && ships->IsThrustHeld())
                ships->ShowStatus("Captain we're stuck!! Recommend we use the /warp command.", 3.0f);
        }
        break;
    }
    SetPosition(next.x, next.y);

    if (!State().fastForward) {
        impactSoundTimer_ += dt;
        // Entries and pushes set kEntrySound, which keeps the impact sound from playing for them.
        if (impact > 0 && sound != kEntrySound && impactSoundTimer_ > kGPlayerShipFlightSoundInterval) {
            impactSoundTimer_ = 0.0f;
            ships->PlaySound(kImpactSound, std::min(impact, kGPlayerShipFlightMostImpactVolume));
        }
    }
    // Without this reset, the next missile or mine would be measured against the distance of an
    // earlier one and could go off on first contact.
    if (!approached)
        closestApproach_ = kNoApproach;
    SmokeStep(dt);
    if (shadow_)
        shadow_->Tick(dt);
}

// Subtracting the interval instead of clearing the timer keeps the remainder, so the average rate
// holds at uneven step times. At most one batch of puffs is spawned per step.
void GPlayerShip::SmokeStep(float dt)
{
    if (smokeTimer_ < kGPlayerShipFlightSmokeCeiling)
        smokeTimer_ += dt;
    const float interval = GetSmokeInterval(State().health);
    if (smokeTimer_ > interval) {
        smokeTimer_ -= interval;
        if (PlayerShipSession* ships = Ships())
            ships->SpawnSmokePuffs(*this, GetHullType() == 0 ? 8.0f : 14.0f);
    }
}

// Tests the planned position, not the current one, against the session's objects. The order of the
// checks matters: bullets are taken out before the hostility test, so a hostile bullet reaches
// HandleShot and never counts as a solid body.
void GPlayerShip::RunPass(Pass& pass, const Brisk::Vector2& next, float radius, bool& approached)
{
    PlayerShipSession* ships = Ships();
    const bool observer = GPlayerShipFlightIsObserverMode();
    for (GObj* object : ships->Objects()) {
        if (object == nullptr || object == this || dynamic_cast<const GFX*>(object) != nullptr)
            continue;
        if (object->State().objectType == 0 || object->State().objectType == 2 || object->State().overlapGraceTime > kGraceEpsilon)
            continue;
        if (object->Is(ObjectKind::Ball))
            continue;
        // Beams and lasers are the weapons' to judge: they never bounce the ship.
        if (object->Traits().beam || object->Is(ObjectKind::PlasmaBeam) || object->Is(ObjectKind::DeathRay)) {
            // Handed over without an overlap test, hence the distance of -1.
            ships->OnShotContact(*this, *object, -1.0f, State().stepTime);
            continue;
        }
        const float distance = object->GetPosition().DistanceTo(next);
        // A belt tests its own shape; other objects are circles, and circles that merely touch do
        // not overlap.
        const bool overlaps = object->Is(ObjectKind::AsteroidBelt) ? object->CircleOverlaps(next.x, next.y, radius, nullptr)
                                                       : radius + object->GetRadius() > distance;
        if (!overlaps)
            continue;
        // While entering is blocked, only fixed bodies can still touch the ship.
        if (ships->IsEnterBlocked() && !object->IsFixedBody(false))
            continue;
        if (observer && (object->Traits().turret || object->Is(ObjectKind::Biodome) || object->Is(ObjectKind::Mine)))
            continue;
        if (object->Traits().bullet) {
            HandleShot(pass, *object, distance, approached);
            continue;
        }
        if (object->IsHostileTo(this)) {
            HandleHostile(pass, *object, distance, approached);
            continue;
        }
        if (IsRetrievableBy(*object, this)) {
            if (ships->IsEnterModeOn() && ships->IsApproachingOwnObject(*object))
                SendObjectRequest(true, *object);
            continue;
        }
        if (object->IsEnterable(true))
            SolidContact(pass, *object, radius);
    }
}

// A hostile missile is held back while its distance shrinks: at 30, then 20, it is only recorded;
// at 25 it goes to the weapons. Other hostile shots go there at once.
void GPlayerShip::HandleShot(Pass& pass, GObj& shot, float distance, bool& approached)
{
    if (!shot.IsActive() || !shot.IsHostileTo(this))
        return;
    PlayerShipSession* ships = Ships();
    if (shot.Is(ObjectKind::Missile)) {
        // A missile goes off where it comes closest.
        if (distance < closestApproach_) {
            closestApproach_ = distance;
            approached = true;
            return;
        }
    }
    const ShotContactResult result = ships->OnShotContact(*this, shot, distance, State().stepTime);
    if (result.push) {
        pass.push = true;
        pass.pushDirection = result.pushDirection;
        pass.pushVelocity = result.shotVelocity;
        // A push bounces without loss, and the shot competes with the other contacts for being the
        // nearest.
        pass.bounce = 1.0f;
        pass.sound = kEntrySound;
        AddBounceContact(pass, shot, GetRadius());
    }
}

// Decides which hostile objects are solid. Mines, pickups, beacons and most turrets are dealt with
// or ignored here and never bounce the ship.
void GPlayerShip::HandleHostile(Pass& pass, GObj& object, float distance, bool& approached)
{
    PlayerShipSession* ships = Ships();
    if (object.Is(ObjectKind::Mine)) {
        const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
        // A truce with the owner keeps a mine quiet, unless UN protection is on, in which case the
        // truce is not looked at.
        const bool unProtection = rules != nullptr && rules->HasUNProtection();
        if (!unProtection && HasTruceIdBit(static_cast<uint32_t>(object.State().ownerId)))
            return;
        // Works like the missiles: the mine goes off once the ship stops getting nearer, and an
        // inactive one only updates the distance.
        if (distance >= closestApproach_ && object.IsActive()) {
            ships->TriggerMine(object);
        } else {
            closestApproach_ = distance;
            approached = true;
        }
        return;
    }
    if (object.State().objectType == kPickupType) {
        SendObjectRequest(false, object);
        return;
    }
    if (object.Traits().turret) {
        const bool solidTurret = Roles().surroundings->IsOnSurface()
            && (object.State().objectType == kGPlayerShipFlightTurretType || object.State().objectType == kGPlayerShipFlightSurfaceBuildingType);
        if (!solidTurret)
            return;
    }
    if (object.Is(ObjectKind::Beacon))
        return;
    SolidContact(pass, object, GetRadius());
}

// The timer is shared by both kinds of request, so one sent for any object holds back the next
// while it runs.
void GPlayerShip::SendObjectRequest(bool retrieve, const GObj& object)
{
    PlayerShipSession* ships = Ships();
    if (ships->IsStateTimerActive())
        return;
    const uint32_t id = static_cast<uint32_t>(object.GetId());
    if (retrieve)
        SessionRequests::SendRetrieveObject(id);
    else
        SessionRequests::SendTouchPickup(id);
    ships->SetStateTimer(object.GetId());
}

// Keeps the body with the smallest gap to the ship's current position, not to next: of gaps 4 and
// 9 the first wins. On a tie the body found first stays.
void GPlayerShip::AddBounceContact(Pass& pass, const GObj& object, float radius)
{
    pass.collided = true;
    const float distance = object.GetPosition().DistanceTo(GetPosition()) - (radius + object.GetRadius());
    if (distance < pass.nearest) {
        pass.nearest = distance;
        pass.contact = object.GetPosition();
    }
}

// Bounces the ship off a body or, in enter mode, checks whether it may go in. Entry sets a flag
// that Move reads; only the warp tunnel sends its request from here, and it never bounces the
// ship.
void GPlayerShip::SolidContact(Pass& pass, GObj& object, float radius)
{
    PlayerShipSession* ships = Ships();
    const bool enterMode = ships->IsEnterModeOn();
    const float energy = ships->GetEnergy();
    const ObjectSurroundings* session = Roles().surroundings;
    if (object.Is(ObjectKind::WarpTunnel)) {
        if (!enterMode || session->IsOnSurface())
            return;
        int32_t destination = 0;
        if (energy < kFullEnergy && CanEnterWarpTunnel(&object))
            ships->ShowStatus("You need full energy to warp.", 2.0f);
        else if (ships->WarpFuelNeeded() > ships->GetWarpFuel())
            ships->ShowStatus("You do not have enough warp fuel to warp.", 3.0f);
        else if (ships->FindTunnelDestination(object, destination))
            SessionRequests::SendLeaveLocation(0, static_cast<uint32_t>(destination), 0xFFFFFFFFu, 1);
        return;
    }
    // During a duel a wharfhold skips this branch and is just a body to bounce off.
    if (object.Is(ObjectKind::Planet) || (object.Is(ObjectKind::Wharfhold) && !ships->IsDueling())) {
        if (enterMode) {
            const bool planet = object.Is(ObjectKind::Planet);
            if (energy < kFullEnergy)
                ships->ShowStatus(planet ? "You need full energy to land." : "You need full energy to dock.", 2.0f);
            else if (ships->GetWarpFuel() < 1.0f)
                ships->ShowStatus(planet ? "You need 1 warp fuel to land." : "You need 1 warp fuel to port.", 3.0f);
            else if (ships->IsConnectionLive())
                pass.entry = true;
        }
        AddBounceContact(pass, object, radius);
        return;
    }
    if (object.Is(ObjectKind::Biodome)) {
        if (!object.IsEnterable(true))
            return;
        const bool hostile = IsHostileTo(&object);
        // Outside enter mode the ship flies through a friendly biodome and bounces off a hostile
        // one.
        if (!enterMode) {
            if (hostile)
                AddBounceContact(pass, object, radius);
            return;
        }
        const PlayerStanding* standing = Brisk::ServiceSlot<PlayerStanding>::Get();
        const bool blitzkrieg = standing != nullptr && standing->IsBlitzkriegGalaxy();
        // Friendly biodomes ask for no energy except in a blitzkrieg galaxy, where they need as
        // much as a hostile one.
        if (energy >= kBreachEnergy || (!hostile && !blitzkrieg)) {
            if (ships->IsConnectionLive())
                pass.entry = true;
            AddBounceContact(pass, object, radius);
            return;
        }
        ships->ShowStatus(hostile ? "#=We need FULL ENERGY to breach the biodome captain!!" : "We need FULL ENERGY to dock, captain.", 4.0f);
        if (hostile)
            AddBounceContact(pass, object, radius);
        return;
    }
    AddBounceContact(pass, object, radius);
}

// Runs after RunPass, so its contacts override the ones found there. True means a jump has begun
// and Move drops whatever this pass collected.
bool GPlayerShip::WallsAndJump(Pass& pass, Brisk::Vector2& next, float radius, bool jumpPoint)
{
    PlayerShipSession* ships = Ships();
    const ObjectSurroundings* session = Roles().surroundings;
    const GPlanetSurface* surface = session->IsOnSurface() ? ships->PlanetSurface() : nullptr;
    if (surface != nullptr) {
        // The map's outer edge is tested here, and CollideMove can then adjust both flags and
        // next.
        int blockX = (next.x < radius || next.x > kGPlayerShipFlightSurfaceEdge - radius) ? 1 : 0;
        int blockY = (next.y < radius || next.y > kGPlayerShipFlightSurfaceEdge - radius) ? 1 : 0;
        surface->CollideMove(GetPosition(), next, radius, blockX, blockY);
        if (blockX || blockY) {
            pass.collided = true;
            pass.wallX = blockX != 0;
            // A corner bounces off the x wall alone.
            pass.wallY = blockY != 0 && blockX == 0;
        }
        return false;
    }
    if (session->IsOnSurface())
        return false;
    if (next.Length() + radius > kGPlayerShipFlightSystemEdge) {
        pass.collided = true;
        // The system edge and the star are circles around the origin, so reflecting off the origin
        // serves for both.
        pass.contact = Brisk::Vector2(0.0f, 0.0f);
    }
    if (jumpPoint) {
        const ShipAutopilot* autopilot = Brisk::ServiceSlot<ShipAutopilot>::Get();
        // The sign test catches a fast ship that leaps over the 24-unit circle: from (-50, -30) to
        // (40, 20) it ends about 45 away but has still crossed.
        const bool crossed = next.LengthSquared() < kJumpReachSquared || (SignsDiffer(next.x, GetX()) && SignsDiffer(next.y, GetY()));
        if (crossed && !(autopilot != nullptr && autopilot->IsEngaged())) {
            Brisk::Vector2 target(0.0f, 100.0f);
            ships->PickRandomSystem(target);
            // State 5 sends the following Move into its warp branch.
            ships->SetTravelState(5);
            ToSurfaceOffset(target.x, target.y);
            return true;
        }
    } else if (session->StarRadius() > next.Length() - radius) {
        pass.collided = true;
        pass.bounce = 1.0f;
        pass.contact = Brisk::Vector2(0.0f, 0.0f);
    }
    return false;
}

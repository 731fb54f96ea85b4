#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/ServiceSlot.h"

#include <cstdint>

class ClientPlanet;
class ClientStarSystem;
class GFX;
class GObj;
class ShotSession;
struct ShotLaunch;

// What space objects need of the in-space session that holds them: removal, the
// shown star system with its gravity and light, the planet surface, free places, the
// view rectangle, looping sounds, the player's ship and the shots fired on the server's
// word. The session implements it and installs itself for its lifetime; an object
// remembers the session installed when it was initialised, so the session must
// outlive the objects made while it was installed (its draw list destroys them).
//
// While none is installed the client is not in the game world, and the objects answer
// for themselves: removal, tinting, lighting, gravity and surface friction do nothing,
// the boundary distance uses a star radius of 100, enterability is judged by class
// alone, the clip rectangle is the screen's, and a shot that would be launched is
// logged as not handled.
class ObjectSession {
public:
    virtual ~ObjectSession() = default;

    // Takes the object out of the session (it is marked inactive and removed); the
    // draw list deletes it later.
    virtual void RemoveObject(GObj& object) = 0;
    // Takes a pooled effect back into the session's effect pool; the effect lives on.
    virtual void ReturnPooledEffect(GFX& effect) = 0;
    // Particles of live particle bursts change by `count` (negative as a burst goes);
    // the session hands out no pooled effect while they are many.
    virtual void AddParticles(int32_t count) = 0;
    // The object is being destroyed: the session forgets it where it remembers it
    // (the last object found by id).
    virtual void ForgetObject(const GObj& object) = 0;

    // A planet surface is shown and no docked screen is up.
    virtual bool IsOnSurface() const = 0;
    // The friction of the shown surface for an object kind.
    virtual float SurfaceCoefficient(int32_t objectType) const = 0;
    // The planet the player is at; null when none.
    virtual const ClientPlanet* CurrentPlanet() const = 0;

    // The star system shown; null when none.
    virtual const ClientStarSystem* ShownStarSystem() const = 0;
    // The summed pull of the shown system's star, planets and moons on a point, over
    // `range` world units.
    virtual Brisk::Vector2 GravityAt(float x, float y, float range) const = 0;
    // The star radius the session keeps for the shown system.
    virtual float StarRadius() const = 0;
    // The star's light at a distance from it.
    virtual float SolarIntensity(float distance, float starSize, int starType) const = 0;
    // The ship is between systems (travel states 3 to 5).
    virtual bool IsInWarp() const = 0;
    // The player's warp is under way (travel states 1, 2, 3 and 5): labels are hidden.
    virtual bool IsWarpEngaged() const = 0;
    // A star system is shown whose record lets combat engagement be timed.
    virtual bool EngagementTimersApply() const = 0;

    // Nothing but `self` occupies the circle (`strict` also counts the bodies' reach).
    virtual bool IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj* self, bool strict) const = 0;
    // The screen rectangle the world is drawn in.
    virtual Brisk::Rect ViewRect() const = 0;
    // Stops and forgets every looping sound the session plays for an object id.
    virtual void StopLoopSounds(int32_t objectId) = 0;

    // The player's ship; null when it does not exist.
    virtual GObj* PlayerShip() const = 0;
    // The player's ship carries the module that shows cloaked ships.
    virtual bool PlayerSeesCloaked() const = 0;
    // Creates, configures and adds one shot an object fires on the server's word.
    virtual void LaunchShot(const ShotLaunch& shot) = 0;
    // What the weapons need of the session beyond this; null where none answers it,
    // and the weapons then stand still (see ShotSession).
    virtual ShotSession* Shots() { return nullptr; }
};

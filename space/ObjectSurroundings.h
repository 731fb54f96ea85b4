#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

class ClientPlanet;
class ClientStarSystem;
class GObj;

// What a moving object asks of the place the session shows: the system or surface,
// its gravity and friction, the star's radius, warp, free places and whether
// engagements are timed. Called by GObj's motion and relations, the ships' flight,
// the weapons, the warp tunnels and the asteroid belts.
//
// While none answers (no session), gravity and surface friction do nothing, the
// boundary distance uses a star radius of 100, enterability is judged by class alone
// and engagements are not timed.
class ObjectSurroundings {
public:
    virtual ~ObjectSurroundings() = default;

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
    // The ship is between systems (travel states 3 to 5).
    virtual bool IsInWarp() const = 0;
    // A star system is shown whose record lets combat engagement be timed.
    virtual bool EngagementTimersApply() const = 0;
    // Nothing but `self` occupies the circle (`strict` also counts the bodies' reach).
    virtual bool IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj* self, bool strict) const = 0;
};

#pragma once

#include "engine/core/ServiceSlot.h"

#include <string>

struct SurfaceObjectRecord;

// What the session has to rebuild after a star system's record changed.
enum class SystemRefresh {
    BoundaryTunnels,  // the protected-space boundary tunnels
    AsteroidBelts,    // create the belt objects when not made yet
    Background,       // the system background
    WarpTunnels,
    StarObject,       // the star object and its bitmap
    StarLight,
    BeltObjects,      // recreate the belt objects
    CachedObjects,    // drop the cached object list of the system
    Removed,          // the system is gone
};

// What the galaxy model needs of the in-space session: which system it shows and
// where the player is, and the rebuilds and refreshes that follow a change of the
// model. The session implements it and installs itself for its lifetime. While none
// is installed nothing is shown, so there is nothing to refresh: the model answers
// "no system" (-1), "not in space", no location, no planet-type text, a sunlight
// intensity of 1.0, and sends no notices.
class WorldSession {
public:
    virtual ~WorldSession() = default;

    // The id of the star system the session shows, or -1.
    virtual int ShownStarSystemId() const = 0;
    // A system is shown in space (not on a surface, no docked screen).
    virtual bool IsInSpace() const = 0;
    // The player's packed location.
    virtual int CurrentLocation() const = 0;
    // The session's text for a planet type.
    virtual std::string PlanetTypeName(int planetType, int flag) const = 0;
    // The star's light intensity at a distance from it.
    virtual float SolarIntensity(float distance, float starSize, int starType) const = 0;

    virtual void RefreshStarSystem(int systemId, SystemRefresh what) = 0;
    // Shows no system (the one shown is being deleted).
    virtual void ShowNoStarSystem() = 0;
    // The space object of a planet or moon takes its record's look and position again.
    virtual void RefreshBodyObject(int location) = 0;
    // The station object of a system takes its record's position again.
    virtual void SyncStationObject(int systemId) = 0;
    // The session drops the station object of a system.
    virtual void RemoveStationObject(int systemId) = 0;
    // Open trading screens of the system's station redraw their figures.
    virtual void RefreshPortScreens(int systemId) = 0;
    // The holdings screen recounts its jump figures.
    virtual void RefreshHoldings() = 0;
    // The ground defences at the player's location change hands.
    virtual void SetDefenceOwnership(int team, int owner) = 0;
    // Creates or updates one ground object of the planet the player is on.
    virtual void PlaceSurfaceObject(const SurfaceObjectRecord& record) = 0;
    // A new surface map came for the body at the location: the surface shown there
    // is drawn from it again.
    virtual void RefreshSurface(int location) = 0;
};

#pragma once

struct SurfaceObjectRecord;

// What the planet records ask of the in-space session when a planet or moon changes:
// its space object, the ground defences and objects of the surface the player is on,
// and that surface's map. The session implements it and installs itself for its
// lifetime; while none is installed no planet is shown, so the records send nothing.
class PlanetObjects {
public:
    virtual ~PlanetObjects() = default;

    // The space object of a planet or moon takes its record's look and position again.
    virtual void RefreshBodyObject(int location) = 0;
    // The ground defences at the player's location change hands.
    virtual void SetDefenceOwnership(int team, int owner) = 0;
    // Creates or updates one ground object of the planet the player is on.
    virtual void PlaceSurfaceObject(const SurfaceObjectRecord& record) = 0;
    // A new surface map came for the body at the location: the surface shown there
    // is drawn from it again.
    virtual void RefreshSurface(int location) = 0;
};

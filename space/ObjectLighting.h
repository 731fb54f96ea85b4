#pragma once

class ClientPlanet;
class ClientStarSystem;

// What an object's lit picture asks of the session: the star system or surface shown
// and the star's light at a distance. Called by GObj's lit drawing, the bodies'
// sunlight and the terrain map.
//
// While none answers (no session), nothing is lit by a star: pictures keep their
// own colours.
class ObjectLighting {
public:
    virtual ~ObjectLighting() = default;

    // The star system shown; null when none.
    virtual const ClientStarSystem* ShownStarSystem() const = 0;
    // A planet surface is shown and no docked screen is up.
    virtual bool IsOnSurface() const = 0;
    // The planet the player is at; null when none.
    virtual const ClientPlanet* CurrentPlanet() const = 0;
    // The star's light at a distance from it.
    virtual float SolarIntensity(float distance, float starSize, int starType) const = 0;
};

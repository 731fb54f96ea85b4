#pragma once

// The star light the session's pictures are lit with, asked by the planet records
// (the light on a point of a system) and the colony screen (the light on a colony's
// planet). The session implements it and installs itself for its lifetime; while
// none is installed nothing is lit by the session, and callers take full light (1.0).
class SunlightLevels {
public:
    virtual ~SunlightLevels() = default;

    // The star's light intensity at a distance from it.
    virtual float SolarIntensity(float distance, float starSize, int starType) const = 0;
};

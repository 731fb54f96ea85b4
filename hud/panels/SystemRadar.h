#pragma once

#include "hud/panels/RadarCanvas.h"

#include <cstdint>

class SessionView;
class GObj;

// What the star-system radar is drawn from besides the session.
struct SystemRadarScene {
    int32_t spaceZoomIndex = 1;
    // Dark colours on a bright planet surface (close to the planet, no docked screen).
    bool brightSurface = false;
    bool blitzkriegGalaxy = false;
    // The account is younger than two days: the own ship's arrow is one pixel larger.
    bool youngAccount = false;
    // The millisecond clock the ball pulses by.
    uint32_t clockMs = 0;
};

// The star-system radar painted pixel by pixel from the session each frame: the
// orbits of the planets and moons (in space), every object of the session's list as
// a dot of its kind's colour and size (the own ship an arrow along its heading), the
// asteroid belts' cells, and the autopilot's course. Nothing is drawn without a
// player ship or a shown system; everything is clipped to the canvas's panel.
class SystemRadar {
public:
    SystemRadar(const SessionView& session, const SystemRadarScene& scene);

    // The canvas is centred on the player ship at the radar's scale.
    void Draw(RadarCanvas& canvas);
    // The autopilot's course from the canvas's centre.
    void DrawCourse(RadarCanvas& canvas);

    // Cloaked objects the player cannot see are left off.
    bool IsHiddenFromRadar(const GObj& object) const;
    // A ship's dot colour; 0 for a hostile object that is no other ship.
    uint32_t ShipColor(const GObj& object) const;

private:
    void DrawOrbits(RadarCanvas& canvas);
    void DrawObject(RadarCanvas& canvas, const GObj& object);
    void DrawBelt(RadarCanvas& canvas, const GObj& object);

    const SessionView& session_;
    SystemRadarScene scene_;
};

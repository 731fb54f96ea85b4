#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/ServiceSlot.h"

// What the client object and the main loop ask of the in-space session while the
// player is in the game world. The session installs itself in its ServiceSlot when
// the player enters the world and removes itself on leaving; null means the player
// is not in the world, so there is nothing to step, sample or draw and the callers
// skip those steps.
class ArenaSession {
public:
    virtual ~ArenaSession() = default;

    // One simulation step of `seconds`.
    virtual void FixedStep(double seconds) = 0;
    // Reads the keys, mouse and joysticks into the ship's controls, once per tick.
    virtual void SampleControls() = 0;
    // Draws the world, the windows over it and the session's overlay.
    virtual void Draw() = 0;
    // Marks a rectangle of the screen for redrawing in the world's draw list, when the
    // world is what the screen shows (something drawn over it went).
    virtual void InvalidateShownWorld(const Brisk::Rect& rect) = 0;
};

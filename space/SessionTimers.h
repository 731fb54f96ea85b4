#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>

// What the world's objects and the view carry from one session to the next, so that
// a new session takes up the player's ship and the jump where the last one left
// them: the ship's heading and light (a new player ship starts from them), the warp
// travel animation, and the frames drawn at a jump point. Plain data.
struct CarriedWorldState {
    float playerHeading = 0.0f;
    float playerLightIntensity = 0.8f;
    Brisk::Vector2 warpDirection;
    int32_t warpSteps = 0;
    int32_t jumpPointFrames = 0;
};

// The in-space session's timers and flags that outlive one session: the client owns
// one and hands it to each session it makes, so a new session (a galaxy change, a
// reconnect) continues the connection watch, the location retry, the shipless notice
// and the tips where the last one stopped. A plain record; nothing here fails.
struct SessionTimers {
    // Time since the last connection-lost prompt while the game connection is down.
    double connectionLostTimer = 0.0;
    // Time since the location request was last sent while its answer is pending.
    double locationRetryTimer = 0.0;
    // Time without a player ship outside docked screens.
    double shiplessTimer = 0.0;
    // The shipless notice was shown (once per program run).
    bool shiplessNoticeShown = false;
    // The next new-player tip, 0 to 19.
    int32_t tipIndex = 0;
    // Set by every sending of the location request, cleared by the server's answer.
    bool locationRequestPending = false;
    // Set every 5 s by the step; cleared when the client enters a galaxy. While it is
    // clear the client does not draw the game view.
    bool worldDrawEnabled = false;
    // The star system of the last course set; -1 when none (reset on entering a galaxy).
    int32_t lastCourseSystem = -1;
    // An interface screen's close waits for the end of a transition.
    bool screenCloseDeferred = false;
    // The variant the running engine sound was started for.
    bool turboSound = false;
    bool lowModeSound = false;
    // Counts heavy hits and the openings of the bar and of colonies; every eighth of
    // them asks for its music (battle, lounge, colony).
    uint32_t musicCueCounter = 1977;
    // When the player's ship was last destroyed (Unix seconds): one destruction shows
    // within 4 s, whichever session saw it.
    int64_t lastShipDestroyed = 0;
    // The world state carried over (the session's world reaches it).
    CarriedWorldState carried;
};

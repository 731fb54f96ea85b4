#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>

class GObj;
struct ObjectRoles;

// The plain state of a space object that the server mirrors or the session keeps for
// it: who it belongs to, where it is in the galaxy, how it is shown and the step
// bookkeeping. A record of named fields the object holds by value (GObj::State() to
// read, GObj::MutableState() to write); the object's member functions that do more
// than store a field (the catch-up time's floor, the engagement timer that only a
// timing system keeps, the health a ship reports) are the ways to change those. It
// cannot fail; a field out of range is the writer's fault and is stored as written.
struct ObjectState {
    // The fields every tick reads come first, so that one step touches few cache lines.
    // The length of the current motion step, seconds.
    float stepTime = 0.0f;
    // Lag still to make up, and the share of it each tick makes up (SetCatchUpTime).
    float catchUpTime = 0.0f;
    float catchUpRate = 0.06f;
    // The facing in 128 steps to the turn (GObj::SetHeading) and its unit vector.
    float heading = 0.0f;
    Brisk::Vector2 direction{0.0f, -1.0f};
    // Set through GObj::SetHealth, which ships extend.
    float health = 1000.0f;
    int32_t objectType = 15;
    int32_t team = 0;
    int32_t ownerId = 0;
    uint16_t tag = 0;
    // Marked for removal: the world takes it out after its tick (GObj::SetRemoved).
    bool removed = false;
    // The network moved the object faster than time to catch up with the server.
    bool fastForward = false;
    bool hoverTooltip = true;
    uint32_t auxValue = 0;
    // The packed galaxy location; all ones while nowhere.
    uint32_t location = 0xFFFFFFFFu;
    // While above zero, the object may overlap others without bouncing off them.
    float overlapGraceTime = 0.0f;
    // When the object was last hit, in milliseconds of the client's clock.
    uint32_t lastHitTime = 0;
    // Seconds of engagement left; -1 where the shown system does not time them
    // (SetEngagementTimer).
    float engagementTimer = -1.0f;
    // The distance a rolling object rolls per frame of its spin (PrepareSpinFrames).
    float rollDistance = 0.0f;
    // The session's roles the object was made under; null without a session.
    const ObjectRoles* session = nullptr;
    // An object this one is tied to (a shot's copy points at its original); not owned.
    GObj* linked = nullptr;
    std::string typeName;
};

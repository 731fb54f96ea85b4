#pragma once

#include "engine/core/Geometry.h"

// The arithmetic by which a remote ship follows the server: the displayed position
// eases toward the dead-reckoned server state, the displayed heading turns toward the
// server's heading the short way round, and a state that arrives late is made up in
// a bounded number of small steps. Pure functions; a zero or negative step time
// changes nothing, and no input makes them divide by zero.
namespace ShipSmoothing {

// A position and its displacement over one step.
struct MotionState {
    double x = 0.0;
    double y = 0.0;
    double dx = 0.0;
    double dy = 0.0;
};

// The displayed position and velocity after one step.
struct Display {
    Brisk::Vector2 position;
    Brisk::Vector2 velocity;
};

// One step of the displayed position `p` with velocity `u` toward the server state.
Display SmoothToward(const Brisk::Vector2& p, const Brisk::Vector2& u, const MotionState& server, float dt);

// Which way the heading last turned and for how many steps.
struct TurnMemory {
    int counter = 0;
    bool lastPositive = true;
};

// The turn of this step from `heading` toward `target` (both 0..128), at most a
// little beyond `turnSpeed` x dt; a turn that would reverse the last one waits until
// it has held for four steps.
float HeadingCorrection(float heading, float target, float turnSpeed, float dt, TurnMemory& memory);

// The server's heading brought into 0..127.9 by adding or taking 127.9.
float WrapTargetHeading(float heading);

// How `seconds` of lag are made up: at most 100 steps of 0.01 s; more than `maximum`
// become `maximum` longer steps.
struct CatchUp {
    int steps = 0;
    float stepSeconds = 0.01f;
};
CatchUp CatchUpSteps(float seconds, int maximum);

}  // namespace ShipSmoothing

#pragma once

class WorldOutbox;

// What one step of a world offers the objects it ticks: the step's time and the
// outbox their requests wait in until the world drains it after the object's tick.
// Built by SpaceWorld::Step for the length of the step; outside a step there is none.
struct StepContext {
    double seconds = 0.0;
    WorldOutbox& out;
};

#pragma once

#include <span>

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

// What the star-system and galaxy records ask of the in-space session when a system
// changes or goes: the rebuild of what it shows of the system, showing none, and the
// holdings screen's recount. The session implements it and installs itself for its
// lifetime; while none is installed nothing is shown, so the records send nothing.
class StarSystemRefresh {
public:
    virtual ~StarSystemRefresh() = default;

    virtual void RefreshStarSystem(int systemId, SystemRefresh what) = 0;
    // These systems end together (a galaxy's, hundreds at a log-in): for each, what
    // RefreshStarSystem(id, CachedObjects) does, told once. The shown system was shown
    // no more before.
    virtual void StarSystemsEnded(std::span<const int> systemIds) = 0;
    // Shows no system (the one shown is being deleted).
    virtual void ShowNoStarSystem() = 0;
    // The holdings screen recounts its jump figures.
    virtual void RefreshHoldings() = 0;
};

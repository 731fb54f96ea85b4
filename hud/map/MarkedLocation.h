#pragma once

#include <cstdint>

// The colony the player last picked in the holdings screen, as a packed location id
// (-1: none). It outlives both screens, so the galaxy map's "Go" flies to that planet
// or moon when its star system is the one selected. Nothing here fails; a location
// whose system or body is unknown is only never matched.
class MarkedLocation {
public:
    static constexpr int32_t kNone = -1;
    static int32_t Get();
    static void Set(int32_t location);
    // The orbit slot of the marked planet or moon when it lies in that star system, else -1.
    static int InSystem(int system);
};

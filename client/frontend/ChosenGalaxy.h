#pragma once

#include <cstdint>
#include <string>

// What the galaxy list hands the client object about the galaxy the player chose to
// enter: the game reads its name, length and cost later on. A plain record.
struct ChosenGalaxy {
    std::string name;
    int32_t galaxyId = 0;
    int64_t startTime = 0;
    // Seconds the galaxy runs; negative means unlimited.
    int32_t length = 0;
    int32_t age = 0;
    bool costsTourneyPoints = false;
};

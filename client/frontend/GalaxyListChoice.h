#pragma once

#include <cstdint>

// What the galaxy list remembers across its windows for the program's life: whether
// the player shows every galaxy and which galaxy (by id, else by row) was selected
// last. Main thread only.
struct GalaxyListChoice {
    bool showAllGalaxies = false;
    // -1: none; the row index then chooses.
    int32_t selectedGalaxyId = -1;
    int32_t selectedGalaxyIndex = 0;

    // The program's one record.
    static GalaxyListChoice& Current();
};

#pragma once

#include <cstdint>
#include <string>

class ClientColony;
struct HoldingsSummary;

// One colony as the holdings list knows it: a plain value copied into the staging
// queue and into the list's rows, so a row never points into the colony registry
// (which may drop its records at any time). Built from a row of the server's list or
// from a colony's whole record; a place name the server leaves empty stays the one
// the galaxy gave.
struct HoldingsRecord {
    int32_t planetId = -1;
    std::string colonyName;
    std::string planetName;
    int32_t planetType = 0;
    float population = 0.0f;
    float pollution = 0.0f;
    // Seconds since 1970; negative: founded by the UN.
    int64_t founded = 0;
    bool abandoned = false;
    bool personal = true;
    std::string ownerName;
    int32_t ownerId = 0;
    int32_t treasury = 0;
    float growth = 1.0f;
    // Jumps from the player's system; -3 location unknown, other negatives unknown.
    int32_t hops = -1;
    float morale = 0.0f;
    int32_t systemNumber = -1;
    int32_t planetNumber = -1;
    int32_t moonNumber = -1;

    // Stores the planet id and splits it into its system, planet and moon numbers.
    void SetPlanet(int32_t id);

    static HoldingsRecord FromSummary(const HoldingsSummary& row);
    static HoldingsRecord FromColony(const ClientColony& colony);
    // A record that only names a planet (a removal).
    static HoldingsRecord OnlyPlanet(int32_t id);
};

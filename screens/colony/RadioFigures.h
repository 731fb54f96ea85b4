#pragma once

#include <array>
#include <string>

class ClientColony;

// The texts of the radio buildings' screen: where the colony's morale and its growth
// come from, one row per factor with its change per hour (per minute in a team-battle
// galaxy), and the two totals. Pure: the colony record, the galaxy's colony
// difficulty and whether it is a team-battle galaxy go in, the rows come out, every
// figure in single precision as the colony formulas compute it.
struct RadioFigures {
    static constexpr int kMoraleRows = 10;
    static constexpr int kGrowthRows = 7;
    // The row labels are padded to this many characters so that the values line up.
    static constexpr size_t kLabelWidth = 34;

    std::array<float, kMoraleRows> morale {};
    std::array<float, kGrowthRows> growth {};
    std::array<std::string, kMoraleRows> moraleRows;
    std::array<std::string, kGrowthRows> growthRows;
    std::string population;
    std::string moraleTotal;

    static RadioFigures Compute(const ClientColony& colony, int difficulty, bool blitz);
    // Whether a stock supplies a population: more than 0.015 per colonist-hour over
    // five minutes.
    static bool IsSupplySufficient(float stock, float population);
};

/*
 * Works out the largest transfers, the tax choices and the rush cost for the biodome from plain
 * numbers, keeping no state.
 */
#include "screens/colony/BiodomeLimits.h"

#include "game/colony/ColonyBuildings.h"
#include "game/colony/ColonyEconomy.h"

#include <algorithm>

namespace BiodomeLimits {

namespace {

// Turns a negative room, such as a population already over its cap, into 0.
int32_t Limit(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

}  // namespace

int32_t CreditsPickUp(int64_t treasury, int64_t purse)
{
    // Were the most a purse can hold 100, a treasury of 50 and a purse of 70 would pass it
    // together, leaving 30 to pick up.
    return Limit(treasury + purse > kMostPurse ? kMostPurse - purse : treasury);
}

int32_t CreditsDropOff(int64_t treasury, int64_t purse)
{
    return Limit(treasury + purse > kMostTreasury ? kMostTreasury - treasury : purse);
}

int32_t ColonistsPickUp(int32_t freeCargo, int32_t population)
{
    return Limit(std::min(freeCargo, population));
}

int32_t PopulationCap(int32_t level, int32_t galaxySetting)
{
    const int32_t cap = ColonyPopulationCap(level, galaxySetting);
    return cap == -1 ? kUnlimitedCap : cap;
}

int32_t ColonistsDropOff(int32_t cap, int32_t population, int32_t aboard)
{
    // The subtraction is done in 64 bits so it cannot overflow, and a raw cap of -1 is accepted as
    // well as a result of PopulationCap.
    const int64_t room = static_cast<int64_t>(cap == -1 ? kUnlimitedCap : cap) - population;
    return Limit(std::min<int64_t>(room, aboard));
}

std::vector<int32_t> TaxRates(bool underProtection)
{
    std::vector<int32_t> rates;
    for (int32_t rate = underProtection ? 5 : 0; rate <= kMostTax; ++rate)
        rates.push_back(rate);
    return rates;
}

int32_t RushCost(int32_t kind, float workDone)
{
    return BuildingRushCost(kind, BuildingBuildTime(kind), workDone);
}

}  // namespace BiodomeLimits

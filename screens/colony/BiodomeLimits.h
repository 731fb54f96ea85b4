#pragma once

#include <cstdint>
#include <vector>

// The biodome's transfer limits and setting choices, as pure functions of the
// figures they are given: how many credits may move between the player's purse (kept
// at most 200,000,000) and the colony's treasury (kept at most 10,000,000), how many
// colonists may board or land (the biodome's population cap, where -1 means
// 1,000,000,000), which tax rates the colony offers (from 5% while under U.N.
// protection, else from 0%, up to 20%) and what rushing the build project costs.
// A limit never goes below 0, also when a figure is already past its cap.
namespace BiodomeLimits {

constexpr int64_t kMostPurse = 200000000;
constexpr int64_t kMostTreasury = 10000000;
constexpr int32_t kUnlimitedCap = 1000000000;
constexpr int32_t kMostTax = 20;

int32_t CreditsPickUp(int64_t treasury, int64_t purse);
int32_t CreditsDropOff(int64_t treasury, int64_t purse);
int32_t ColonistsPickUp(int32_t freeCargo, int32_t population);
// The cap of a biodome of `level` (1 to 3), level 3 taking the galaxy's setting.
int32_t PopulationCap(int32_t level, int32_t galaxySetting);
int32_t ColonistsDropOff(int32_t cap, int32_t population, int32_t aboard);
std::vector<int32_t> TaxRates(bool underProtection);
// Rushing building `kind` with `workDone` units of its work done.
int32_t RushCost(int32_t kind, float workDone);

}  // namespace BiodomeLimits

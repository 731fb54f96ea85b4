#pragma once

#include <cstdint>

// What a ship hull is worth when the trading port weighs a trade-in: a base value by
// hull item code (1,000 for anything else), times (grade + 1) squared for an upgraded
// hull. A trade-in counts as a loss when the current hull is worth more than 1.5 times
// the one the player is about to buy, and only a ship hull can be such a purchase.
namespace HullValue {

double ShipValue(int32_t itemCode, int32_t grade);
bool IsTradeInLoss(int32_t currentCode, int32_t currentGrade, int32_t newCode, int32_t newGrade);

}  // namespace HullValue

/*
 * Prices hulls from a fixed table scaled by grade and compares two such prices to judge a
 * trade-in.
 */
#include "screens/port/HullValue.h"

#include "game/tables/ItemCode.h"

namespace HullValue {

namespace {

double HullValueBaseValue(int32_t itemCode)
{
    switch (itemCode) {
    case 36: case 37: case 38: return 25000.0;
    case 39: return 225000.0;
    case 40: return 525000.0;
    case 41: return 65000.0;
    case 42: return 55000.0;
    case 43: return 95000.0;
    case 44: return 90000.0;
    case 45: return 45000.0;
    case 46: return 35000.0;
    case 47: return 43000.0;
    case 48: return 31000.0;
    case 49: return 85000.0;
    case 50: return 725000.0;
    case 51: return 155000.0;
    case 52: case 53: case 54: return 125000.0;
    default: return 1000.0;
    }
}

}  // namespace

double ShipValue(int32_t itemCode, int32_t grade)
{
    const double base = HullValueBaseValue(itemCode);
    // Grade 0 and below keep the plain base value; code 39 at grade 1 gives 225,000 * 2 * 2 =
    // 900,000.
    if (grade <= 0)
        return base;
    const double factor = static_cast<double>(grade) + 1.0;
    return base * factor * factor;
}

bool IsTradeInLoss(int32_t currentCode, int32_t currentGrade, int32_t newCode, int32_t newGrade)
{
    // Without this check any other item would be priced at the 1,000 default and make nearly every
    // hull look like a loss.
    if (!IsShipItem(newCode))
        return false;
    return ShipValue(currentCode, currentGrade) > 1.5 * ShipValue(newCode, newGrade);
}

}  // namespace HullValue

/*
 * Turns colony figures into interest, income, yields, growth and setting factors by table lookup
 * and short arithmetic. The functions share only constant tables, and each result depends on the
 * arguments alone. InterestFactor and GrowthRate give multipliers around 1, while ColonyIncome and
 * ProductionRate give amounts that the caller scales to its own time span.
 */
#include "game/colony/ColonyEconomy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <math.h>

namespace {

using Yields = std::array<int, ColonyGoodsCount>;

// Rows are planet types, columns are goods in the order of ColonyGoods.
constexpr std::array<Yields, 11> kPlanetYields = {{
    {7, 10, 15, 35, 20, 5, 5, 2},
    {10, 10, 27, 20, 17, 7, 6, 3},
    {40, 16, 5, 6, 4, 25, 2, 2},
    {20, 25, 30, 10, 6, 2, 5, 2},
    {56, 26, 2, 2, 2, 5, 5, 2},
    {31, 8, 1, 1, 5, 18, 35, 1},
    {15, 59, 10, 2, 5, 5, 2, 2},
    {10, 15, 12, 7, 16, 10, 5, 25},
    {12, 12, 12, 12, 12, 12, 12, 16},
    {0, 100, 0, 0, 0, 0, 0, 0},
    {70, 20, 0, 0, 0, 5, 3, 2},
}};

// The discovery index for each of the goods; its level is what ProductionRate expects as
// discoveryLevel.
constexpr std::array<int, ColonyGoodsCount> kBoostingDiscovery = {10, 13, 4, 1, 9, 7, 6, 14};

// Shorter than the yield table: planet types 9 and 10 have yields, but GrowthBase gives them its
// 0.5 fallback.
constexpr std::array<float, 9> kGrowthBase = {0.981f, 0.979f, 0.977f, 0.977f, 0.9751f, 0.9754f, 0.9748f, 0.9775f, 0.982f};

constexpr int kSpiceGoods = 7;

}  // namespace

int ColonyPopulationCap(int sizeClass, int galaxyValue)
{
    switch (sizeClass) {
    case 1: return 1000;
    case 2: return 5000;
    case 3: return galaxyValue;
    default: return 0;
    }
}

float InterestFactor(bool recession, bool isProtected, float taxRate, int discoveryLevel, float treasury, bool raiding)
{
    // A recession goes before protection and shrinks large treasuries. 1,000,000 gives 982,000 /
    // 1,000,000 = 0.982. At 100,000 the formula yields exactly 1, so the loss sets in without a
    // jump.
    if (recession && treasury > 100000.0f)
        return (0.98f * treasury + 2000.0f) / std::max(0.1f, treasury);
    if (isProtected)
        return 1.0f;
    const float rate = raiding ? 0.000625f : 0.0005f;
    // Tax rate 5 and level 2 give 1 + 0.0005 * 9 = 1.0045. The floor keeps a negative sum from
    // turning interest into a loss.
    return 1.0f + std::max(0.0f, rate * (2.0f * static_cast<float>(discoveryLevel) + taxRate));
}

float ColonyIncome(float population, float taxRate, float seconds, bool isProtected)
{
    // The tax rate is a percentage. A population of 10,000 taxed at 5 for 3600 seconds brings
    // 45,000, or 11,250 when protected.
    const float income = population * 0.025f * seconds * taxRate * 0.01f;
    return isProtected ? income * 0.25f : income;
}

int PlanetYield(int planetType, int goods)
{
    if (planetType < 0 || planetType >= static_cast<int>(kPlanetYields.size()) || goods < 0 || goods >= ColonyGoodsCount)
        return 0;
    return kPlanetYields[static_cast<size_t>(planetType)][static_cast<size_t>(goods)];
}

float ProductionRate(int goods, int planetType, float rate, float workersPercent, int discoveryLevel, bool spiceBonus,
                     bool refineryBonus)
{
    float perWorker = static_cast<float>(PlanetYield(planetType, goods)) * 0.0000017f * (0.35f * static_cast<float>(discoveryLevel) + 1.0f);
    // Both bonuses can apply to the spice goods, together 2.25 times.
    if (refineryBonus)
        perWorker *= 1.5f;
    if (goods == kSpiceGoods && spiceBonus)
        perWorker *= 1.5f;
    return workersPercent / 100.0f * rate * perWorker;
}

int ResourceDiscovery(int goods)
{
    return goods >= 0 && goods < ColonyGoodsCount ? kBoostingDiscovery[static_cast<size_t>(goods)] : 10;
}

float StrengthSettingFactor(int militaryStrength)
{
    switch (militaryStrength) {
    case 0: return 0.01f;
    case 1: return 0.1f;
    case 2: return 0.2f;
    case 3: return 0.5f;
    case 4: return 0.75f;
    case 6: return 1.5f;
    case 7: return 2.0f;
    case 8: return 4.0f;
    case 9: return 8.0f;
    case 10: return 20.0f;
    // Covers setting 5, the neutral middle, as well as values out of range.
    default: return 1.0f;
    }
}

float SpeedSettingFactor(int colonySpeed)
{
    switch (colonySpeed) {
    case 1: return 0.1f;
    case 2: return 0.5f;
    case 4: return 1.25f;
    case 5: return 1.5f;
    case 6: return 2.0f;
    case 7: return 3.0f;
    case 8: return 4.0f;
    case 9: return 5.0f;
    case 10: return 10.0f;
    // Setting 3 is the neutral one here and shares this line with unknown values.
    default: return 1.0f;
    }
}

float HarvestSpeed(float workers)
{
    // Falls from 1 with no workers through 0.75 at 2500 to 0.5 at 10,000, where the cap holds it.
    return 1.0f - std::sqrt(std::min(workers, 10000.0f) / 10000.0f) * 0.5f;
}

float SolarCannonCharge(int level)
{
    if (level <= 0)
        return 0.0f;
    // Steps run 1, 2, 5 and the scale grows tenfold every three levels, so the series is 1, 2, 5,
    // 10, 20, 50. Levels above 1 add one more: level 4 gives (1 + 10) / 36.
    const int step = level % 3 == 0 ? 5 : level % 3;
    const float scale = powf(10.0f, static_cast<float>((level - 1) / 3));
    return ((level > 1 ? 1.0f : 0.0f) + static_cast<float>(step) * scale) / 36.0f;
}

float ThresholdFactor(int count)
{
    if (count <= 0)
        return 0.05f;
    if (count <= 9)
        return 0.15f;
    if (count <= 99)
        return 0.25f;
    return 1.0f;
}

bool ExceedsRateThreshold(float value, float reference)
{
    return value > reference / 800.0f;
}

float GrowthBase(int planetType, int colonyClass)
{
    float base = planetType >= 0 && planetType < static_cast<int>(kGrowthBase.size()) ? kGrowthBase[static_cast<size_t>(planetType)] : 0.5f;
    switch (colonyClass) {
    case 0: base += 0.015f; break;
    case 1: base += 0.01f; break;
    case 2: base += 0.005f; break;
    case 4: base -= 0.005f; break;
    default: break;
    }
    return base;
}

float GrowthRate(const GrowthInputs& inputs)
{
    // Planet type 0, class 0 and morale 50 give 0.981 + 0.015 + 0.0001 = 0.9961, a shrinking
    // colony. Supplying both anaerobes and organics lifts it to 1.0216; one of them alone adds
    // just a third as much.
    float sum = GrowthBase(inputs.planetType, inputs.colonyClass) + inputs.moraleChangeRate * 0.0025f + inputs.morale * 0.000002f
                + inputs.researchDiscoveries * 0.002f;
    if (inputs.government == 3)
        sum += 0.005f;
    if (inputs.anaerobesSupplied && inputs.organicsSupplied)
        sum += 0.0255f;
    else if (inputs.anaerobesSupplied || inputs.organicsSupplied)
        sum += 0.0085f;
    // Applying the root twelve times over has the effect of the full factor once.
    return inputs.twelfthRoot ? powf(sum, 1.0f / 12.0f) : sum;
}

float GrowthTerm(float a, float b)
{
    // A positive a counts for a tenth, a negative one in full: with b = 1000, a = 100 gives 0.05
    // and a = -100 gives -0.5.
    return b * (a > 0.0f ? a * 0.1f : a) * 0.000005f;
}

bool IsLargeHolding(float value, float a, float b, bool flag)
{
    // The limits are strict, so a value of exactly 20,000 fails. Either a or b alone may satisfy
    // the money part.
    return value > 20000.0f && (a > 999999.0f || b > 999999.0f) && flag;
}

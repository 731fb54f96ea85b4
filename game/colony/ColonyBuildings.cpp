/*
 * Answers building questions from constant tables and a 32-bit set of existing buildings. Build
 * work is kept in units, ColonyWorkPerDay to the day, and BuildEta divides what is left by the
 * factor from MoraleBuildFactor times the caller's rate. CanBuildCheck and BuildingAvailable both
 * rely on PlanetSpecialBuilding to admit just the one planet building that fits the planet type.
 * The functions keep no state between calls.
 */
#include "game/colony/ColonyBuildings.h"

#include "engine/core/MathUtil.h"
#include "game/tables/GameTables.h"
#include "game/tables/ItemCode.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Indexed by building type, in days. Type 6 takes 2.5 days, which BuildingBuildTime turns into
// 21,600,000 work units.
constexpr std::array<float, ColonyBuildingTypeCount> kBuildDays = {
    3, 5, 8, 1, 8, 14, 2.5f, 8, 16, 20, 12, 14, 12, 14, 12, 14, 8, 10, 16, 99,
};
constexpr float kUnknownBuildDays = 40;

struct BuildingCost {
    int type;
    ColonyGoods goods;
};

// Types 0, 3, 6 and 19 have no row and so cost nothing. The rows of types 10 to 18 are base
// amounts that BuildingCosts raises.
constexpr BuildingCost kBuildingCosts[] = {
    {1, {200, 0, 0, 0, 200, 50, 100, 0}},     {2, {300, 200, 0, 200, 300, 300, 300, 100}},
    {4, {200, 200, 200, 200, 100, 100, 200, 100}}, {5, {300, 500, 500, 500, 200, 200, 400, 200}},
    {7, {500, 100, 0, 0, 100, 200, 250, 50}}, {8, {500, 200, 0, 100, 500, 300, 300, 100}},
    {9, {500, 0, 0, 0, 100, 200, 200, 300}},  {10, {0, 0, 100, 500, 0, 0, 0, 100}},
    {11, {0, 0, 0, 0, 500, 100, 100, 100}},   {12, {400, 0, 0, 500, 500, 300, 0, 100}},
    {13, {400, 0, 0, 0, 100, 200, 0, 200}},   {14, {0, 0, 0, 0, 300, 0, 500, 0}},
    {15, {300, 0, 0, 0, 0, 0, 300, 300}},     {16, {200, 200, 0, 0, 0, 0, 100, 100}},
    {17, {0, 300, 0, 0, 300, 0, 0, 100}},     {18, {200, 0, 0, 0, 200, 0, 500, 0}},
};

// The planet building of planet types 0..8.
constexpr std::array<int, 9> kPlanetBuildings = {10, 11, 12, 13, 14, 15, 16, 18, 17};

constexpr std::array<int, 20> kDefaultOrder = {3, 0, 4, 9, 6, 1, 5, 8, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 7, 19};

bool ValidBit(int n)
{
    // Shifting a 32-bit value by 32 or more, or by a negative count, is undefined, so each bit
    // function asks here first.
    return n >= 0 && n < 32;
}

bool Has(uint32_t buildings, int type)
{
    return TestBit(buildings, type);
}

}  // namespace

bool TestBit(uint32_t mask, int n)
{
    return ValidBit(n) && (mask >> n & 1u) != 0;
}

void SetBit(uint32_t& mask, int n)
{
    if (ValidBit(n))
        mask |= 1u << n;
}

void ClearBit(uint32_t& mask, int n)
{
    if (ValidBit(n))
        mask &= ~(1u << n);
}

float BuildingBuildTime(int type)
{
    const bool known = type >= 0 && type < ColonyBuildingTypeCount;
    return (known ? kBuildDays[static_cast<size_t>(type)] : kUnknownBuildDays) * ColonyWorkPerDay;
}

ColonyGoods BuildingCosts(int type)
{
    ColonyGoods goods {};
    for (const BuildingCost& cost : kBuildingCosts) {
        if (cost.type == type)
            goods = cost.goods;
    }
    // Each planet building costs 100 more of all eight goods than its row says: type 10 goes from
    // 0, 0, 100, 500, 0, 0, 0, 100 to 100, 100, 200, 600, 100, 100, 100, 200.
    if (type >= 10 && type <= 18) {
        for (int& amount : goods)
            amount += 100;
    }
    return goods;
}

int BuildingRushCost(int type, float workTotal, float workDone)
{
    if (type < 0 || type > 18)
        return 0;
    // The price is 2 percent of the remaining work, cut down to a full thousand, plus one
    // thousand. With 1,234,500 units left, 24,690 becomes 24,000 and then 25,000.
    const int work = Brisk::SaturatingInt((workTotal - workDone) * 0.02f);
    if (work <= 0)
        return 0;
    // The thousand added on top must not carry a saturated amount past the int range.
    return static_cast<int>(std::min<long long>(work / 1000 * 1000 + 1000LL, INT_MAX));
}

int PlanetSpecialBuilding(int planetType)
{
    return planetType >= 0 && planetType < static_cast<int>(kPlanetBuildings.size()) ? kPlanetBuildings[static_cast<size_t>(planetType)]
                                                                                    : NoPlanetBuilding;
}

bool IsPlanetBuilding(int type)
{
    return type >= 10 && type <= 18;
}

bool CanBuildCheck(int type, uint32_t buildings, int planetType, bool allowBuilt)
{
    if (type < 0 || type > EntertainmentBuilding || (!allowBuilt && Has(buildings, type)))
        return false;
    if (type == EntertainmentBuilding)
        return true;
    // Building 0 opens the rest of the list. Without it only types 0 and 6 pass, and 7 once 6
    // stands, apart from Entertainment, which was let through above.
    if (Has(buildings, 0)) {
        if (IsPlanetBuilding(type))
            return type == PlanetSpecialBuilding(planetType);
        switch (type) {
        case 2: return Has(buildings, 1);
        case 4: return Has(buildings, 3);
        case 5: return Has(buildings, 4);
        case 7: return Has(buildings, 6);
        default: return true;
        }
    }
    return type == 0 || type == 6 || (type == 7 && Has(buildings, 6));
}

// Looser than CanBuildCheck: it ignores prerequisites such as 4 needing 3, and it never offers
// type 3.
bool BuildingAvailable(int type, uint32_t buildings, int planetType)
{
    if (type < 0 || type > EntertainmentBuilding || type == 3)
        return false;
    if (IsPlanetBuilding(type) && type != PlanetSpecialBuilding(planetType))
        return false;
    return !Has(buildings, type);
}

// Leaves at most one planet building, the planet's own, at the place of the first one found. For
// planet type 0 the list 1, 12, 14, 2 becomes 1, 10, 2. A list without any planet building gains
// none, and an unknown planet type puts NoPlanetBuilding in that place.
void NormalizePlanetBuildings(std::vector<int>& types, int planetType, bool onlyIfMissing)
{
    const int own = PlanetSpecialBuilding(planetType);
    // With this flag a list that already holds the planet's own building stays untouched, even if
    // it holds others too.
    if (onlyIfMissing && std::find(types.begin(), types.end(), own) != types.end())
        return;
    bool replaced = false;
    std::vector<int> result;
    result.reserve(types.size());
    for (int type : types) {
        if (!IsPlanetBuilding(type)) {
            result.push_back(type);
        } else if (!replaced) {
            result.push_back(own);
            replaced = true;
        }
    }
    types = std::move(result);
}

const std::array<int, 20>& DefaultBuildingOrder()
{
    return kDefaultOrder;
}

float MoraleBuildFactor(bool boosted, int level, int government, float morale)
{
    // The bonuses multiply: level 2, boosted, under government 1 gives 1.4 * 1.5 * 1.5 = 3.15, and
    // morale level 9 cuts that to 0.315.
    float factor = 0.2f * static_cast<float>(level) + 1.0f;
    if (boosted)
        factor *= 1.5f;
    if (government == 1)
        factor *= 1.5f;
    if (MoraleLevel(morale) == 9)
        factor *= 0.1f;
    return factor;
}

void BuildEta(const BuildEtaInputs& inputs, int& days, int& hours, int& minutes)
{
    days = hours = minutes = -1;
    // Written as a negation so that a NaN rate also leaves the outputs at -1.
    if (!(inputs.rate >= 1.0f) || inputs.type == EntertainmentBuilding)
        return;
    // The floor keeps the remainder positive when more work is done than needed; the estimate then
    // comes out as 0 days, 0 hours, 0 minutes and not as -1.
    const float remaining = std::max(1e-9f, BuildingBuildTime(inputs.type) - inputs.workDone);
    const float seconds
        = remaining / (MoraleBuildFactor(inputs.boosted, inputs.level, inputs.government, inputs.morale) * inputs.rate);
    // A level from the server can make the factor zero or negative; no estimate then.
    if (!(seconds >= 0.0f && seconds < 2147483647.0f))
        return;
    const int total = static_cast<int>(seconds);
    // 100,000 seconds split into 1 day, 3 hours and 46 minutes; the odd seconds are dropped.
    days = total / 86400;
    hours = total % 86400 / 3600;
    minutes = total % 3600 / 60;
}

// Codes without a case take 40 days. Code 0 needs no work at all, so a caller that divides by the
// result must deal with it first.
float WeaponFactoryBuildTime(int code)
{
    float days;
    switch (code) {
    case 0: days = 0; break;
    case 1: days = 4; break;
    case 2: days = 2; break;
    case 3: days = 1.5f; break;
    case 4: days = 3; break;
    case 7: days = 2.5f; break;
    case 8: days = 5; break;
    case 9: days = 0.002f; break;
    default: days = 40; break;
    }
    return days * ColonyWorkPerDay;
}

float WeaponFactoryRate(int code, bool doubled, int government, int moraleLevel, int missileDiscoveryLevel,
                        int cannonDiscoveryLevel)
{
    float rate = doubled ? 2.0f : 1.0f;
    if (government == 1)
        rate *= 1.5f;
    if (moraleLevel == 9)
        rate *= 0.1f;
    // An item gets at most one discovery bonus, and the missile test goes first. Level 2
    // multiplies the rate by 1.7.
    if (IsMissileItem(code)) {
        if (missileDiscoveryLevel > 0)
            rate *= 0.35f * static_cast<float>(missileDiscoveryLevel) + 1.0f;
    } else if (IsDefenseCannonItem(code) && cannonDiscoveryLevel > 0) {
        rate *= 0.35f * static_cast<float>(cannonDiscoveryLevel) + 1.0f;
    }
    return rate;
}

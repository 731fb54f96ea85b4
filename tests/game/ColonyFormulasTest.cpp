/*
 * Pins the colony rules to exact numbers: bit masks, build times and costs, prerequisites,
 * estimates, production, growth and factor tables. The functions take their input as plain
 * arguments, and no test prepares state for another, so they can run in any order. Building types
 * are the integers 0 to 19 and double as bit positions in a 32-bit mask of finished buildings,
 * which ties the cost, availability and planet tests together. Values just inside and just outside
 * a range often sit side by side, because a changed comparison or fallback shows there first.
 */
#include "game/colony/ColonyBuildings.h"
#include "game/colony/ColonyEconomy.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// One day of work in build units. At rate 100 without bonuses, 8640000 / 100 = 86400 seconds, so
// in the estimate tests leftover units divided by 100 are seconds.
constexpr float kDay = 8640000.0f;

TEST(ColonyFormulasTest, BitSet)
{
    uint32_t mask = 0;
    SetBit(mask, 0);
    SetBit(mask, 31);
    // Positions 32 and -1 have to be filtered out before shifting, since shifting a 32-bit value
    // by them is undefined. On hardware that wraps the shift they would alias bits 0 and 31, both
    // set here, and the TestBit checks below would wrongly be true.
    SetBit(mask, 32);
    SetBit(mask, -1);
    EXPECT_EQ(mask, 0x80000001u);
    EXPECT_TRUE(TestBit(mask, 31));
    EXPECT_FALSE(TestBit(mask, 32));
    EXPECT_FALSE(TestBit(mask, -1));
    ClearBit(mask, 31);
    ClearBit(mask, 40);
    EXPECT_EQ(mask, 1u);
}

TEST(ColonyFormulasTest, BuildTimesAndCosts)
{
    // Indexed by building type. Exact comparison works because kDay is 512 * 16875, so these
    // products fit a float without rounding.
    const std::vector<float> days = {3, 5, 8, 1, 8, 14, 2.5f, 8, 16, 20, 12, 14, 12, 14, 12, 14, 8, 10, 16, 99};
    for (int type = 0; type < 20; ++type)
        EXPECT_EQ(BuildingBuildTime(type), days[static_cast<size_t>(type)] * kDay) << type;
    EXPECT_EQ(BuildingBuildTime(20), 40 * kDay);
    EXPECT_EQ(BuildingBuildTime(-1), 40 * kDay);
    EXPECT_EQ(BuildingBuildTime(6), 21600000.0f);

    // The parentheses around the ColonyGoods values are needed: braces do not group macro
    // arguments, so the inner commas would split them.
    EXPECT_EQ(BuildingCosts(1), (ColonyGoods {200, 0, 0, 0, 200, 50, 100, 0}));
    EXPECT_EQ(BuildingCosts(5), (ColonyGoods {300, 500, 500, 500, 200, 200, 400, 200}));
    EXPECT_EQ(BuildingCosts(9), (ColonyGoods {500, 0, 0, 0, 100, 200, 200, 300}));
    // Planet buildings add 100 of every goods.
    EXPECT_EQ(BuildingCosts(10), (ColonyGoods {100, 100, 200, 600, 100, 100, 100, 200}));
    EXPECT_EQ(BuildingCosts(18), (ColonyGoods {300, 100, 100, 100, 300, 100, 600, 100}));
    for (int type : {0, 3, 6, 19, 20, -1})
        EXPECT_EQ(BuildingCosts(type), ColonyGoods {}) << type;
}

TEST(ColonyFormulasTest, RushCostAtAndNextToItsBoundaries)
{
    // The price is 1000 per full 50000 units left, plus 1000: 25920000 / 50000 = 518.4, so 518 + 1
    // gives 519000.
    EXPECT_EQ(BuildingRushCost(0, 3 * kDay, 0), 519000);
    EXPECT_EQ(BuildingRushCost(0, 1000, 0), 1000);
    // Less than 50 units left is free; from exactly 50 the base 1000 applies. Work done beyond the
    // total, as with 10 needed and 100 done, costs 0 and never turns negative.
    EXPECT_EQ(BuildingRushCost(0, 50, 0), 1000);
    EXPECT_EQ(BuildingRushCost(0, 49.99f, 0), 0);
    EXPECT_EQ(BuildingRushCost(0, 49, 0), 0);
    EXPECT_EQ(BuildingRushCost(0, 0, 0), 0);
    EXPECT_EQ(BuildingRushCost(0, 10, 100), 0);
    EXPECT_EQ(BuildingRushCost(0, 49999, 0), 1000);
    EXPECT_EQ(BuildingRushCost(0, 50000, 0), 2000);
    EXPECT_EQ(BuildingRushCost(18, 1000000, 500000), 11000);
    EXPECT_EQ(BuildingRushCost(19, 3 * kDay, 0), 0);
    EXPECT_EQ(BuildingRushCost(-1, 3 * kDay, 0), 0);
    // Converting a float outside the int range is undefined, so a huge amount must be clamped
    // first. NaN fails ordered comparisons and has to end up as 0 too.
    EXPECT_EQ(BuildingRushCost(5, 1e30f, 0), INT_MAX);
    EXPECT_EQ(BuildingRushCost(5, std::nanf(""), 0), 0);
}

TEST(ColonyFormulasTest, WhatCanBeBuilt)
{
    EXPECT_TRUE(CanBuildCheck(10, 1u << 0, 0, false));
    EXPECT_FALSE(CanBuildCheck(10, 1u << 0, 1, false));
    for (int planetType = -1; planetType <= 10; ++planetType)
        EXPECT_FALSE(CanBuildCheck(8, 0, planetType, false));
    const uint32_t refinery = 1u << 0;
    // Without a refinery: the refinery, the radio and (after the radio) the broadcast receiver.
    EXPECT_TRUE(CanBuildCheck(0, 0, 0, false));
    EXPECT_TRUE(CanBuildCheck(6, 0, 0, false));
    EXPECT_FALSE(CanBuildCheck(7, 0, 0, false));
    EXPECT_TRUE(CanBuildCheck(7, 1u << 6, 0, false));
    EXPECT_TRUE(CanBuildCheck(19, 0, 0, false));
    EXPECT_FALSE(CanBuildCheck(20, refinery, 0, true));
    // Built already: only with the allow-built flag.
    EXPECT_FALSE(CanBuildCheck(0, refinery, 0, false));
    EXPECT_TRUE(CanBuildCheck(0, refinery, 0, true));
    EXPECT_FALSE(CanBuildCheck(19, 1u << 19, 0, false));
    // With a refinery: the upgrade chains.
    EXPECT_FALSE(CanBuildCheck(2, refinery, 0, false));
    // Shift binds tighter than |, so this is refinery | (1u << 1). A step needs its direct
    // predecessor: 1 opens 2, 3 opens 4 and 4 opens 5, while 3 alone does not open 5.
    EXPECT_TRUE(CanBuildCheck(2, refinery | 1u << 1, 0, false));
    EXPECT_FALSE(CanBuildCheck(4, refinery, 0, false));
    EXPECT_TRUE(CanBuildCheck(4, refinery | 1u << 3, 0, false));
    EXPECT_FALSE(CanBuildCheck(5, refinery | 1u << 3, 0, false));
    EXPECT_TRUE(CanBuildCheck(5, refinery | 1u << 4, 0, false));
    EXPECT_TRUE(CanBuildCheck(8, refinery, 0, false));
    // The last two planet types are crossed: 8 owns building 17 and 7 owns building 18.
    EXPECT_TRUE(CanBuildCheck(17, refinery, 8, false));
    EXPECT_TRUE(CanBuildCheck(18, refinery, 7, false));
    EXPECT_FALSE(CanBuildCheck(17, refinery, 9, false));

    EXPECT_FALSE(BuildingAvailable(3, 0, 0));
    EXPECT_FALSE(BuildingAvailable(20, 0, 0));
    EXPECT_TRUE(BuildingAvailable(0, 0, 0));
    EXPECT_FALSE(BuildingAvailable(0, refinery, 0));
    // BuildingAvailable does not ask for the refinery, so type 11 passes with an empty mask; the
    // planet type and the already-built bit still count.
    EXPECT_TRUE(BuildingAvailable(11, 0, 1));
    EXPECT_FALSE(BuildingAvailable(11, 0, 0));
    EXPECT_TRUE(BuildingAvailable(19, 0, 0));
}

TEST(ColonyFormulasTest, UnknownTypesAreNotBuildable)
{
    // A full mask meets every prerequisite, so a refusal must come from the type or its built bit.
    // Type 20 with planet type -1 is the sharp case: PlanetSpecialBuilding also answers 20 for an
    // unknown planet, so a bare equality test would accept it.
    const uint32_t everything = 0xFFFFFFFFu;
    for (int type : {INT_MIN, -20, -2, -1, 20, 21, 31, 32, INT_MAX}) {
        for (uint32_t buildings : {0u, 1u << 0, everything}) {
            for (int planetType : {-1, 0, 8}) {
                EXPECT_FALSE(CanBuildCheck(type, buildings, planetType, true)) << type << " " << buildings;
                EXPECT_FALSE(CanBuildCheck(type, buildings, planetType, false)) << type << " " << buildings;
                EXPECT_FALSE(BuildingAvailable(type, buildings, planetType)) << type << " " << buildings;
            }
        }
    }
}

TEST(ColonyFormulasTest, PlanetBuildings)
{
    const std::vector<int> own = {10, 11, 12, 13, 14, 15, 16, 18, 17};
    for (int planetType = 0; planetType < 9; ++planetType)
        EXPECT_EQ(PlanetSpecialBuilding(planetType), own[static_cast<size_t>(planetType)]);
    EXPECT_EQ(PlanetSpecialBuilding(9), 20);
    EXPECT_EQ(PlanetSpecialBuilding(-1), 20);
    for (int type = -1; type <= 20; ++type)
        EXPECT_EQ(IsPlanetBuilding(type), type >= 10 && type <= 18) << type;

    // The first planet building becomes the planet's own (11 turns into 10 on planet type 0),
    // later ones are dropped, and the rest keep their order.
    std::vector<int> list = {3, 11, 0, 12};
    NormalizePlanetBuildings(list, 0, false);
    EXPECT_EQ(list, (std::vector<int> {3, 10, 0}));
    list = {3, 10, 0, 12};
    // With the flag set the extra 12 survives; the following call without it removes it.
    NormalizePlanetBuildings(list, 0, true);
    EXPECT_EQ(list, (std::vector<int> {3, 10, 0, 12}));
    NormalizePlanetBuildings(list, 0, false);
    EXPECT_EQ(list, (std::vector<int> {3, 10, 0}));
    list = {3, 0};
    NormalizePlanetBuildings(list, 2, false);
    EXPECT_EQ(list, (std::vector<int> {3, 0}));

    const std::array<int, 20> order = DefaultBuildingOrder();
    // Prerequisites stand before what they unlock: 3, 4, 5, then 1 before 2 and 6 before 7. A new
    // order must keep that and hold each of the 20 types once.
    EXPECT_EQ(order, (std::array<int, 20> {3, 0, 4, 9, 6, 1, 5, 8, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 7, 19}));
}

TEST(ColonyFormulasTest, BuildEstimate)
{
    EXPECT_FLOAT_EQ(MoraleBuildFactor(false, 0, 0, 0), 1.0f);
    // Level 2 gives 1 + 2 * 0.2 = 1.4; the other two bonuses multiply by 1.5 apiece.
    EXPECT_FLOAT_EQ(MoraleBuildFactor(true, 2, 1, 0), 1.4f * 1.5f * 1.5f);
    // The morale penalty starts strictly below -300 and drops the speed to a tenth at once.
    EXPECT_FLOAT_EQ(MoraleBuildFactor(false, 0, 0, -300.5f), 0.1f);
    EXPECT_FLOAT_EQ(MoraleBuildFactor(false, 0, 0, -300.0f), 1.0f);

    int days, hours, minutes;
    BuildEta({ .rate = 100, .type = 3 }, days, hours, minutes);
    EXPECT_EQ(days, 1);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 0);
    BuildEta({ .rate = 100, .type = 3, .workDone = kDay - 6000 }, days, hours, minutes);
    EXPECT_EQ(days, 0);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 1);
    BuildEta({ .rate = 100, .type = 6 }, days, hours, minutes);  // 2.5 days
    EXPECT_EQ(days, 2);
    EXPECT_EQ(hours, 12);
    EXPECT_EQ(minutes, 0);
    // 359999 / 100 = 3599.99 seconds. Parts are cut, not rounded, so this stays at 59 minutes.
    BuildEta({ .rate = 100, .type = 3, .workDone = kDay - 359999 }, days, hours, minutes);  // just under an hour
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 59);
    BuildEta({ .rate = 100, .type = 3, .workDone = 2 * kDay }, days, hours, minutes);  // done: the least work left
    EXPECT_EQ(days, 0);
    EXPECT_EQ(minutes, 0);
    BuildEta({ .rate = 0.99f, .type = 3 }, days, hours, minutes);
    EXPECT_EQ(days, -1);
    EXPECT_EQ(hours, -1);
    EXPECT_EQ(minutes, -1);
    BuildEta({ .rate = 100, .type = 19 }, days, hours, minutes);
    EXPECT_EQ(days, -1);
    // A level that cancels the factor gives no estimate rather than a wild number.
    BuildEta({ .rate = 100, .type = 3, .level = -5 }, days, hours, minutes);
    EXPECT_EQ(days, -1);
    // 345600000 / 0.1 = 3.456e9 seconds, more than a 32-bit int can hold.
    BuildEta({ .rate = 1, .type = 19 + 1, .morale = -1000 }, days, hours, minutes);  // 40 days of work at a tenth of the speed
    EXPECT_EQ(days, -1);
}

TEST(ColonyFormulasTest, WeaponsFactory)
{
    const std::vector<std::pair<int, float>> days = {{0, 0}, {1, 4}, {2, 2}, {3, 1.5f}, {4, 3}, {7, 2.5f}, {8, 5},
                                                     {9, 0.002f}, {5, 40}, {22, 40}, {-1, 40}};
    for (const auto& [code, value] : days)
        EXPECT_FLOAT_EQ(WeaponFactoryBuildTime(code), value * kDay) << code;

    // 1.5 * (1 + 2 * 0.35) = 2.55. Codes 1 and 22 take their level from the fifth argument, 7 and
    // 8 from the sixth, and 3 from neither; nonzero values in the other slot prove it is ignored.
    EXPECT_FLOAT_EQ(WeaponFactoryRate(1, false, 1, 5, 2, 0), 2.55f);
    EXPECT_FLOAT_EQ(WeaponFactoryRate(1, true, 0, 0, 0, 3), 2.0f);
    EXPECT_FLOAT_EQ(WeaponFactoryRate(22, false, 0, 0, 1, 0), 1.35f);
    EXPECT_FLOAT_EQ(WeaponFactoryRate(7, false, 0, 9, 4, 2), 0.1f * 1.7f);
    EXPECT_FLOAT_EQ(WeaponFactoryRate(8, true, 1, 0, 0, 1), 2.0f * 1.5f * 1.35f);
    EXPECT_FLOAT_EQ(WeaponFactoryRate(3, false, 0, 0, 5, 5), 1.0f);
}

TEST(ColonyFormulasTest, PopulationInterestAndIncome)
{
    EXPECT_EQ(ColonyPopulationCap(1, 7), 1000);
    EXPECT_EQ(ColonyPopulationCap(2, 7), 5000);
    // Class 3 hands the second argument back unchanged, even -1, while classes 0 and 4 give 0.
    EXPECT_EQ(ColonyPopulationCap(3, -1), -1);
    EXPECT_EQ(ColonyPopulationCap(3, 20000), 20000);
    EXPECT_EQ(ColonyPopulationCap(0, 7), 0);
    EXPECT_EQ(ColonyPopulationCap(4, 7), 0);

    EXPECT_FLOAT_EQ(InterestFactor(true, false, 10, 2, 200000, false), 0.99f);
    EXPECT_FLOAT_EQ(InterestFactor(true, true, 10, 2, 200000, false), 0.99f);
    EXPECT_FLOAT_EQ(InterestFactor(true, true, 10, 2, 100000, false), 1.0f);
    EXPECT_FLOAT_EQ(InterestFactor(false, false, 10, 2, 200000, false), 1.007f);
    // The last flag raises the gain, not the whole factor: 0.007 * 1.25 = 0.00875.
    EXPECT_FLOAT_EQ(InterestFactor(false, false, 10, 2, 200000, true), 1.00875f);
    EXPECT_FLOAT_EQ(InterestFactor(false, false, -50, 0, 0, false), 1.0f);

    EXPECT_FLOAT_EQ(ColonyIncome(1000, 10, 60, false), 150.0f);
    EXPECT_FLOAT_EQ(ColonyIncome(1000, 10, 60, true), 37.5f);
}

TEST(ColonyFormulasTest, Production)
{
    EXPECT_EQ(PlanetYield(0, 3), 35);
    EXPECT_EQ(PlanetYield(4, 0), 56);
    EXPECT_EQ(PlanetYield(8, 7), 16);
    EXPECT_EQ(PlanetYield(9, 1), 100);
    EXPECT_EQ(PlanetYield(10, 0), 70);
    EXPECT_EQ(PlanetYield(11, 0), 0);
    EXPECT_EQ(PlanetYield(0, 8), 0);
    EXPECT_EQ(PlanetYield(-1, 0), 0);

    // Goods come first and planet type second, the reverse of PlanetYield: 56 is PlanetYield(4,
    // 0), and 100 at a 50 percent share leaves 50.
    EXPECT_NEAR(ProductionRate(0, 4, 100, 50, 0, false, false), 56 * 0.0000017 * 50, 1e-7);
    EXPECT_NEAR(ProductionRate(0, 4, 100, 50, 2, false, true), 56 * 0.0000017 * 1.7 * 1.5 * 50, 1e-7);
    EXPECT_NEAR(ProductionRate(7, 7, 100, 100, 0, true, false), 25 * 0.0000017 * 1.5 * 100, 1e-7);
    EXPECT_NEAR(ProductionRate(6, 7, 100, 100, 0, true, false), 5 * 0.0000017 * 100, 1e-7);

    const std::vector<int> discoveries = {10, 13, 4, 1, 9, 7, 6, 14};
    for (int goods = 0; goods < 8; ++goods)
        EXPECT_EQ(ResourceDiscovery(goods), discoveries[static_cast<size_t>(goods)]);
    EXPECT_EQ(ResourceDiscovery(8), 10);
    EXPECT_EQ(ResourceDiscovery(-1), 10);

    EXPECT_FLOAT_EQ(HarvestSpeed(0), 1.0f);
    // The points fit 1 - sqrt(n) / 200: the root of 2500 is 50, so 0.75. From 10000 on the speed
    // stays at 0.5.
    EXPECT_FLOAT_EQ(HarvestSpeed(2500), 0.75f);
    EXPECT_FLOAT_EQ(HarvestSpeed(10000), 0.5f);
    EXPECT_FLOAT_EQ(HarvestSpeed(50000), 0.5f);
}

TEST(ColonyFormulasTest, SettingFactors)
{
    const std::vector<float> strength = {0.01f, 0.1f, 0.2f, 0.5f, 0.75f, 1, 1.5f, 2, 4, 8, 20, 1};
    for (int value = 0; value <= 11; ++value)
        EXPECT_FLOAT_EQ(StrengthSettingFactor(value), strength[static_cast<size_t>(value)]) << value;
    EXPECT_FLOAT_EQ(StrengthSettingFactor(-1), 1.0f);
    const std::vector<float> speed = {1, 0.1f, 0.5f, 1, 1.25f, 1.5f, 2, 3, 4, 5, 10, 1};
    for (int value = 0; value <= 11; ++value)
        EXPECT_FLOAT_EQ(SpeedSettingFactor(value), speed[static_cast<size_t>(value)]) << value;
}

TEST(ColonyFormulasTest, SolarCannonAndThresholds)
{
    EXPECT_EQ(SolarCannonCharge(0), 0.0f);
    EXPECT_EQ(SolarCannonCharge(-3), 0.0f);
    // Successive levels add 1, 2, 3, 5, 10, 30 and 50 thirty-sixths, so level 4 is 6 + 5 = 11.
    EXPECT_FLOAT_EQ(SolarCannonCharge(1), 1.0f / 36);
    EXPECT_FLOAT_EQ(SolarCannonCharge(2), 3.0f / 36);
    EXPECT_FLOAT_EQ(SolarCannonCharge(3), 6.0f / 36);
    EXPECT_FLOAT_EQ(SolarCannonCharge(4), 11.0f / 36);
    EXPECT_FLOAT_EQ(SolarCannonCharge(5), 21.0f / 36);
    EXPECT_FLOAT_EQ(SolarCannonCharge(6), 51.0f / 36);
    EXPECT_FLOAT_EQ(SolarCannonCharge(7), 101.0f / 36);
    EXPECT_TRUE(std::isinf(SolarCannonCharge(INT_MAX)));

    const std::vector<std::pair<int, float>> thresholds = {{-1, 0.05f}, {0, 0.05f}, {1, 0.15f}, {9, 0.15f}, {10, 0.25f},
                                                           {99, 0.25f}, {100, 1.0f}, {INT_MAX, 1.0f}};
    for (const auto& [count, factor] : thresholds)
        EXPECT_EQ(ThresholdFactor(count), factor) << count;
    EXPECT_TRUE(ExceedsRateThreshold(1.01f, 800));
    EXPECT_FALSE(ExceedsRateThreshold(1.0f, 800));
}

TEST(ColonyFormulasTest, Growth)
{
    EXPECT_FLOAT_EQ(GrowthBase(0, 3), 0.981f);
    EXPECT_FLOAT_EQ(GrowthBase(0, 0), 0.996f);
    EXPECT_FLOAT_EQ(GrowthBase(4, 1), 0.9851f);
    EXPECT_FLOAT_EQ(GrowthBase(8, 2), 0.987f);
    EXPECT_FLOAT_EQ(GrowthBase(7, 4), 0.9725f);
    EXPECT_FLOAT_EQ(GrowthBase(9, 3), 0.5f);

    EXPECT_FLOAT_EQ(GrowthRate({ .colonyClass = 3 }), 0.981f);
    EXPECT_FLOAT_EQ(GrowthRate({ .colonyClass = 3,
                        .moraleChangeRate = 2,
                        .morale = 1000,
                        .researchDiscoveries = 1,
                        .government = 3,
                        .anaerobesSupplied = true }),
        0.981f + 0.005f + 0.002f + 0.002f + 0.005f + 0.0085f);
    // Both supplies together add 0.0255, three times the 0.0085 of one alone, not twice.
    EXPECT_FLOAT_EQ(GrowthRate({ .colonyClass = 3, .anaerobesSupplied = true, .organicsSupplied = true }), 0.981f + 0.0255f);
    // The root is taken after the bonuses are summed, so twelve such steps multiply back to the
    // full rate.
    EXPECT_FLOAT_EQ(GrowthRate({ .colonyClass = 3, .organicsSupplied = true, .twelfthRoot = true }), std::pow(0.981f + 0.0085f, 1.0f / 12.0f));

    // A positive first argument is capped at 1, while a negative one counts in full.
    EXPECT_FLOAT_EQ(GrowthTerm(10, 2), 2 * 1.0f * 0.000005f);
    EXPECT_FLOAT_EQ(GrowthTerm(-10, 2), 2 * -10.0f * 0.000005f);
    EXPECT_TRUE(IsLargeHolding(20001, 1000000, 0, true));
    EXPECT_TRUE(IsLargeHolding(20001, 0, 1000000, true));
    EXPECT_FALSE(IsLargeHolding(20000, 1000000, 0, true));
    // The two amounts are tested separately: 999999 twice does not reach the million.
    EXPECT_FALSE(IsLargeHolding(20001, 999999, 999999, true));
    EXPECT_FALSE(IsLargeHolding(20001, 1000000, 0, false));
}

}  // namespace

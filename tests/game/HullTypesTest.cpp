/*
 * Checks the ship records that GShipType::FillHull builds from a hull number, along with the
 * separate price weight per hull. A table of small class numbers serves as the expected data, and
 * the tests turn those classes into speeds, energy and shields with their own formulas before
 * comparing them with the getters. A second test uses finished numbers, so it doesn't depend on
 * these formulas. The rest covers unknown hull numbers, which must leave a record untouched.
 */
#include "game/tables/HullTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HullRow {
    const char* name;
    const char* maker;
    // Speed, turn, acceleration, energy, fuel and shield are class numbers and not final values;
    // cargo, price, bays and special are compared as they stand. The rows are filled by position,
    // so swapping two of these ints would still compile.
    int speed, turn, acceleration, energy, fuel, cargo, shield, price, bays, special;
    // In the rows below the distance is above zero exactly where effectB is set.
    float effectDistance;
    bool effectA, effectB;
};

// The row position is the hull number, so the order must not change. The special weapon numbers
// use 0 to 15 once each but don't always equal the hull number: hull 14 has 15 and hull 15 has 14.
const std::vector<HullRow> kHulls = {
    {"Escape Pod", "Initech", 8, 6, 7, 3, 6, 1, 1, 92000, 2, 0, 16.0f, false, true},
    {"Merchant Cruiser", "Hondo Motors", 4, 6, 5, 4, 6, 45, 4, 28000, 8, 2, 29.0f, false, true},
    {"Merchant Freighter", "Yotodo Warp Drives", 6, 7, 6, 7, 7, 100, 7, 74000, 8, 3, 41.0f, true, true},
    {"Corporate Flagship", "Blacksburg Technologies", 8, 4, 3, 8, 7, 200, 9, 900000, 16, 6, 39.0f, false, true},
    {"Imperial Starcruiser", "General Warp Drives", 9, 6, 7, 9, 6, 150, 9, 1930000, 8, 4, 22.0f, false, true},
    {"Battleship", "Tartakov Industries", 8, 7, 7, 8, 5, 50, 8, 260000, 8, 5, 0.0f, true, false},
    {"Tyrolean Falcon", "Maravelli Bros.", 7, 6, 6, 8, 6, 55, 6, 21000, 8, 10, 0.0f, true, false},
    {"The Avenger", "GloboChem", 8, 7, 7, 8, 6, 50, 6, 280000, 8, 7, 14.0f, false, true},
    {"The Vulture", "Microshaft Corporation", 4, 4, 4, 7, 5, 30, 4, 112000, 8, 8, 0.0f, true, false},
    {"The Dreamsower", "Green Mountain Propulsion", 4, 3, 2, 3, 4, 250, 3, 275000, 8, 9, 12.0f, false, true},
    {"The Garbage Barge", "BGF Unlimited", 5, 6, 7, 4, 4, 100, 4, 49000, 24, 1, 26.0f, false, true},
    {"The Galaxy Whale", "American Biolabs", 8, 6, 4, 6, 6, 160, 6, 525000, 8, 11, 14.0f, false, true},
    {"Scout Marauder", "Saimatsu Corp.", 8, 6, 6, 5, 8, 50, 5, 45000, 8, 12, 0.0f, true, false},
    {"The Antarean SpeedStar", "Mariposa Design", 8, 4, 4, 4, 9, 100, 7, 780000, 8, 13, 0.0f, true, false},
    {"Intergalactic Relic", "The Intergalactics", 8, 9, 8, 9, 7, 160, 9, 100000, 16, 15, 0.0f, true, false},
    {"Sethdar Cruiser", "Syth Enterprises", 8, 9, 8, 9, 6, 110, 9, 1180000, 8, 14, 36.0f, false, true},
};

// The steps between shield classes are uneven, so this is a table and not a formula. Classes 0 and
// 1 both give 1000. The index is not checked, so the class must be from 0 to 9.
int ShieldsOfClass(int shieldClass)
{
    const std::vector<int> table = {1000, 1000, 6000, 6500, 7000, 7500, 8000, 12000, 14000, 16000};
    return table[static_cast<size_t>(shieldClass)];
}

TEST(HullTypesTest, AllSixteenHulls)
{
    for (int hull = 0; hull < 16; ++hull) {
        const HullRow& row = kHulls[static_cast<size_t>(hull)];
        // A new record for each hull keeps values of the previous one from hiding a field that
        // FillHull failed to set.
        GShipType type;
        type.FillHull(hull);
        EXPECT_EQ(type.GetHullNumber(), hull);
        EXPECT_EQ(type.GetName(), row.name);
        EXPECT_EQ(type.GetMaker(), row.maker);
        EXPECT_EQ(type.GetPrice(), row.price) << hull;
        EXPECT_EQ(type.CargoCapacity(), row.cargo) << hull;
        EXPECT_EQ(type.HardwareBays(), row.bays) << hull;
        EXPECT_EQ(type.SpecialWeapon(), row.special) << hull;
        EXPECT_EQ(type.GetShieldClass(), row.shield) << hull;
        EXPECT_EQ(type.ShieldCapacity(), ShieldsOfClass(row.shield)) << hull;
        // Each of these values is a base plus a fixed step per class. The results are whole
        // numbers small enough for a float to hold exactly, so plain equality works.
        EXPECT_EQ(type.BaseTopSpeed(), 400.0f + 20.0f * row.speed) << hull;
        EXPECT_EQ(type.BaseTurnSpeed(), 25.0f + 4.0f * row.turn) << hull;
        EXPECT_EQ(type.BaseAcceleration(), 140.0f + 12.0f * row.acceleration) << hull;
        EXPECT_EQ(type.BaseEnergy(), 94.0f + 5.0f * row.energy) << hull;
        // Fuel runs the other way: a higher class gives a lower factor, from 11 at class 4 down to
        // 6 at class 9.
        EXPECT_EQ(type.BaseFuelFactor(), 15.0f - row.fuel) << hull;
        EXPECT_EQ(type.GetEffectDistance(), row.effectDistance) << hull;
        EXPECT_EQ(type.GetEffectA(), row.effectA) << hull;
        EXPECT_EQ(type.GetEffectB(), row.effectB) << hull;
        EXPECT_FALSE(type.GetDescription().empty());
    }
}

TEST(HullTypesTest, KnownExamples)
{
    GShipType flagship;
    flagship.FillHull(3);
    // Hull 3 has speed class 8, so 400 + 20 * 8 = 560. Its turn class 4 gives 25 + 16 = 41, and
    // its fuel class 7 gives 15 - 7 = 8.
    EXPECT_EQ(flagship.BaseTopSpeed(), 560.0f);
    EXPECT_EQ(flagship.BaseTurnSpeed(), 41.0f);
    EXPECT_EQ(flagship.BaseAcceleration(), 176.0f);
    EXPECT_EQ(flagship.BaseEnergy(), 134.0f);
    EXPECT_EQ(flagship.BaseFuelFactor(), 8.0f);
    EXPECT_EQ(flagship.CargoCapacity(), 200);
    EXPECT_EQ(flagship.ShieldCapacity(), 16000);
    EXPECT_EQ(flagship.HardwareBays(), 16);
    // The description is compared in full, including spaces where the literals join, so any
    // rewording has to be repeated here.
    EXPECT_EQ(flagship.GetDescription(),
              "Available only to CEOs of corporations, this is a powerful ship indeed. Equipped with a quad fission engine, "
              "this baby cranks out energy and horsepower. It has good cargo capacity and 16 hardware bays. The tractor beam "
              "can hold down enemy ships.");

    GShipType pod;
    pod.FillHull(0);
    EXPECT_EQ(pod.ShieldCapacity(), 1000);
    EXPECT_EQ(pod.HardwareBays(), 2);

    GShipType relic;
    relic.FillHull(14);
    EXPECT_EQ(relic.GetDescription(), "Reports are sketchy and this ship's very existence may be only a rumor.");
    GShipType orb;
    orb.FillHull(15);
    EXPECT_EQ(orb.GetDescription(),
              "This state-of-the-art new ship is hard to find. Don't let its bulky appearance fool you, this puppy handles "
              "well and features the deadly EMP blast which can knock out the thusters of enemy ships, rendering them "
              "defenseless, drifting ducks.");
}

TEST(HullTypesTest, UnknownHullLeavesTheRecordAsMade)
{
    // The first number past the table, a negative one and a distant one must all be ignored
    // without an error.
    for (int hull : {16, -1, 1000}) {
        GShipType type;
        type.FillHull(hull);
        EXPECT_EQ(type.GetName(), "");
        EXPECT_EQ(type.GetDescription(), "");
        // These are the values of a record before any hull is filled in. Effect A starts switched
        // on, and the shield capacity is already 1000 and not zero, as class 0 gives in the table
        // above.
        EXPECT_TRUE(type.GetEffectA());
        EXPECT_FALSE(type.GetEffectB());
        EXPECT_EQ(type.GetEffectDistance(), 0.0f);
        EXPECT_EQ(type.GetPrice(), 0);
        EXPECT_EQ(type.ShieldCapacity(), 1000);
    }
    // A filled record keeps its hull when asked for an unknown one.
    GShipType type;
    type.FillHull(7);
    // FillHull reports nothing here, so a caller that needs to know whether the number was valid
    // has to check it some other way, such as by the name of a new record.
    type.FillHull(16);
    EXPECT_EQ(type.GetName(), "The Avenger");
}

TEST(HullTypesTest, PriceWeights)
{
    // Indexed by hull number. The weights don't follow the prices: hull 4 costs the most and has
    // the highest weight, but hull 14, at 100000, comes second with 3875.
    const std::vector<float> weights = {62.5f, 1250, 1625, 3375, 4000, 3000, 1125, 1375, 2750, 3750, 3250, 3375, 1062.5f,
                                        2000, 3875, 3500};
    for (int hull = 0; hull < 16; ++hull)
        EXPECT_EQ(HullPriceWeight(hull), weights[static_cast<size_t>(hull)]) << hull;
    // An unknown hull gets a middling weight and not zero, so the result alone doesn't reveal a
    // bad number.
    EXPECT_EQ(HullPriceWeight(16), 1875.0f);
    EXPECT_EQ(HullPriceWeight(-1), 1875.0f);
}

}  // namespace

/*
 * Pins the numbers that the weapon tables, the module bonuses and the flight formulas answer. The
 * weapon table is asked by item code, by gun number, by shot kind and by special number, each with
 * its own fallback for numbers it does not know. The bonuses and formulas are free functions,
 * checked for their normal results and for their behaviour at the limits. A change to a tuned
 * value has to be made here as well.
 */
#include "game/tables/ModuleBonuses.h"
#include "game/tables/WeaponTuning.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

struct ItemCase {
    int code;
    float energy;
    float interval;
    float lifetime;
};

TEST(WeaponTuningTest, ByItemCode)
{
    const WeaponTuningTable table;
    // The codes from 9 onward in this list have no entry and answer energy 0 with 5 for both
    // times. INT_MIN is included because subtracting an offset from it would overflow a signed
    // int.
    const std::vector<ItemCase> cases = {
        {11, 40, 0.2f, 2.5f},     {12, 70, 0.2f, 2.8f},     {13, 300, 0.4f, 5},         {14, 240, 0.0001f, 10000},
        {16, 300, 0.0001f, 10000}, {113, 200, 0.35f, 4},    {79, 350, 0.25f, 2.5f},     {84, 140, 0.0001f, 10000},
        {85, 80, 0.0001f, 10000}, {93, 260, 0.25f, 3.6f},   {201, 100, 5, 5},           {203, 100, 5, 5},
        {100, 100, 5, 5},         {9, 0, 5, 5},             {0, 0, 5, 5},               {204, 0, 5, 5},
        {-1, 0, 5, 5},            {INT_MIN, 0, 5, 5},
    };
    for (const ItemCase& test : cases) {
        EXPECT_FLOAT_EQ(table.EnergyCost(test.code), test.energy) << test.code;
        EXPECT_FLOAT_EQ(table.FireInterval(test.code), test.interval) << test.code;
        EXPECT_FLOAT_EQ(table.ShotLifetime(test.code), test.lifetime) << test.code;
    }
}

TEST(WeaponTuningTest, GunsSpecialsAndShots)
{
    const WeaponTuningTable table;
    // The position in each list is the gun number. Guns 3 to 5 have speed 0 but still deal damage.
    const std::vector<float> gunSpeed = {400, 500, 250, 0, 0, 0};
    const std::vector<float> gunDamage = {30, 100, 420, 240, 180, 400};
    const std::vector<float> gunRadius = {6, 12, 25, 32, 32, 32};
    const std::vector<int> gunSound = {2, 3, 4, 6, 5, 7};
    for (int gun = 0; gun < 6; ++gun) {
        EXPECT_EQ(table.GunSpeed(gun), gunSpeed[static_cast<size_t>(gun)]);
        EXPECT_EQ(table.ShotDamage(gun), gunDamage[static_cast<size_t>(gun)]);
        EXPECT_EQ(table.GunShotRadius(gun), gunRadius[static_cast<size_t>(gun)]);
        EXPECT_EQ(table.GunFireSound(gun), gunSound[static_cast<size_t>(gun)]);
    }
    // The first number past the guns answers speed 0, radius 32 and sound 0. The special weapons
    // differ here, answering sound -1.
    EXPECT_EQ(table.GunSpeed(6), 0.0f);
    EXPECT_EQ(table.GunShotRadius(6), 32.0f);
    EXPECT_EQ(table.GunShotRadius(-1), 32.0f);
    EXPECT_EQ(table.GunFireSound(6), 0);

    const std::vector<float> shotDamage = {368, 125, 200, 1, 750, 2100, 7000, 50000};
    const std::vector<float> shotLifetime = {9, 3.2f, 2.85f, 3.5f, 9, 9, 9, 9};
    // ShotDamage takes these kinds through the same parameter as the gun numbers. Kind 203 is
    // checked at index 3: damage 1 and lifetime 3.5.
    for (int kind = 200; kind <= 207; ++kind) {
        EXPECT_FLOAT_EQ(table.ShotDamage(kind), shotDamage[static_cast<size_t>(kind - 200)]);
        EXPECT_FLOAT_EQ(table.GunShotLifetime(kind), shotLifetime[static_cast<size_t>(kind - 200)]);
    }
    EXPECT_FLOAT_EQ(table.GunShotLifetime(203), 3.5f);
    // Unknown kinds last 4, while gun 2 gives 5, so the two defaults must not be merged.
    EXPECT_FLOAT_EQ(table.GunShotLifetime(7), 4.0f);
    EXPECT_FLOAT_EQ(table.GunShotLifetime(2), 5.0f);
    EXPECT_FLOAT_EQ(table.GunShotLifetime(208), 4.0f);
    EXPECT_FLOAT_EQ(table.GunShotLifetime(INT_MIN), 4.0f);
    EXPECT_EQ(table.ShotDamage(199), 0.0f);
    EXPECT_EQ(table.ShotDamage(INT_MIN), 0.0f);

    // The speed of special 12 is negative, so a caller cannot treat speed as a plain magnitude.
    const std::vector<float> specialSpeed = {0, 350, 0, 0, 550, 625, 0, 0, 50, 100, 0, 0, -500, 550, 450, 420};
    const std::vector<float> specialDamage = {0, 0, 0, 2, 600, 125, 0, 0, 500, 0, 0, 0, 30, 0, 0, 80};
    const std::vector<float> specialRadius = {32, 18, 32, 32, 26, 12, 32, 32, 20, 3, 32, 32, 3, 30, 15, 6};
    // Specials 2 and 8 have -1 as their own entry, which is also the answer for a number outside
    // the table.
    const std::vector<int> specialSound = {9, 11, -1, 8, 10, 12, 20, 13, -1, 14, 15, 16, 52, 17, 18, 19};
    for (int special = 0; special < 16; ++special) {
        EXPECT_EQ(table.SpecialSpeed(special), specialSpeed[static_cast<size_t>(special)]);
        EXPECT_EQ(table.SpecialDamage(special), specialDamage[static_cast<size_t>(special)]);
        EXPECT_EQ(table.SpecialShotRadius(special), specialRadius[static_cast<size_t>(special)]);
        EXPECT_EQ(table.SpecialFireSound(special), specialSound[static_cast<size_t>(special)]);
    }
    // Numbers outside the table answer defaults instead of reading past it.
    EXPECT_EQ(table.SpecialDamage(16), 0.0f);
    EXPECT_EQ(table.SpecialSpeed(16), 0.0f);
    EXPECT_EQ(table.SpecialShotRadius(-1), 32.0f);
    EXPECT_EQ(table.SpecialFireSound(16), -1);
}

TEST(WeaponTuningTest, ShotRadiusByItemCode)
{
    const WeaponTuningTable table;
    EXPECT_EQ(table.ItemShotRadius(0), 32.0f);
    EXPECT_EQ(table.ItemShotRadius(1), 25.0f);
    EXPECT_EQ(table.ItemShotRadius(2), 20.0f);
    EXPECT_EQ(table.ItemShotRadius(11), 6.0f);
    EXPECT_EQ(table.ItemShotRadius(13), 25.0f);
    EXPECT_EQ(table.ItemShotRadius(79), 18.0f);
    EXPECT_EQ(table.ItemShotRadius(87), 3.0f);
    EXPECT_EQ(table.ItemShotRadius(90), 3.0f);
    EXPECT_EQ(table.ItemShotRadius(91), 30.0f);
    EXPECT_EQ(table.ItemShotRadius(88), 32.0f);
    EXPECT_EQ(table.ItemShotRadius(93), 6.0f);
    // Code 113 has its own energy cost and interval in the first test, yet its radius is the
    // default 32.
    EXPECT_EQ(table.ItemShotRadius(113), 32.0f);
    EXPECT_EQ(table.ItemShotRadius(200), 36.0f);
    EXPECT_EQ(table.ItemShotRadius(201), 15.0f);
    EXPECT_EQ(table.ItemShotRadius(202), 18.0f);
    EXPECT_EQ(table.ItemShotRadius(203), 11.0f);
    EXPECT_EQ(table.ItemShotRadius(204), 32.0f);
    EXPECT_EQ(table.ItemShotRadius(-5), 32.0f);
}

TEST(WeaponTuningTest, PushesAndSpreads)
{
    // Codes 91 and 89 belong to different effects, and each function answers 0 for the other's
    // code.
    EXPECT_EQ(AntiGravityPushDistance(91), 500.0f);
    EXPECT_EQ(AntiGravityPushDistance(89), 0.0f);
    EXPECT_FLOAT_EQ(RepellerStrength(89), 0.035f);
    EXPECT_EQ(RepellerStrength(91), 0.0f);
    EXPECT_EQ(RepellerRadius(89), 950.0f);
    // Unlike the strength, the radius falls back to 1000 and not to 0.
    EXPECT_EQ(RepellerRadius(0), 1000.0f);

    float start = 0, step = 0;
    // Three shots over 36 degrees stand at -18, 0 and 18: the step is the spread divided by one
    // less than the count.
    ShotSpreadSteps(2, 3, start, step);
    EXPECT_NEAR(start, -0.314159f, 1e-5f);
    EXPECT_NEAR(step, 0.314159f, 1e-5f);
    // Kind 7 fills a full circle, so it divides by the count itself: 360 / 4 is 90 degrees.
    // Dividing by 3 would put the last shot on top of the first.
    ShotSpreadSteps(7, 4, start, step);
    EXPECT_EQ(start, 0.0f);
    EXPECT_NEAR(step, 1.570796f, 1e-5f);
    // 0.0174533 is one degree in radians. Two shots 9 degrees apart start at -4.5.
    ShotSpreadSteps(0, 2, start, step);
    EXPECT_NEAR(start, -9 * 0.0174533f / 2, 1e-6f);
    EXPECT_NEAR(step, 9 * 0.0174533f, 1e-6f);
    // Kinds outside the table, 8 and -1, use the same 9 degrees as kind 0.
    ShotSpreadSteps(8, 2, start, step);
    EXPECT_NEAR(step, 9 * 0.0174533f, 1e-6f);
    ShotSpreadSteps(-1, 2, start, step);
    EXPECT_NEAR(step, 9 * 0.0174533f, 1e-6f);
    ShotSpreadSteps(6, 3, start, step);
    EXPECT_NEAR(start, -285 * 0.0174533f / 2, 1e-5f);
    // A single shot (or none) has no step: nothing is divided by zero.
    ShotSpreadSteps(3, 1, start, step);
    // A lone shot is not centred: it keeps the start angle of -30 degrees.
    EXPECT_NEAR(start, -30 * 0.0174533f, 1e-6f);
    EXPECT_EQ(step, 0.0f);
    // Kind 7 divides by the count, so a count of 0 needs its own guard beside the one for a single
    // shot.
    ShotSpreadSteps(7, 0, start, step);
    EXPECT_EQ(step, 0.0f);
}

TEST(ModuleBonusesTest, EveryModuleByGrade)
{
    // The function pointer lets one loop check every bonus that returns a float, and the name only
    // labels a failure. The two bonuses compared with whole numbers are checked after the loop.
    struct Row {
        const char* name;
        float (*bonus)(int);
        float grade0, grade1, grade2;
    };
    const std::vector<Row> rows = {
        {"FlightModuleBonus", FlightModuleBonus, 20, 25, 30},
        {"SteeringModuleBonus", SteeringModuleBonus, 6, 8, 11},
        {"ThrusterBonus", ThrusterBonus, 20, 30, 40},
        {"SolarSailBonus", SolarSailBonus, -0.3f, 0.5f, 1},
        {"ShieldCapacitorBonus", ShieldCapacitorBonus, 1000, 2000, 3000},
        {"EnergyDynamoBonus", EnergyDynamoBonus, 8, 14, 22},
        {"WeaponStabilizerBonus", WeaponStabilizerBonus, 0.25f, 0.5f, 1},
        {"BulletAcceleratorBonus", BulletAcceleratorBonus, 0.12f, 0.2f, 0.25f},
        {"BeamExtenderBonus", BeamExtenderBonus, 0.1f, 0.18f, 0.25f},
        {"NeutronPlatingFactor", NeutronPlatingFactor, 0.05f, 0.075f, 0.125f},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.bonus(0), row.grade0) << row.name;
        EXPECT_EQ(row.bonus(1), row.grade1) << row.name;
        EXPECT_EQ(row.bonus(2), row.grade2) << row.name;
        // A grade outside 0 to 2 counts as grade 0, on both sides of the range.
        EXPECT_EQ(row.bonus(5), row.grade0) << row.name;
        EXPECT_EQ(row.bonus(-1), row.grade0) << row.name;
    }
    EXPECT_EQ(CargoBulkheadBonus(0), 25);
    EXPECT_EQ(CargoBulkheadBonus(1), 50);
    EXPECT_EQ(CargoBulkheadBonus(2), 100);
    EXPECT_EQ(CargoBulkheadBonus(3), 25);
    EXPECT_EQ(HardwareBayBonus(0), 1);
    EXPECT_EQ(HardwareBayBonus(1), 2);
    EXPECT_EQ(HardwareBayBonus(2), 3);
    EXPECT_EQ(HardwareBayBonus(9), 1);
}

TEST(ModuleBonusesTest, FlightFormulas)
{
    EXPECT_FLOAT_EQ(ShipEnergyRate(134, 10, 5, 8), 15 + 65 + 134 + 5 + 8);
    // The rate is held between 10 and 10000, whatever the sum comes to.
    EXPECT_FLOAT_EQ(ShipEnergyRate(-500, 0, 0, 0), 10);
    EXPECT_FLOAT_EQ(ShipEnergyRate(20000, 0, 0, 0), 10000);
    EXPECT_FLOAT_EQ(ShipTurnSpeed(41, 10, 6), 99);
    // The turn speed is held between 1 and 1000, so it never reaches zero.
    EXPECT_FLOAT_EQ(ShipTurnSpeed(-100, 0, 0), 1);
    EXPECT_FLOAT_EQ(ShipTurnSpeed(5000, 0, 0), 1000);
    // 140 is fixed, 37 comes from the second argument, and 176 + 20 = 196 is the part that the
    // flags scale.
    EXPECT_FLOAT_EQ(ShipAcceleration(176, 10, 20, false, false, false), 37 + 140 + 196);
    // The first flag alone multiplies only the 196, giving 245 and a total of 422. Together with
    // the third flag, in the next check, the factor is 2.
    EXPECT_FLOAT_EQ(ShipAcceleration(176, 10, 20, true, false, false), 37 + 140 + 196 * 1.25f);
    EXPECT_FLOAT_EQ(ShipAcceleration(100, 0, 0, true, false, true), 140 + 200);
    EXPECT_FLOAT_EQ(ShipAcceleration(100, 0, 0, false, true, false), 140 + 100 + 100);
    // The third flag cancels the extra 100 that the second one adds in the check before.
    EXPECT_FLOAT_EQ(ShipAcceleration(100, 0, 0, false, true, true), 140 + 100);
    // The parts exceed the upper limit, so the result is cut to 665; the lower limit is 1.
    EXPECT_FLOAT_EQ(ShipAcceleration(400, 10, 40, true, true, true), 665);
    EXPECT_FLOAT_EQ(ShipAcceleration(-1000, 0, 0, false, false, false), 1);
}

}  // namespace

/*
 * Turns module grades into bonus amounts and folds the summed bonuses into clamped ship figures.
 * Each bonus function passes three constants to one shared selector, while the ship formulas take
 * sums that were already built. Nothing here keeps state, so the functions can be called in any
 * order.
 */
#include "game/tables/ModuleBonuses.h"

#include <algorithm>

namespace {

// T is deduced from all three constants, so they must share one type; the int bonuses stay int
// that way.
template <typename T>
T ByGrade(int grade, T grade0, T grade1, T grade2)
{
    return grade == 1 ? grade1 : grade == 2 ? grade2 : grade0;
}

}  // namespace

float FlightModuleBonus(int grade)
{
    return ByGrade(grade, 20.0f, 25.0f, 30.0f);
}

float SteeringModuleBonus(int grade)
{
    return ByGrade(grade, 6.0f, 8.0f, 11.0f);
}

float ThrusterBonus(int grade)
{
    return ByGrade(grade, 20.0f, 30.0f, 40.0f);
}

float SolarSailBonus(int grade)
{
    // Grade 0 is a penalty: it lowers the sum by 0.3.
    return ByGrade(grade, -0.3f, 0.5f, 1.0f);
}

int CargoBulkheadBonus(int grade)
{
    return ByGrade(grade, 25, 50, 100);
}

int HardwareBayBonus(int grade)
{
    return ByGrade(grade, 1, 2, 3);
}

float ShieldCapacitorBonus(int grade)
{
    return ByGrade(grade, 1000.0f, 2000.0f, 3000.0f);
}

float EnergyDynamoBonus(int grade)
{
    return ByGrade(grade, 8.0f, 14.0f, 22.0f);
}

float WeaponStabilizerBonus(int grade)
{
    return ByGrade(grade, 0.25f, 0.5f, 1.0f);
}

float BulletAcceleratorBonus(int grade)
{
    return ByGrade(grade, 0.12f, 0.2f, 0.25f);
}

float BeamExtenderBonus(int grade)
{
    return ByGrade(grade, 0.1f, 0.18f, 0.25f);
}

float NeutronPlatingFactor(int grade)
{
    return ByGrade(grade, 0.05f, 0.075f, 0.125f);
}

float ShipEnergyRate(float hullEnergy, float dexterity, float augmentBonus, float dynamoSum)
{
    return std::clamp(1.5f * dexterity + 65.0f + hullEnergy + augmentBonus + dynamoSum, 10.0f, 10000.0f);
}

float ShipTurnSpeed(float hullTurnSpeed, float dexterity, float steeringSum)
{
    return std::clamp(dexterity + 42.0f + hullTurnSpeed + steeringSum, 1.0f, 1000.0f);
}

float ShipAcceleration(float hullAcceleration, float dexterity, float thrusterSum, bool afterburner, bool boost, bool flag)
{
    float acceleration = hullAcceleration + thrusterSum;
    // The factor scales only hull and thrusters, not dexterity or the 140 base: 100 + 40 becomes
    // 175, or 280 with flag.
    if (afterburner)
        acceleration *= flag ? 2.0f : 1.25f;
    float result = 3.7f * dexterity + 140.0f + acceleration;
    if (boost && !flag)
        result += 100.0f;
    // Clamping comes last, so even the boost cannot lift the result past 665.
    return std::clamp(result, 1.0f, 665.0f);
}

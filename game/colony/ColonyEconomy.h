#pragma once

// The economic side of the colony formulas: population caps, interest, income, the
// production of goods by planet type, the factors of the galaxy settings, harvesting,
// the solar cannon's charge, growth, and the large-holding test. Pure functions of their
// inputs; unknown planet types or goods answer 0 (or the documented fallback).

constexpr int ColonyGoodsCount = 8;

int ColonyPopulationCap(int sizeClass, int galaxyValue);
float InterestFactor(bool recession, bool isProtected, float taxRate, int discoveryLevel, float treasury, bool raiding);
float ColonyIncome(float population, float taxRate, float seconds, bool isProtected);
int PlanetYield(int planetType, int goods);
float ProductionRate(int goods, int planetType, float rate, float workersPercent, int discoveryLevel, bool spiceBonus,
                     bool refineryBonus);
// The discovery that boosts the goods; 10 (Strip Mining) for unknown goods.
int ResourceDiscovery(int goods);
float StrengthSettingFactor(int militaryStrength);
float SpeedSettingFactor(int colonySpeed);
// Minutes per harvest are 60 divided by it.
float HarvestSpeed(float workers);
float SolarCannonCharge(int level);
float ThresholdFactor(int count);
bool ExceedsRateThreshold(float value, float reference);
float GrowthBase(int planetType, int colonyClass);
// What a colony's population growth factor is made of: the planet and the galaxy's
// class (as for GrowthBase), the colony's morale and its hourly change, its research
// discoveries (its first research entry), its government, whether its anaerobes and
// its organics are supplied, and whether the factor is wanted as its twelfth root.
struct GrowthInputs {
    int planetType = 0;
    int colonyClass = 0;
    float moraleChangeRate = 0.0f;
    float morale = 0.0f;
    float researchDiscoveries = 0.0f;
    int government = 0;
    bool anaerobesSupplied = false;
    bool organicsSupplied = false;
    bool twelfthRoot = false;
};
float GrowthRate(const GrowthInputs& inputs);
float GrowthTerm(float a, float b);
bool IsLargeHolding(float value, float a, float b, bool flag);

#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The building side of the colony formulas: build work and goods costs of the 20
// building types, rush costs, which building may be built where, the planet-specific
// buildings, the build-time estimate, and the weapons factory's build times and rate.
// A colony's buildings are a bit set (bit n set: building type n exists). Unknown types
// answer the tables' fallbacks (40 days of work, no cost, not buildable).

// Work units per day of building.
constexpr float ColonyWorkPerDay = 8640000.0f;
constexpr int NoPlanetBuilding = 20;
constexpr int EntertainmentBuilding = 19;

// Bit n of mask, for n 0..31; other n are never set.
bool TestBit(uint32_t mask, int n);
void SetBit(uint32_t& mask, int n);
void ClearBit(uint32_t& mask, int n);

// Goods order: Metal Ore, Anaerobes, Medicine, Organics, Oil, Uranium, Equipment, Spice.
using ColonyGoods = std::array<int, 8>;

float BuildingBuildTime(int type);
ColonyGoods BuildingCosts(int type);
int BuildingRushCost(int type, float workTotal, float workDone);
int PlanetSpecialBuilding(int planetType);
bool IsPlanetBuilding(int type);
bool CanBuildCheck(int type, uint32_t buildings, int planetType, bool allowBuilt);
bool BuildingAvailable(int type, uint32_t buildings, int planetType);
void NormalizePlanetBuildings(std::vector<int>& types, int planetType, bool onlyIfMissing);
// The order in which the build screens offer the 20 building types.
const std::array<int, 20>& DefaultBuildingOrder();

float MoraleBuildFactor(bool boosted, int level, int government, float morale);
// Days, hours and minutes until the building is done; all -1 when the rate is below 1,
// for Entertainment, or when the estimate cannot be computed.
// What a building's estimate is made from: the construction rate, the building type,
// the work already done, and the colony's morale, boost, level and government (as for
// MoraleBuildFactor).
struct BuildEtaInputs {
    float rate = 0.0f;
    int type = 0;
    float workDone = 0.0f;
    float morale = 0.0f;
    bool boosted = false;
    int level = 0;
    int government = 0;
};
void BuildEta(const BuildEtaInputs& inputs, int& days, int& hours, int& minutes);

float WeaponFactoryBuildTime(int code);
float WeaponFactoryRate(int code, bool doubled, int government, int moraleLevel, int missileDiscoveryLevel,
                        int cannonDiscoveryLevel);

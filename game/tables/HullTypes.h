#pragma once

#include <cstdint>
#include <string>

// GShipType is the client's record of one of the 16 ship hulls: name, maker and
// shipyard description, performance classes, capacities, price, built-in special weapon
// and three values of the in-space ship effects. The client object keeps one record per
// hull and fills each with FillHull; the ship record turns the classes into flight values.
// A newly made record is empty (effect A on); FillHull with an unknown hull changes nothing.
class GShipType {
public:
    virtual ~GShipType() = default;

    // Sets every field of hulls 0..15; any other number leaves the record as it is.
    void FillHull(int hullNumber);

    int32_t GetHullNumber() const { return hullNumber; }
    const std::string& GetName() const { return name; }
    const std::string& GetMaker() const { return maker; }
    const std::string& GetDescription() const { return description; }
    int32_t GetPrice() const { return price; }
    int32_t CargoCapacity() const { return cargoHolds; }
    int32_t HardwareBays() const { return hardwareBays; }
    int32_t SpecialWeapon() const { return specialWeapon; }
    int32_t GetShieldClass() const { return shieldClass; }
    bool GetEffectA() const { return effectA; }
    bool GetEffectB() const { return effectB; }
    float GetEffectDistance() const { return effectDistance; }

    float BaseTopSpeed() const;
    float BaseTurnSpeed() const;
    float BaseAcceleration() const;
    float BaseEnergy() const;
    float BaseFuelFactor() const;
    int32_t ShieldCapacity() const;

private:
    int32_t hullNumber = 0;
    std::string name;
    std::string maker;
    int32_t speedClass = 0;
    int32_t turnClass = 0;
    int32_t accelerationClass = 0;
    int32_t energyClass = 0;
    int32_t fuelClass = 0;
    int32_t cargoHolds = 0;
    int32_t shieldClass = 0;
    int32_t price = 0;
    int32_t hardwareBays = 0;
    int32_t specialWeapon = 0;
    std::string description;
    bool effectA = true;
    bool effectB = false;
    float effectDistance = 0.0f;
};

// The per-item value that weighs each hull's price (62.5 for the Escape Pod, 1875 for
// any unknown hull).
float HullPriceWeight(int hullNumber);

#pragma once

#include "game/records/ClientCommodity.h"
#include "game/records/PaintJob.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class PacketReader;

// The client's record of the player's own ship: hull, shields, cargo, hardware bays,
// modules, weapon entries, trade-in value and paint job, filled from the server's
// ship message. Flight values are not stored but computed from the hull type, the
// captain's abilities and the installed modules. While an in-space session is
// installed the record keeps its displays in step and plays the cargo and hardware
// sounds; without one it only stores. Reading stops at the first field the message
// does not hold; what was read before stays. Indexes out of range answer 0.
class ClientShip {
public:
    static constexpr int kCargoKinds = 12;
    static constexpr int kBays = 64;
    static constexpr int kHardwareKinds = 31;
    static constexpr int kMaxModules = 8;
    // A shields value that means "unchanged".
    static constexpr int32_t kShieldsUnchanged = -4237;
    // The most shield points a ship holds; a server's larger figure is held to it.
    static constexpr float kMostShieldPoints = 10000000.0f;

    struct Equipment {
        int32_t code = 0;
        uint8_t grade = 0;
        bool operator==(const Equipment&) const = default;
    };
    enum EquipmentSlot { FirstWeapon = 0, SpecialWeapon = 1, SecondWeapon = 2, Scanner = 3 };

    ClientShip();

    void Reset();
    // The ship record of the ship message.
    void ReadFromPacket(PacketReader& reader);
    // The bay part of the ship record, and the whole modules message.
    void ReadModules(PacketReader& reader);

    void SetModel(int32_t model);
    void SetShields(float value);
    void SetPaintJobColors(uint32_t first, uint32_t second);
    void SetModeLevel(float seconds);
    void SetName(const std::string& name) { name_ = name; }
    // The modules in installation order, as the shipyard sets them.
    void SetModules(std::vector<Equipment> modules) { modules_ = std::move(modules); }
    void AssignWeaponSlots();
    // Rebuilds the session's hardware-use bar when the bay count changed.
    void RefreshUseWindow();

    const std::string& GetName() const { return name_; }
    int32_t GetModel() const { return model_; }
    // The hull as a trade-in offer: one of its item at 1000, limit 100000, with the
    // base price looked up in the price table.
    ClientCommodity MakeHullCommodity() const;
    float GetShields() const { return shields_; }
    bool WasReceived() const { return received_; }
    float GetModeLevel() const { return boostTimer_; }
    int32_t GetCannonCount() const { return cannons_; }
    int32_t GetMineCount() const { return mines_; }
    int32_t GetCargo(int index) const;
    int32_t GetFreeCargoSpace() const;
    // The holds the ship record gives (its total, carried and empty).
    int32_t GetCargoHolds() const { return cargoHolds_; }
    int32_t GetSlot(int bay) const;
    int32_t GetHardwareCount(int kind) const;
    int GetSlotCount() const;
    int CountEmptySlots() const;
    int GetMaxModules() const { return kMaxModules; }
    int GetFreeModuleSlots() const { return kMaxModules - static_cast<int>(modules_.size()); }
    Equipment GetModule(int n) const;
    const std::vector<Equipment>& GetModules() const { return modules_; }
    const Equipment& GetEquipment(EquipmentSlot slot) const { return equipment_[slot]; }
    bool HasEquipment(int32_t code) const;
    bool HasScanner(int n) const;
    int CountScanners() const;
    int CountWeapons() const;
    int32_t GetTradeInValue() const;
    std::string GetCaptainName() const;
    Common::Ship::PaintJob& GetPaintJob() { return paintJob_; }
    const Common::Ship::PaintJob& GetPaintJob() const { return paintJob_; }

    int32_t GetMaxCargoHolds() const;
    int32_t GetMaxShields() const;
    float GetMaxSpeed() const;
    float GetThrustPower(bool flag) const;
    float GetTurnSpeed() const;
    float GetEnergyRegen() const;
    float GetWarpFuelEfficiency() const;

    // Module sums: additive bonuses from 0, factors from 1.
    float CargoBulkheadSum() const;
    float HardwareBaySum() const;
    float EnergyDynamoSum() const;
    float FlightModuleSum() const;
    float ShieldCapacitorSum() const;
    float ThrusterSum() const;
    float SteeringModuleSum() const;
    float SolarSailSum() const;
    float WeaponStabilizerSum() const;
    float BeamExtenderFactor() const;
    float BulletAcceleratorFactor() const;
    float DamageFactor() const;

private:
    // Reads the ship record's fields; answers whether all of them were there.
    bool ReadRecordFields(PacketReader& reader, bool& changed, bool& cargoSound);
    // The bay records of modes 0 and 1; answers whether they were read whole.
    bool ReadBays(PacketReader& reader, bool& soundPlayed);
    void CountHardware(int32_t kind, int delta);
    float CaptainDexterity() const;
    float CaptainWisdom() const;
    bool AfterburnerOn() const;

    std::string name_;
    int32_t model_ = 0;
    int32_t hullCommodityKind_ = 0;
    float shields_ = 100.0f;
    int32_t cannons_ = 0;
    int32_t mines_ = 0;
    int32_t previousCannons_ = 0;
    int32_t previousMines_ = 0;
    std::array<int32_t, kCargoKinds> cargo_ {};
    std::array<int32_t, kBays> bays_ {};
    std::array<int32_t, kHardwareKinds> hardwareCounts_ {};
    std::array<int32_t, kHardwareKinds> previousHardwareCounts_ {};
    std::array<Equipment, 4> equipment_ {};
    int32_t cargoHolds_ = 0;
    int32_t furtherValue_ = 0;
    bool received_ = false;
    std::array<int32_t, 3> tradeInParts_ {};
    std::vector<Equipment> modules_;
    Common::Ship::PaintJob paintJob_;
    std::array<int32_t, 2> lastValues_ {};
    float boostTimer_ = 3.0f;
    // The first hardware-use bar of the run starts with no slots filled.
    bool useBarMade_ = false;
};

#pragma once

#include <cstdint>
#include <vector>

// The equipment a remote ship carries as the server lists it, (item code, grade) pairs
// in order, and what the weapon-fire handlers read from it: the primary and secondary
// weapon, the scanner, the two marks for items 19 and 20, and the module bonuses that
// scale a remote ship's shots as the ship record's do for the player. Any list is
// accepted; codes it does not know are ignored, and missing entries give code 0.
class ShipEquipment {
public:
    struct Entry {
        int32_t code = 0;
        int32_t grade = 0;
    };

    void SetEntries(std::vector<Entry> entries);
    const std::vector<Entry>& GetEntries() const { return entries_; }

    // Sorts the list into the weapon and scanner slots; the first two weapons win,
    // the last scanner wins.
    void ClassifyEquipment();
    int32_t GetPrimaryWeapon() const { return primaryWeapon_; }
    int32_t GetSecondaryWeapon() const { return secondaryWeapon_; }
    int32_t GetScanner() const { return scanner_; }
    // The tactical and battle scanners are kept as flags of their own beside the scanner slot.
    static constexpr int32_t kTacticalScanner = 19;
    static constexpr int32_t kBattleScanner = 20;
    bool HasTacticalScanner() const { return hasTacticalScanner_; }
    bool HasBattleScanner() const { return hasBattleScanner_; }

    // The weapon stabilizers' summed bonus.
    float GetModuleSumF() const;
    // 1 plus the beam extenders' bonus.
    float GetModuleFactorH() const;
    // 1 plus the bullet accelerators' bonus.
    float GetModuleFactorG() const;

private:
    // The summed bonus of every entry of one item code.
    float SumBonus(int32_t code, float (*bonus)(int)) const;

    std::vector<Entry> entries_;
    int32_t primaryWeapon_ = 0;
    int32_t secondaryWeapon_ = 0;
    int32_t scanner_ = 0;
    bool hasTacticalScanner_ = false;
    bool hasBattleScanner_ = false;
};

/*
 * Holds a remote ship's equipment list and derives from it the weapon and scanner slots and the
 * bonuses for its shots. SetEntries replaces only the list, so ClassifyEquipment has to run after
 * it, or the slots and flags still describe the old one. The module bonuses need no such call:
 * they are summed from the list at each request.
 */
#include "space/ShipEquipment.h"

#include "game/tables/ItemCode.h"
#include "game/tables/ModuleBonuses.h"

#include <utility>

namespace {

constexpr int32_t kWeaponStabilizer = 70;
constexpr int32_t kBulletAccelerator = 71;
constexpr int32_t kBeamExtender = 72;

}  // namespace

void ShipEquipment::SetEntries(std::vector<Entry> entries)
{
    entries_ = std::move(entries);
}

void ShipEquipment::ClassifyEquipment()
{
    primaryWeapon_ = secondaryWeapon_ = scanner_ = 0;
    hasTacticalScanner_ = hasBattleScanner_ = false;
    for (const Entry& entry : entries_) {
        if (IsWeaponItem(entry.code)) {
            if (primaryWeapon_ == 0)
                primaryWeapon_ = entry.code;
            else if (secondaryWeapon_ == 0)
                secondaryWeapon_ = entry.code;
        } else if (entry.code == kTacticalScanner) {
            hasTacticalScanner_ = true;
        } else if (entry.code == kBattleScanner) {
            hasBattleScanner_ = true;
        }
        // Tested apart from the chain above, so an item flagged there can take the scanner slot
        // too.
        if (IsScannerItem(entry.code))
            scanner_ = entry.code;
    }
}

float ShipEquipment::SumBonus(int32_t code, float (*bonus)(int)) const
{
    float sum = 0.0f;
    for (const Entry& entry : entries_)
        if (entry.code == code)
            sum += bonus(entry.grade);
    return sum;
}

float ShipEquipment::GetModuleSumF() const
{
    return SumBonus(kWeaponStabilizer, WeaponStabilizerBonus);
}

float ShipEquipment::GetModuleFactorH() const
{
    return 1.0f + SumBonus(kBeamExtender, BeamExtenderBonus);
}

float ShipEquipment::GetModuleFactorG() const
{
    return 1.0f + SumBonus(kBulletAccelerator, BulletAcceleratorBonus);
}

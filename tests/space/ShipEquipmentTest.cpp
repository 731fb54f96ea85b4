/*
 * Checks how ShipEquipment turns a list of entries, each a code and a second number, into weapons,
 * a scanner and module bonuses. Weapons and scanner are read after ClassifyEquipment has run on
 * the entries, while the bonuses are read straight after SetEntries.
 */
#include "space/ShipEquipment.h"

#include "game/tables/ModuleBonuses.h"

#include <gtest/gtest.h>

namespace {

using Entry = ShipEquipment::Entry;

TEST(ShipEquipmentTest, TheFirstTwoWeaponsAndTheLastScannerAreKept)
{
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        int32_t primary, secondary, scanner;
        bool tactical, battle;
    };
    // In the mixed case 80 and 13 are the first two weapons, 17 replaces the earlier scanner 18,
    // and 70 fills neither place. In the case before it, 20 is the last of three scanners.
    const Case cases[] = {
        {"empty", {}, 0, 0, 0, false, false},
        {"two guns and a special", {{11, 0}, {15, 1}, {85, 2}}, 11, 15, 0, false, false},
        {"scanners", {{17, 0}, {19, 0}, {20, 1}}, 0, 0, 20, true, true},
        {"mixed", {{18, 0}, {80, 2}, {70, 1}, {17, 0}, {13, 0}}, 80, 13, 17, false, false},
        {"unknown codes", {{9999, 0}, {-5, 3}}, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        ShipEquipment equipment;
        // A first load fills both weapons and the scanner, so a value left over from it would fail
        // the empty case.
        equipment.SetEntries({{11, 0}, {12, 0}, {19, 0}});
        equipment.ClassifyEquipment();
        equipment.SetEntries(c.entries);
        equipment.ClassifyEquipment();
        EXPECT_EQ(equipment.GetPrimaryWeapon(), c.primary) << c.what;
        EXPECT_EQ(equipment.GetSecondaryWeapon(), c.secondary) << c.what;
        EXPECT_EQ(equipment.GetScanner(), c.scanner) << c.what;
        EXPECT_EQ(equipment.HasTacticalScanner(), c.tactical) << c.what;
        EXPECT_EQ(equipment.HasBattleScanner(), c.battle) << c.what;
    }
}

TEST(ShipEquipmentTest, ModuleBonusesAddUpOverEveryModuleOfTheirKind)
{
    ShipEquipment equipment;
    EXPECT_FLOAT_EQ(equipment.GetModuleSumF(), 0.0f);
    EXPECT_FLOAT_EQ(equipment.GetModuleFactorH(), 1.0f);
    EXPECT_FLOAT_EQ(equipment.GetModuleFactorG(), 1.0f);
    // The two equal 72 entries count twice, and the 11 adds nothing.
    equipment.SetEntries({{70, 1}, {70, 2}, {71, 0}, {72, 2}, {72, 2}, {11, 2}});
    EXPECT_FLOAT_EQ(equipment.GetModuleSumF(), WeaponStabilizerBonus(1) + WeaponStabilizerBonus(2));
    EXPECT_FLOAT_EQ(equipment.GetModuleFactorG(), 1.0f + BulletAcceleratorBonus(0));
    EXPECT_FLOAT_EQ(equipment.GetModuleFactorH(), 1.0f + 2.0f * BeamExtenderBonus(2));
}

}  // namespace

/*
 * Pins the display names and descriptions of items, text by text. A table holds the three plural
 * forms of each listed code without a grade, and Prefix supplies the grade word, so the main test
 * builds the expected names for five grades and three modes from one row. Smaller tests repeat
 * chosen names as plain literals, check names looked up by hardware kind, special index or augment
 * number, and compare descriptions. A description may open with a sentence on how many weapons or
 * modules fit, which depends on the code and on the second argument.
 */
#include "game/tables/ItemNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One code with its names in modes 0, 1 and 2. Codes without a name of their own are listed too,
// because the fallbacks differ: 152 to 173 share "unusedU1", while 174 and the listed codes above
// it give "unknown".
struct NameRow {
    int code;
    // Mode 0. In each row it equals the singular or the plural, depending on the code: item 1
    // gives "Nukes", but guns and ships such as 11 and 36 stay singular. Codes 200 to 203 behave
    // like the guns and give "unknown", while their neighbours 199 and 204 give "unknowns".
    const char* generic;
    // Mode 1. Some names end in s even here, such as "Afterburners" and "Surface Missiles", so the
    // singular cannot be had by cutting a letter off the plural.
    const char* singular;
    // Mode 2. Often the singular with an s added, but some names stay as they are: "Photon
    // Torpedoes", "Cloaking", "Oracle of Wonders" and all the resources from 114 to 143.
    const char* plural;
};

// Grade 0 names of every code in the three plural modes.
const std::vector<NameRow> kNames = {
    {-1, "unknowns", "unknown", "unknowns"},
    {0, "None", "None", "None"},
    {1, "Nukes", "Nuke", "Nukes"},
    {2, "Negotiators", "Negotiator", "Negotiators"},
    {3, "Mines", "Mine", "Mines"},
    {4, "Compound Mines", "Compound Mine", "Compound Mines"},
    {5, "Beacons", "Beacon", "Beacons"},
    {6, "Biodome Kits", "Biodome Kit", "Biodome Kits"},
    {7, "Flak Cannons", "Flak Cannon", "Flak Cannons"},
    {8, "Laser Cannons", "Laser Cannon", "Laser Cannons"},
    {9, "Shields", "Shield", "Shields"},
    {10, "Cargo Holds", "Cargo Hold", "Cargo Holds"},
    {11, "Plasma Shooter", "Plasma Shooter", "Plasma Shooters"},
    {12, "Fusion Blaster", "Fusion Blaster", "Fusion Blasters"},
    {13, "Explosive Charge", "Explosive Charge", "Explosive Charges"},
    {14, "Graviton Beam", "Graviton Beam", "Graviton Beams"},
    {15, "Hellbore Laser", "Hellbore Laser", "Hellbore Lasers"},
    {16, "Death Ray", "Death Ray", "Death Rays"},
    {17, "Broadband Scanners", "Broadband Scanner", "Broadband Scanners"},
    {18, "Neutrino Scanners", "Neutrino Scanner", "Neutrino Scanners"},
    {19, "Tactical Scanners", "Tactical Scanner", "Tactical Scanners"},
    {20, "Battle Scanners", "Battle Scanner", "Battle Scanners"},
    {21, "UnusedH1s", "UnusedH1", "UnusedH1s"},
    {22, "Surface Missiles", "Surface Missiles", "Surface Missiles"},
    {23, "UnusedH3s", "UnusedH3", "UnusedH3s"},
    {24, "UnusedH4s", "UnusedH4", "UnusedH4s"},
    {25, "UnusedH5s", "UnusedH5", "UnusedH5s"},
    {26, "UnusedH6s", "UnusedH6", "UnusedH6s"},
    {27, "UnusedH7s", "UnusedH7", "UnusedH7s"},
    {28, "UnusedH8s", "UnusedH8", "UnusedH8s"},
    {29, "UnusedH9s", "UnusedH9", "UnusedH9s"},
    {30, "UnusedH10s", "UnusedH10", "UnusedH10s"},
    {31, "UnusedH11s", "UnusedH11", "UnusedH11s"},
    {32, "UnusedH12s", "UnusedH12", "UnusedH12s"},
    {33, "UnusedH13s", "UnusedH13", "UnusedH13s"},
    {34, "UnusedH14s", "UnusedH14", "UnusedH14s"},
    {35, "UnusedH15s", "UnusedH15", "UnusedH15s"},
    {36, "Escape Pod", "Escape Pod", "Escape Pods"},
    {37, "Merchant Cruiser", "Merchant Cruiser", "Merchant Cruisers"},
    {38, "Merchant Freighter", "Merchant Freighter", "Merchant Freighters"},
    {39, "Corporate Flagship", "Corporate Flagship", "Corporate Flagships"},
    {40, "Imperial Starcruiser", "Imperial Starcruiser", "Imperial Starcruisers"},
    {41, "Battleship", "Battleship", "Battleships"},
    {42, "Tyrolean Falcon", "Tyrolean Falcon", "Tyrolean Falcons"},
    {43, "The Avenger", "The Avenger", "The Avengers"},
    {44, "Vulture", "Vulture", "Vultures"},
    {45, "Dream Sower", "Dream Sower", "Dream Sowers"},
    {46, "Garbage Barge", "Garbage Barge", "Garbage Barges"},
    {47, "Galaxy Whale", "Galaxy Whale", "Galaxy Whales"},
    {48, "Scout Marauder", "Scout Marauder", "Scout Marauders"},
    {49, "Antarean SpeedStar", "Antarean SpeedStar", "Antarean SpeedStars"},
    {50, "Intergalactics' Ship", "Intergalactics' Ship", "Intergalactics' Ships"},
    {51, "Sethdar Cruiser", "Sethdar Cruiser", "Sethdar Cruisers"},
    {52, "Unused Ship1", "Unused Ship1", "Unused Ship1s"},
    {53, "Unused Ship2", "Unused Ship2", "Unused Ship2s"},
    {54, "Unused Ship3", "Unused Ship3", "Unused Ship3s"},
    {55, "Unused Ship4", "Unused Ship4", "Unused Ship4s"},
    {56, "Unused Ship5", "Unused Ship5", "Unused Ship5s"},
    {57, "Unused Ship6", "Unused Ship6", "Unused Ship6s"},
    {58, "Unused Ship7", "Unused Ship7", "Unused Ship7s"},
    {59, "Unused Ship8", "Unused Ship8", "Unused Ship8s"},
    {60, "Unused Ship9", "Unused Ship9", "Unused Ship9s"},
    {61, "Unused Ship10", "Unused Ship10", "Unused Ship10s"},
    {62, "Flight Modules", "Flight Module", "Flight Modules"},
    {63, "Steering Modules", "Steering Module", "Steering Modules"},
    {64, "Thrusters", "Thruster", "Thrusters"},
    {65, "Solar Sails", "Solar Sail", "Solar Sails"},
    {66, "Cargo Bulkheads", "Cargo Bulkhead", "Cargo Bulkheads"},
    {67, "Hardware Bays", "Hardware Bay", "Hardware Bays"},
    {68, "Shield Capacitors", "Shield Capacitor", "Shield Capacitors"},
    {69, "Energy Dynamos", "Energy Dynamo", "Energy Dynamos"},
    {70, "Weapon Stabilizers", "Weapon Stabilizer", "Weapon Stabilizers"},
    {71, "Bullet Accelerators", "Bullet Accelerator", "Bullet Accelerators"},
    {72, "Beam Extenders", "Beam Extender", "Beam Extenders"},
    {73, "Neutron Plating", "Neutron Plating", "Neutron Platings"},
    {74, "UnusedM5s", "UnusedM5", "UnusedM5s"},
    {75, "UnusedM6s", "UnusedM6", "UnusedM6s"},
    {76, "UnusedM7s", "UnusedM7", "UnusedM7s"},
    {77, "UnusedM8s", "UnusedM8", "UnusedM8s"},
    {78, "UnusedM9s", "UnusedM9", "UnusedM9s"},
    {79, "Inertia Disruptor", "Inertia Disruptor", "Inertia Disruptors"},
    {80, "Afterburners", "Afterburners", "Afterburners"},
    {81, "Point Defense", "Point Defense", "Point Defenses"},
    {82, "Photon Torpedoes", "Photon Torpedoes", "Photon Torpedoes"},
    {83, "Rail Gun", "Rail Gun", "Rail Guns"},
    {84, "Tractor Beam", "Tractor Beam", "Tractor Beams"},
    {85, "Cloaking", "Cloaking", "Cloaking"},
    {86, "Surface Missiles", "Surface Missiles", "Surface Missiles"},
    {87, "Flower Power", "Flower Power", "Flower Powers"},
    {88, "Cargo Disruptor", "Cargo Disruptor", "Cargo Disruptors"},
    {89, "Repeller", "Repeller", "Repellers"},
    {90, "Reverse Guns", "Reverse Guns", "Reverse Guns"},
    {91, "Anti-Gravity Bombs", "Anti-Gravity Bombs", "Anti-Gravity Bombs"},
    {92, "EMP Blaster", "EMP Blaster", "EMP Blasters"},
    {93, "Fire Wave", "Fire Wave", "Fire Waves"},
    {94, "unusedW1", "unusedW1", "unusedW1s"},
    {95, "unusedW2", "unusedW2", "unusedW2s"},
    {96, "unusedW3", "unusedW3", "unusedW3s"},
    {97, "unusedW4", "unusedW4", "unusedW4s"},
    {98, "unusedW5", "unusedW5", "unusedW5s"},
    {99, "unusedW6", "unusedW6", "unusedW6s"},
    {100, "unusedW7", "unusedW7", "unusedW7s"},
    {101, "unusedW8", "unusedW8", "unusedW8s"},
    {102, "unusedW9", "unusedW9", "unusedW9s"},
    {103, "unusedW10", "unusedW10", "unusedW10s"},
    {104, "unusedW11", "unusedW11", "unusedW11s"},
    {105, "unusedW12", "unusedW12", "unusedW12s"},
    {106, "unusedW13", "unusedW13", "unusedW13s"},
    {107, "unusedW14", "unusedW14", "unusedW14s"},
    {108, "unusedW15", "unusedW15", "unusedW15s"},
    {109, "unusedW16", "unusedW16", "unusedW16s"},
    {110, "unusedW17", "unusedW17", "unusedW17s"},
    {111, "unusedW18", "unusedW18", "unusedW18s"},
    {112, "unusedW19", "unusedW19", "unusedW19s"},
    {113, "Proximity Warp", "Proximity Warp", "Proximity Warps"},
    {114, "Metal Ore", "Metal Ore", "Metal Ore"},
    {115, "Anaerobes", "Anaerobes", "Anaerobes"},
    {116, "Medicine", "Medicine", "Medicine"},
    {117, "Organics", "Organics", "Organics"},
    {118, "Oil", "Oil", "Oil"},
    {119, "Uranium", "Uranium", "Uranium"},
    {120, "Equipment", "Equipment", "Equipment"},
    {121, "Spice", "Spice", "Spice"},
    {122, "Colonists", "Colonists", "Colonists"},
    {123, "unusedR1", "unusedR1", "unusedR1"},
    {124, "unusedR2", "unusedR2", "unusedR2"},
    {125, "unusedR3", "unusedR3", "unusedR3"},
    {126, "unusedR4", "unusedR4", "unusedR4"},
    {127, "unusedR5", "unusedR5", "unusedR5"},
    {128, "unusedR6", "unusedR6", "unusedR6"},
    {129, "unusedR7", "unusedR7", "unusedR7"},
    {130, "unusedR8", "unusedR8", "unusedR8"},
    {131, "unusedR9", "unusedR9", "unusedR9"},
    {132, "unusedR10", "unusedR10", "unusedR10"},
    {133, "unusedR11", "unusedR11", "unusedR11"},
    {134, "unusedR12", "unusedR12", "unusedR12"},
    {135, "unusedR13", "unusedR13", "unusedR13"},
    {136, "unusedR14", "unusedR14", "unusedR14"},
    {137, "unusedR15", "unusedR15", "unusedR15"},
    {138, "unusedR16", "unusedR16", "unusedR16"},
    {139, "unusedR17", "unusedR17", "unusedR17"},
    {140, "unusedR18", "unusedR18", "unusedR18"},
    {141, "unusedR19", "unusedR19", "unusedR19"},
    {142, "unusedR20", "unusedR20", "unusedR20"},
    {143, "unusedR21", "unusedR21", "unusedR21"},
    {144, "Oracle of Wonders", "Oracle of Wonders", "Oracle of Wonders"},
    {145, "Intergalactics' Spacesuits", "Intergalactics' Spacesuit", "Intergalactics' Spacesuits"},
    {146, "Beautiful Aura Necklaces", "Beautiful Aura Necklace", "Beautiful Aura Necklaces"},
    {147, "Persuasive Pulsators", "Persuasive Pulsator", "Persuasive Pulsators"},
    {148, "Cloak of Disguise", "Cloak of Disguise", "Cloak of Disguise"},
    {149, "Intergalactics' Maps", "Intergalactics' Map", "Intergalactics' Maps"},
    {150, "Shield Emanators", "Shield Emanator", "Shield Emanators"},
    {151, "Superconductors", "Superconductor", "Superconductors"},
    {152, "unusedU1s", "unusedU1", "unusedU1s"},
    {153, "unusedU1s", "unusedU1", "unusedU1s"},
    {154, "unusedU1s", "unusedU1", "unusedU1s"},
    {155, "unusedU1s", "unusedU1", "unusedU1s"},
    {156, "unusedU1s", "unusedU1", "unusedU1s"},
    {157, "unusedU1s", "unusedU1", "unusedU1s"},
    {158, "unusedU1s", "unusedU1", "unusedU1s"},
    {159, "unusedU1s", "unusedU1", "unusedU1s"},
    {160, "unusedU1s", "unusedU1", "unusedU1s"},
    {161, "unusedU1s", "unusedU1", "unusedU1s"},
    {162, "unusedU1s", "unusedU1", "unusedU1s"},
    {163, "unusedU1s", "unusedU1", "unusedU1s"},
    {164, "unusedU1s", "unusedU1", "unusedU1s"},
    {165, "unusedU1s", "unusedU1", "unusedU1s"},
    {166, "unusedU1s", "unusedU1", "unusedU1s"},
    {167, "unusedU1s", "unusedU1", "unusedU1s"},
    {168, "unusedU1s", "unusedU1", "unusedU1s"},
    {169, "unusedU1s", "unusedU1", "unusedU1s"},
    {170, "unusedU1s", "unusedU1", "unusedU1s"},
    {171, "unusedU1s", "unusedU1", "unusedU1s"},
    {172, "unusedU1s", "unusedU1", "unusedU1s"},
    {173, "unusedU1s", "unusedU1", "unusedU1s"},
    {174, "unknowns", "unknown", "unknowns"},
    {175, "unknowns", "unknown", "unknowns"},
    {199, "unknowns", "unknown", "unknowns"},
    {200, "unknown", "unknown", "unknowns"},
    {201, "unknown", "unknown", "unknowns"},
    {202, "unknown", "unknown", "unknowns"},
    {203, "unknown", "unknown", "unknowns"},
    {204, "unknowns", "unknown", "unknowns"},
    {205, "unknowns", "unknown", "unknowns"},
    {206, "unknowns", "unknown", "unknowns"},
    {207, "unknowns", "unknown", "unknowns"},
    {208, "unknowns", "unknown", "unknowns"},
};

// Gives the expected grade word with its trailing space, ready to be joined to a name. It restates
// the rule apart from ItemName, which lets the table hold ungraded names only. Codes without a
// real item get the word as well: code 0 at grade 1 is "Upgraded None".
std::string Prefix(int code, int grade)
{
    // Resources have their own pair of words. The range is the one expected of IsResourceItem in
    // ItemCodeTest.cpp, so the two must change together.
    const bool resource = code >= 114 && code <= 143;
    if (grade == 1)
        return resource ? "Sweet " : "Upgraded ";
    if (grade == 2)
        return resource ? "Refined " : "Super ";
    // Any grade other than 1 and 2 adds nothing, negative ones included.
    return "";
}

// Each row yields fifteen checks, five grades by three modes. Code 1 at grade 1 must give
// "Upgraded Nukes", "Upgraded Nuke" and "Upgraded Nukes"; code 115 gives "Sweet Anaerobes" in all
// three modes.
TEST(ItemNamesTest, EveryCodeGradeAndMode)
{
    for (const NameRow& row : kNames) {
        // -1 and 3 lie just outside the graded range and must give the bare name, as 0 does.
        for (int grade : {-1, 0, 1, 2, 3}) {
            const std::string prefix = Prefix(row.code, grade);
            // The message carries code and grade but not the mode, which can be read from the
            // expression GoogleTest prints on a failure.
            EXPECT_EQ(ItemName(row.code, grade, 0), prefix + row.generic) << row.code << " grade " << grade;
            EXPECT_EQ(ItemName(row.code, grade, 1), prefix + row.singular) << row.code << " grade " << grade;
            EXPECT_EQ(ItemName(row.code, grade, 2), prefix + row.plural) << row.code << " grade " << grade;
        }
    }
}

// These names are written out whole, so they do not depend on Prefix or on the table above.
TEST(ItemNamesTest, KnownExamples)
{
    EXPECT_EQ(ItemName(1, 0, 0), "Nukes");
    EXPECT_EQ(ItemName(1, 0, 1), "Nuke");
    EXPECT_EQ(ItemName(12, 1, 0), "Upgraded Fusion Blaster");
    EXPECT_EQ(ItemName(12, 1, 2), "Upgraded Fusion Blasters");
    EXPECT_EQ(ItemName(115, 1, 2), "Sweet Anaerobes");
    // Neutron Plating is the exception among codes 62 to 78: its mode 0 name is singular, so the s
    // appears only in mode 2.
    EXPECT_EQ(ItemName(73, 2, 0), "Super Neutron Plating");
    EXPECT_EQ(ItemName(73, 2, 2), "Super Neutron Platings");
    EXPECT_EQ(ItemName(0, 1, 0), "Upgraded None");
    EXPECT_EQ(ItemName(174, 0, 0), "unknowns");
    EXPECT_EQ(ItemName(160, 0, 1), "unusedU1");
    EXPECT_EQ(ItemName(201, 0, 2), "unknowns");
    // 86 and 22 carry the same text though they are different codes, so a name cannot be turned
    // back into a code.
    EXPECT_EQ(ItemName(86, 2, 2), "Super Surface Missiles");
    EXPECT_EQ(ItemName(22, 0, 0), "Surface Missiles");
    // A mode outside 0..2 adds no ending to anything.
    EXPECT_EQ(ItemName(1, 0, 7), "Nuke");
}

TEST(ItemNamesTest, OtherNames)
{
    // Hardware kinds are not item codes. Kind 4 is a Beacon, which is item 5, and kind 10 is a
    // Compound Mine, which is item 4. Kind 9 has a name here although HardwareKindToItem is
    // expected to give 0 for it. Kinds 8 and 11, next to named ones, yield the error text, as -1
    // does.
    const std::vector<std::pair<int, const char*>> hardware = {
        {0, "Nothing"}, {1, "Nuke"}, {2, "Negotiator"}, {3, "Mine"}, {4, "Beacon"}, {5, "Biodome Kit"},
        {6, "Flak Cannon"}, {7, "Laser Cannon"}, {8, "Error HW"}, {9, "Passenger"}, {10, "Compound Mine"},
        {11, "Error HW"}, {-1, "Error HW"},
    };
    for (const auto& [kind, name] : hardware)
        EXPECT_EQ(HardwareName(kind), name) << kind;

    // Index 0 is item 113, out of line with the rest. From 1 on the item is 78 plus the index, so
    // 15 is item 93, "Fire Wave".
    EXPECT_EQ(SpecialWeaponName(0), "Proximity Warp");
    EXPECT_EQ(SpecialWeaponName(1), "Inertia Disruptor");
    EXPECT_EQ(SpecialWeaponName(2), "Afterburners");
    EXPECT_EQ(SpecialWeaponName(15), "Fire Wave");
    // The augment number comes first, then grade and mode as in ItemName. Augment 1 is item 143 +
    // 1 = 144 and 8 is item 151. Zero does not become 143, which is a resource, but item 0, hence
    // "None".
    EXPECT_EQ(AugmentName(1, 0, 0), "Oracle of Wonders");
    EXPECT_EQ(AugmentName(2, 2, 2), "Super Intergalactics' Spacesuits");
    EXPECT_EQ(AugmentName(8, 1, 1), "Upgraded Superconductor");
    EXPECT_EQ(AugmentName(0, 0, 0), "None");
}

// Texts are compared in full, so spelling, spacing and punctuation are part of the expectation,
// and a reworded description has to be changed here as well. The second argument affects the
// opening: with false, scanners and modules start with the module sentence and with true they have
// none, while weapons go from the 3-weapon sentence to the 1-primary one.
TEST(ItemNamesTest, Descriptions)
{
    // All three openings end in a space, because the item's own text follows directly.
    const std::string weapons = "Your ship can have up to 3 weapons mounted. ";
    const std::string primary = "Your ship can have 1 primary weapon. ";
    const std::string modules = "You may have up to 8 modules mounted. ";
    // Items 1, 2, 3 and 9 get no opening sentence; none of them is among the codes expected of
    // IsMountableItem.
    EXPECT_EQ(ItemDescription(1, false),
              "The Nuke is an auto-aiming, single-fire missile weapon that can do up to 2000 shields worth of damage.");
    EXPECT_EQ(ItemDescription(2, true),
              "The G-14 Negotiator is an auto-aiming, single-fire missile that can do up to 900 shields worth of damage.");
    EXPECT_EQ(ItemDescription(3, false),
              "Mines can be deployed in space or on planets and will detonate if any enemy comes within a ship's length of "
              "them, delivering roughly 1,000 shields of damage.");
    EXPECT_EQ(ItemDescription(9, false),
              "Shields protect your ship from destruction. They must be replenished by buying new shields. The blue bar up top "
              "shows amount of current shields.");
    EXPECT_EQ(ItemDescription(20, false), modules + "Battle scanners give you the ability to see cloaked ships.");
    EXPECT_EQ(ItemDescription(20, true), "Battle scanners give you the ability to see cloaked ships.");
    EXPECT_EQ(ItemDescription(62, false),
              modules + "Flight modules strengthen your ship's hull, increasing the top speed you can maintain.");
    EXPECT_EQ(ItemDescription(64, true), "Thrusters improve your ship's handling by making accelleration and decelleration faster.");
    EXPECT_EQ(ItemDescription(69, false), modules + "Dynamos increase your ship's energy regeneration speed.");
    // Cloaking counts as a weapon by its code, so it takes the weapon sentence. Item 93 below is
    // asked with true and takes the primary one instead.
    EXPECT_EQ(ItemDescription(85, false), weapons + "Allows cloaking to hide your ship to all but those with Battle Scanners.");
    EXPECT_EQ(ItemDescription(93, true), primary + "This is alien technology we do not yet understand!");
    // The opening does not depend on the item having a text: 113 here and 74 further down still
    // get theirs before the fallback. Item 36, a ship, is not mountable and returns the bare
    // fallback.
    EXPECT_EQ(ItemDescription(113, false), weapons + "unknownSID");
    // Augments have no opening, whether asked with false, as 144 is, or with true, as 145 is.
    EXPECT_EQ(ItemDescription(144, false), "A computing device of alien origin, provides +2 wisdom.");
    EXPECT_EQ(ItemDescription(145, true), "A form-fitting pressure suit, gives +2 dexterity.");
    EXPECT_EQ(ItemDescription(146, false), "A necklace that makes anyone beautiful, +2 charisma.");
    EXPECT_EQ(ItemDescription(149, false), "A mapping device that can find shortcuts, decreases warp fuel use.");
    EXPECT_EQ(ItemDescription(150, false), "This device increases the effectiveness of shields.");
    EXPECT_EQ(ItemDescription(151, false), "This generator increases the speed of energy generation.");
    EXPECT_EQ(ItemDescription(74, false), modules + "unknownSID");
    EXPECT_EQ(ItemDescription(36, false), "unknownSID");
    EXPECT_EQ(ItemDescription(-5, true), "unknownSID");

    // Every code with a description of its own has one: none falls back to the unknown text.
    for (int code = 3; code <= 151; ++code) {
        // Marks the codes expected to have a text; the loop bounds supply the outer ends, 3 and
        // 151. Left out are 21 to 61, 74 to 78 and 94 to 143, about which the loop makes no claim
        // either way.
        const bool described = (code <= 20) || (code >= 62 && code <= 73) || (code >= 79 && code <= 93) || code >= 144;
        if (described) {
            // A search and not an equality, since the fallback can follow an opening sentence, as
            // it does for 113.
            EXPECT_EQ(ItemDescription(code, false).find("unknownSID"), std::string::npos) << code;
        }
    }
}

}  // namespace

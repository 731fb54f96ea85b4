/*
 * Builds the display texts of item codes from constant tables and switches. ItemName joins a grade
 * prefix, the base name and a plural ending, and the augment and special-weapon versions first
 * convert their number to an item code and then share its path. ItemDescription puts an opening
 * sentence about mounting limits before a fixed text, or uses the fixed text alone. The tables are
 * indexed by code minus the first code of their group, so their order and length must agree with
 * the ranges in BaseName. Nothing is stored between calls, and each result is a new string.
 */
#include "game/tables/ItemNames.h"

#include "game/tables/ItemCode.h"

#include <array>
#include <cstdio>

namespace {

// Codes 0..151 by name; the numbered placeholders of unused slots are made on the fly.
constexpr std::array<const char*, 23> kLowNames = {
    "None", "Nuke", "Negotiator", "Mine", "Compound Mine", "Beacon", "Biodome Kit", "Flak Cannon",
    "Laser Cannon", "Shield", "Cargo Hold", "Plasma Shooter", "Fusion Blaster", "Explosive Charge", "Graviton Beam",
    "Hellbore Laser", "Death Ray", "Broadband Scanner", "Neutrino Scanner", "Tactical Scanner", "Battle Scanner",
    "UnusedH1", "Surface Missiles",
};

// Entry 0 is code 36 and entry 15 is code 51. The hull range of item codes runs on to 61, and
// BaseName makes numbered placeholders for the rest.
constexpr std::array<const char*, 16> kHullNames = {
    "Escape Pod", "Merchant Cruiser", "Merchant Freighter", "Corporate Flagship", "Imperial Starcruiser", "Battleship",
    "Tyrolean Falcon", "The Avenger", "Vulture", "Dream Sower", "Garbage Barge", "Galaxy Whale", "Scout Marauder",
    "Antarean SpeedStar", "Intergalactics' Ship", "Sethdar Cruiser",
};

constexpr std::array<const char*, 12> kModuleNames = {
    "Flight Module", "Steering Module", "Thruster", "Solar Sail", "Cargo Bulkhead", "Hardware Bay",
    "Shield Capacitor", "Energy Dynamo", "Weapon Stabilizer", "Bullet Accelerator", "Beam Extender", "Neutron Plating",
};

// Entry 0 is code 79, which is special number 1, so an entry's position is one less than its
// special number. Number 0, Proximity Warp, has code 113 and is named in BaseName.
constexpr std::array<const char*, 15> kSpecialNames = {
    "Inertia Disruptor", "Afterburners", "Point Defense", "Photon Torpedoes", "Rail Gun", "Tractor Beam", "Cloaking",
    "Surface Missiles", "Flower Power", "Cargo Disruptor", "Repeller", "Reverse Guns", "Anti-Gravity Bombs",
    "EMP Blaster", "Fire Wave",
};

constexpr std::array<const char*, 9> kResourceNames = {
    "Metal Ore", "Anaerobes", "Medicine", "Organics", "Oil", "Uranium", "Equipment", "Spice", "Colonists",
};

constexpr std::array<const char*, 8> kAugmentNames = {
    "Oracle of Wonders", "Intergalactics' Spacesuit", "Beautiful Aura Necklace", "Persuasive Pulsator",
    "Cloak of Disguise", "Intergalactics' Map", "Shield Emanator", "Superconductor",
};

std::string Numbered(const char* stem, int number)
{
    return stem + std::to_string(number);
}

// Each test relies on the ones before it having returned, so the limits must stay in rising order.
// A limit that grows past the end of its table would read outside the array; code 93, for example,
// reads entry 14, the last of the 15 special names.
std::string BaseName(int code)
{
    // Negative codes must be caught here, since they would pass the next test and index the table
    // below its start. Codes above 173, among them shot kinds 200 to 203, also end here.
    if (code < 0 || code > ItemCode::LastNamed)
        return "unknown";
    if (code <= 22)
        return kLowNames[code];
    // The count carries on from "UnusedH1" at code 21, with Surface Missiles in the second slot,
    // so code 23 reads "UnusedH3" and code 35 reads "UnusedH15".
    if (code <= 35)
        return Numbered("UnusedH", code - 20);
    if (code <= 51)
        return kHullNames[code - 36];
    if (code <= 61)
        return Numbered("Unused Ship", code - 51);
    if (code <= 73)
        return kModuleNames[code - 62];
    if (code <= 78)
        return Numbered("UnusedM", code - 69);
    if (code <= 93)
        return kSpecialNames[code - 79];
    if (code <= 112)
        return Numbered("unusedW", code - 93);
    if (code == 113)
        return "Proximity Warp";
    if (code <= 122)
        return kResourceNames[code - 114];
    if (code <= 143)
        return Numbered("unusedR", code - 122);
    if (code <= 151)
        return kAugmentNames[code - 144];
    // Codes 152 to 173 share this one name, without a running number.
    return "unusedU1";
}

// Names that are already plural (or uncountable) never take an ending.
bool EndsWithoutPlural(int code)
{
    switch (code) {
    case 0: case 22: case 80: case 82: case 85: case 86: case 90: case 91: case 144: case 148:
        return true;
    default:
        return false;
    }
}

// Answers null for a code without a text, and a std::string must not be built from null.
// ItemDescription therefore calls it only for codes that ReplacesOpening or AppendsToOpening
// accepts, and each code in their ranges has a case here.
const char* FixedDescription(int code)
{
    switch (code) {
    case 3: return "Mines can be deployed in space or on planets and will detonate if any enemy comes within a ship's length of them, delivering roughly 1,000 shields of damage.";
    case 4: return "Compound mines are deployed like ordinary mines but pack several charges together, tearing through the shields of any enemy that strays too close.";
    case 5: return "Beacons can be deployed in space to mark a spot, carrying a message for every captain who passes by.";
    case 6: return "A Biodome Kit lets you found a colony on an uninhabited planet.";
    case 7: return "Flak cannons can be deployed on planets or in space and fill the sky around them with shrapnel whenever an enemy comes near.";
    case 8: return "Laser cannons can be deployed on planets or in space and burn any enemy that comes within their reach.";
    case 9: return "Shields protect your ship from destruction. They must be replenished by buying new shields. The blue bar up top shows amount of current shields.";
    case 10: return "Cargo holds carry your goods. Each hold stores one unit of cargo.";
    case 11: return "The Plasma Shooter fires quick bolts of plasma that cost little energy but do light damage.";
    case 12: return "The Fusion Blaster fires fast bolts of fused energy that hit much harder than a Plasma Shooter.";
    case 13: return "The Explosive Charge lobs slow, heavy charges that burst on impact.";
    case 14: return "The Graviton Beam is a sustained beam that crushes whatever it touches for as long as you keep firing.";
    case 15: return "The Hellbore Laser is a sustained beam that burns steadily through enemy shields.";
    case 16: return "The Death Ray is the most powerful sustained beam in the galaxy, and the hungriest for energy.";
    case 17: return "Broadband scanners widen the range of your radar.";
    case 18: return "Neutrino scanners let you see the shields and cargo of the ships around you.";
    case 19: return "Tactical scanners let you see the weapons and hardware of the ships around you.";
    case 20: return "Battle scanners give you the ability to see cloaked ships.";
    case 62: return "Flight modules strengthen your ship's hull, increasing the top speed you can maintain.";
    case 63: return "Steering modules let your ship turn faster.";
    case 64: return "Thrusters improve your ship's handling by making accelleration and decelleration faster.";
    case 65: return "Solar sails catch the light of the stars to change how much warp fuel your ship burns.";
    case 66: return "Cargo bulkheads add extra cargo holds to your ship.";
    case 67: return "Hardware bays let your ship carry more hardware items.";
    case 68: return "Shield capacitors raise the most shields your ship can hold.";
    case 69: return "Dynamos increase your ship's energy regeneration speed.";
    case 70: return "Weapon stabilizers steady your guns so that your shots fly truer.";
    case 71: return "Bullet accelerators make your projectiles fly faster.";
    case 72: return "Beam extenders lengthen the reach of your beam weapons.";
    case 73: return "Neutron plating reduces the damage your ship takes from enemy fire.";
    case 79: return "The Inertia Disruptor can knock out the steering of enemy ships.";
    case 80: return "Afterburners give your ship an extra kick of speed when you need it.";
    case 81: return "Point Defense can neutralize enemy weapons headed your way.";
    case 82: return "Photon Torpedoes will incinerate most anything in their path.";
    case 83: return "The magnetic Rail Gun fires deadly slugs at tremendous speed.";
    case 84: return "The Tractor Beam can hold down enemy ships.";
    case 85: return "Allows cloaking to hide your ship to all but those with Battle Scanners.";
    case 86: return "Surface missiles can strike the defenses of a planet from orbit.";
    case 87: return "Flower Power is a muon-quark pair explosive burst that depletes the energy of enemy ships who come into contact with it.";
    case 88: return "The Cargo Disruptor sonic shock weapon can peel off the cargo of nearby ships.";
    case 89: return "The Repeller fiercely pushes objects away from your ship.";
    case 90: return "Reverse guns fire backwards at your enemy as you leave him in the dust.";
    case 91: return "Anti-Gravity Bombs are projectile charges that can keep enemies at bay if you can aim them well enough.";
    case 92: return "The EMP Blaster can knock out the thrusters of enemy ships, leaving them drifting and defenseless.";
    case 93: return "This is alien technology we do not yet understand!";
    case 144: return "A computing device of alien origin, provides +2 wisdom.";
    case 145: return "A form-fitting pressure suit, gives +2 dexterity.";
    case 146: return "A necklace that makes anyone beautiful, +2 charisma.";
    case 147: return "A humming device that makes your words more convincing, for better deals when you trade.";
    case 148: return "A cloak that keeps your true identity hidden from those who would hunt you.";
    case 149: return "A mapping device that can find shortcuts, decreases warp fuel use.";
    case 150: return "This device increases the effectiveness of shields.";
    case 151: return "This generator increases the speed of energy generation.";
    default: return nullptr;
    }
}

// Codes whose fixed text stands alone. Widening these ranges needs a matching case in
// FixedDescription, or ItemDescription would build a string from null.
bool ReplacesOpening(int code)
{
    return (code >= 3 && code <= 10) || IsAugmentItem(code);
}

// Guns and scanners, modules, and special weapons: the codes whose text follows the mounting
// sentence. The same tie to FixedDescription holds here. Codes 74 to 78 are in the module range
// but have no text, so they are left out.
bool AppendsToOpening(int code)
{
    return (code >= 11 && code <= 20) || (code >= 62 && code <= 73) || (code >= 79 && code <= 93);
}

// The format must hold exactly one conversion, for an int. snprintf cuts the result at 159
// characters, which both texts passed in stay below; a longer text would lose its end without
// notice.
std::string WithNumber(const char* format, int number)
{
    char text[160];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

// Only grades 1 and 2 add a prefix. Grade 2 with plural mode turns code 11 into "Super Plasma
// Shooters", while grade 1 turns code 114 into "Sweet Metal Ore" in each mode, since resources
// take no ending.
std::string ItemName(int code, int grade, int pluralMode)
{
    std::string name;
    const bool resource = IsResourceItem(code);
    if (grade == 1)
        name = resource ? "Sweet " : "Upgraded ";
    else if (grade == 2)
        name = resource ? "Refined " : "Super ";

    // Class 2 (resources) never gets an "s", class 1 (weapons and ships) gets it only in plural
    // mode, and class 0 (the rest) gets it in generic mode too. So in generic mode code 17 reads
    // "Broadband Scanners" but code 11 reads "Plasma Shooter".
    const int wordClass = resource ? 2 : (IsWeaponItem(code) || IsShipItem(code)) ? 1 : 0;
    name += BaseName(code);
    // The prefix is already in place at this point, so these names keep their grade, as in
    // "Upgraded Afterburners".
    if (EndsWithoutPlural(code))
        return name;
    bool plural;
    // Neutron Plating is a module and so class 0, which would make it "Neutron Platings" in
    // generic mode; this test keeps the ending for plural mode alone.
    if (code == ItemCode::NeutronPlating)
        plural = pluralMode == ItemNamePlural;
    else if (wordClass == 0)
        plural = pluralMode == ItemNameGeneric || pluralMode == ItemNamePlural;
    else
        plural = wordClass == 1 && pluralMode == ItemNamePlural;
    if (plural)
        name += "s";
    return name;
}

// Number 0 becomes item code 0 and reads "None". Numbers 1 to 8 are class 0 items in ItemName, so
// generic mode adds an "s" except to numbers 1 and 5.
std::string AugmentName(int augmentNumber, int grade, int pluralMode)
{
    return ItemName(AugmentItemCode(augmentNumber), grade, pluralMode);
}

// The flag makes no difference for numbers 1 to 8, because augment texts stand without an opening.
// Number 0 gives "unknownSID".
std::string AugmentTooltipText(int augmentNumber)
{
    return ItemDescription(AugmentItemCode(augmentNumber), false);
}

// Generic mode leaves weapon names in the singular, so number 1 reads "Inertia Disruptor", while
// number 2 reads "Afterburners" because the table name is plural itself.
std::string SpecialWeaponName(int specialNumber)
{
    if (specialNumber == 0)
        return "Proximity Warp";
    return ItemName(SpecialWeaponIndexToItem(specialNumber), 0, ItemNameGeneric);
}

// Takes a hardware kind, not an item code, and the two differ from 4 on: kind 4 is the Beacon, but
// item code 4 is the Compound Mine, whose kind is 10. Convert with ItemToHardwareKind first.
std::string HardwareName(int hardwareKind)
{
    switch (hardwareKind) {
    case 0: return "Nothing";
    case 1: return "Nuke";
    case 2: return "Negotiator";
    case 3: return "Mine";
    case 4: return "Beacon";
    case 5: return "Biodome Kit";
    case 6: return "Flak Cannon";
    case 7: return "Laser Cannon";
    case 9: return "Passenger";
    case 10: return "Compound Mine";
    default: return "Error HW";
    }
}

// The opening depends on the group of the code and on primaryOnly, which allows just the sentence
// for weapons. Code 17 with primaryOnly set gives its scanner text alone; without it, the sentence
// about 8 modules comes first.
std::string ItemDescription(int code, bool primaryOnly)
{
    std::string text;
    if (primaryOnly) {
        if (IsWeaponItem(code))
            text = "Your ship can have 1 primary weapon. ";
    } else if (IsWeaponItem(code)) {
        // Weapons must be tested before mountable items, because IsMountableItem accepts weapons
        // too and they would get the module sentence.
        text = "Your ship can have up to 3 weapons mounted. ";
    } else if (IsMountableItem(code)) {
        text = "You may have up to 8 modules mounted. ";
    }

    if (code == ItemCode::Nuke)
        return WithNumber("The Nuke is an auto-aiming, single-fire missile weapon that can do up to %d shields worth of damage.", 2000);
    if (code == ItemCode::Negotiator)
        return WithNumber("The G-14 Negotiator is an auto-aiming, single-fire missile that can do up to %d shields worth of damage.", 900);
    if (ReplacesOpening(code))
        return FixedDescription(code);
    if (AppendsToOpening(code))
        return text + FixedDescription(code);
    // Codes without a text keep their opening: 113 gives the weapon sentence followed by
    // "unknownSID", while hull 36 gives "unknownSID" alone.
    return text + "unknownSID";
}

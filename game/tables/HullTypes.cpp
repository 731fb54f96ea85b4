/*
 * Holds the built-in figures of the 16 hulls and derives a ship's basic performance from them.
 * FillHull copies one row into a GShipType, and the Base functions and ShieldCapacity then compute
 * from the small class numbers stored there, so their results describe a hull only once it has
 * been filled in. They read the object rather than the table, and a class changed afterwards
 * changes the result. HullPriceWeight stands apart: it needs just a hull number and no object.
 */
#include "game/tables/HullTypes.h"

#include <array>

namespace {

// One row of the hull table. Rows are filled by position, and the ten integers in the middle share
// one type, so two swapped figures would compile without complaint. Speed, turn, acceleration,
// energy, fuel and shield are classes that the GShipType functions convert; cargo, price and bays
// are plain amounts.
struct HullRow {
    const char* name;
    const char* maker;
    int32_t speed, turn, acceleration, energy, fuel;
    int32_t cargo, shield, price, bays, special;
    float effectDistance;
    bool effectA, effectB;
    const char* description;
};

// The position is the hull number, which HullPriceWeight also switches on, so new hulls belong at
// the end. The special weapon has numbering of its own: hull 3 carries 6 and hull 6 carries 10.
// The effect distance is above zero exactly in the rows that set effectB, and only the Merchant
// Freighter sets both flags.
constexpr std::array<HullRow, 16> kHulls = {{
    {"Escape Pod", "Initech", 8, 6, 7, 3, 6, 1, 1, 92000, 2, 0, 16.0f, false, true,
     "Every ship comes equipped with one of these Escape Pods, manufactured by Initech. You'll have to make your escape in one of these if your ship blows up. The proximity warp feature can help you escape aggressive forces."},
    {"Merchant Cruiser", "Hondo Motors", 4, 6, 5, 4, 6, 45, 4, 28000, 8, 2, 29.0f, false, true,
     "This is your standard model spaceship for cruising the galaxy. Competent in most areas of performance and pretty cheap too, afterburners will provide you with an extra kick of speed when you need it."},
    {"Merchant Freighter", "Yotodo Warp Drives", 6, 7, 6, 7, 7, 100, 7, 74000, 8, 3, 41.0f, true, true,
     "When you're ready to move into the world of luxury space travel, the Merchant Freighter may be right for you. With extra shields, cargo, and warp efficiency, this ship is a nice upgrade from the Merchant Cruiser. Its Point Defense can neutralize enemy weapons headed your way."},
    {"Corporate Flagship", "Blacksburg Technologies", 8, 4, 3, 8, 7, 200, 9, 900000, 16, 6, 39.0f, false, true,
     "Available only to CEOs of corporations, this is a powerful ship indeed. Equipped with a quad fission engine, this baby cranks out energy and horsepower. It has good cargo capacity and 16 hardware bays. The tractor beam can hold down enemy ships."},
    {"Imperial Starcruiser", "General Warp Drives", 9, 6, 7, 9, 6, 150, 9, 1930000, 8, 4, 22.0f, false, true,
     "The Imperial Starcruiser represents the pinnacle of government-contracted technology. You can't find a better vehicle than this in all the galaxy, but the UN only allows sale of it to commissioned captains. The Photon Torpedo will incinerate most anything in its path."},
    {"Battleship", "Tartakov Industries", 8, 7, 7, 8, 5, 50, 8, 260000, 8, 5, 0.0f, true, false,
     "The galaxy can be a dangerous place. Many captains wish to travel in a well-armed vehicle. Tartakov Industries has equipped the awesome Battleship with good shields capacity, superb energy generation rate, and a deadly magnetic rail gun."},
    {"Tyrolean Falcon", "Maravelli Bros.", 7, 6, 6, 8, 6, 55, 6, 21000, 8, 10, 0.0f, true, false,
     "The Tyrolean Falcon is a cost-effective combat ship. The Cargo Disruptor sonic shock weapon can peel off the cargo of nearby ships, and the Falcon comes equipped with a Shield Furnace, to convert resources into shields on the go."},
    {"The Avenger", "GloboChem", 8, 7, 7, 8, 6, 50, 6, 280000, 8, 7, 14.0f, false, true,
     "This advanced combat ship can literally hide in the shadows of deep space. Employing a six million-PPI elecromagnetic refraction matrix over its exterior hull, the Avenger can only be detected by Battle Scanners when cloaked."},
    {"The Vulture", "Microshaft Corporation", 4, 4, 4, 7, 5, 30, 4, 112000, 8, 8, 0.0f, true, false,
     "A mediocre combat ship that excels in taking out deployed defenses. Equipped with unlimited hydro-blast homing missiles, this baby takes out laser and flak cannons like nobody's business."},
    {"The Dreamsower", "Green Mountain Propulsion", 4, 3, 2, 3, 4, 250, 3, 275000, 8, 9, 12.0f, false, true,
     "This gigantic colonial transport ship has incredible cargo capacity but is slow and has a limited shield maximum. The muon-quark pair explosive burst, commonly referred to as Flower Power, depletes the energy of enemy ships who come into contact with it."},
    {"The Garbage Barge", "BGF Unlimited", 5, 6, 7, 4, 4, 100, 4, 49000, 24, 1, 26.0f, false, true,
     "This slow, cheap freighter has the unique ability to carry up to 24 hardware items. The Inertia Disruptor weapon can knock out the steering of enemy ships."},
    {"The Galaxy Whale", "American Biolabs", 8, 6, 4, 6, 6, 160, 6, 525000, 8, 11, 14.0f, false, true,
     "With almost as much cargo room as the Dreamsower, this gigantic trading vessel is a bit more practical for defense with better shielding, and the handy ability to fiercely repel objects away from itself."},
    {"Scout Marauder", "Saimatsu Corp.", 8, 6, 6, 5, 8, 50, 5, 45000, 8, 12, 0.0f, true, false,
     "One of the most fuel efficient ships in the galaxy, this little scouter is cheap and light. It's fitted with an extra pair of reverse guns you can fire backwards at your enemy as you leave him in the dust."},
    {"The Antarean SpeedStar", "Mariposa Design", 8, 4, 4, 4, 9, 100, 7, 780000, 8, 13, 0.0f, true, false,
     "With excellent warp fuel efficiency and good cargo capacity, the SpeedStar is a fine model for those who can afford it. The projectile anti-gravity charge can keep enemies at bay if you can aim it well enough."},
    {"Intergalactic Relic", "The Intergalactics", 8, 9, 8, 9, 7, 160, 9, 100000, 16, 15, 0.0f, true, false,
     "Reports are sketchy and this ship's very existence may be only a rumor."},
    {"Sethdar Cruiser", "Syth Enterprises", 8, 9, 8, 9, 6, 110, 9, 1180000, 8, 14, 36.0f, false, true,
     "This state-of-the-art new ship is hard to find. Don't let its bulky appearance fool you, this puppy handles well and features the deadly EMP blast which can knock out the thusters of enemy ships, rendering them defenseless, drifting ducks."},
}};

}  // namespace

void GShipType::FillHull(int number)
{
    // An unknown number leaves the object untouched, hullNumber included, so it keeps describing
    // whatever hull it held before. Nothing is returned to tell the caller, who can compare
    // hullNumber afterwards.
    if (number < 0 || number >= static_cast<int>(kHulls.size()))
        return;
    const HullRow& row = kHulls[static_cast<size_t>(number)];
    hullNumber = number;
    name = row.name;
    maker = row.maker;
    speedClass = row.speed;
    turnClass = row.turn;
    accelerationClass = row.acceleration;
    energyClass = row.energy;
    fuelClass = row.fuel;
    cargoHolds = row.cargo;
    shieldClass = row.shield;
    price = row.price;
    hardwareBays = row.bays;
    specialWeapon = row.special;
    description = row.description;
    effectA = row.effectA;
    effectB = row.effectB;
    effectDistance = row.effectDistance;
}

float GShipType::BaseTopSpeed() const
{
    // The table's classes 4 to 9 give 480 to 580, so even the slowest hull has more than four
    // fifths of the fastest one's speed.
    return 400.0f + 20.0f * static_cast<float>(speedClass);
}

float GShipType::BaseTurnSpeed() const
{
    // Classes 3 to 9 in the table give 37 to 61.
    return 25.0f + 4.0f * static_cast<float>(turnClass);
}

float GShipType::BaseAcceleration() const
{
    // Classes 2 to 8 in the table give 164 to 236.
    return 140.0f + 12.0f * static_cast<float>(accelerationClass);
}

float GShipType::BaseEnergy() const
{
    // Classes 3 to 9 in the table give 109 to 139.
    return 94.0f + 5.0f * static_cast<float>(energyClass);
}

float GShipType::BaseFuelFactor() const
{
    // Unlike the other figures this one falls as the class rises: the SpeedStar's class 9 gives 6,
    // the Dreamsower's class 4 gives 11. It would reach zero at class 15, so a caller that divides
    // by it depends on classes staying below that.
    return 15.0f - static_cast<float>(fuelClass);
}

int32_t GShipType::ShieldCapacity() const
{
    // Catches zero and negative classes as well; in the table only the Escape Pod, with class 1,
    // ends here.
    if (shieldClass <= 1)
        return 1000;
    // Classes 2 to 6 rise evenly from 6000 to 8000; the Merchant Cruiser's class 4 gives 7000.
    // Class 7 then jumps to 12000, which is why the higher classes are listed one by one.
    if (shieldClass <= 6)
        return 500 * shieldClass + 5000;
    switch (shieldClass) {
    case 7: return 12000;
    case 8: return 14000;
    case 9: return 16000;
    // Lower classes have already returned, so this is reached only from class 10 up, which no hull
    // in the table has.
    default: return 25000;
    }
}

// Keyed by the row position in kHulls, not by the price there, and the two do not rise together:
// the Battleship costs 260000 and weighs 3000, while the Avenger costs 280000 and weighs 1375.
float HullPriceWeight(int hullNumber)
{
    switch (hullNumber) {
    case 0: return 62.5f;
    case 1: return 1250.0f;
    case 2: return 1625.0f;
    case 3: case 11: return 3375.0f;
    case 4: return 4000.0f;
    case 5: return 3000.0f;
    case 6: return 1125.0f;
    case 7: return 1375.0f;
    case 8: return 2750.0f;
    case 9: return 3750.0f;
    case 10: return 3250.0f;
    case 12: return 1062.5f;
    case 13: return 2000.0f;
    case 14: return 3875.0f;
    case 15: return 3500.0f;
    // Negative numbers and those from 16 up get a middling weight rather than zero, so an unknown
    // hull still counts.
    default: return 1875.0f;
    }
}

/*
 * Translates the numbers used for buildings, governments, discoveries, difficulty, morale and star
 * colours into text, and two of them into values. Each lookup by number passes through InTable
 * before it touches its table, so a number out of range ends in a fallback. Morale takes two
 * steps: MoraleLevel turns the raw score into a level, which MoraleName then turns into a word.
 */
#include "game/tables/GameTables.h"

#include <array>

namespace {

constexpr std::array<const char*, ColonyBuildingTypeCount> kBuildingNames = {
    "Refinery", "Refinery Level 2", "Refinery Level 3", "Biodome", "Biodome Level 2", "Biodome Level 3",
    "Radio Receiver", "Broadcast Receiver", "Weapons Factory", "Solar Cannon", "Church of Earth",
    "Deep Sea Explorer", "Atom Smasher", "Heater Core", "Artesian Well", "Lava Mill", "Ion Tower", "I-G Shrine",
    "Spice Mine", "Entertainment",
};

constexpr std::array<const char*, 4> kGovernmentNames = {"Directorship", "Prison", "Democracy", "Socialism"};

struct Discovery {
    const char* name;
    const char* abbreviation;
};

// Eight of the abbreviations, such as "Org" for Geothermal Refrigeration, do not shorten the
// discovery's name but equal the short forms of cargo kinds in CargoNames.cpp.
constexpr std::array<Discovery, ColonyDiscoveryCount> kDiscoveries = {{
    {"Weather Prediction", "WP"}, {"Geothermal Refrigeration", "Org"}, {"Industrial Complex", "IC"},
    {"Military Tradition", "MT"}, {"Native Plants", "Med"}, {"Advanced Architecture", "Arch"},
    {"Advanced Engineering", "Equ"}, {"Spectroscopes", "Ura"}, {"Commodities Market", "CM"}, {"Drilling", "Oil"},
    {"Strip Mining", "Ore"}, {"Advanced Aerodynamics", "Aero"}, {"Stock Market", "SMark"},
    {"Bacteria Farming", "Ana"}, {"Spice Mining", "Spi"}, {"Channel Descrambling", "CD"},
}};

constexpr std::array<const char*, 5> kDifficultyNames = {"Very Easy", "Easy", "Medium", "Hard", "Very Hard"};
// Runs parallel to kDifficultyNames, so the two must keep the same length and order.
constexpr std::array<float, 5> kDifficultyModifiers = {0.15f, 0.1f, 0.05f, 0.0f, -0.05f};

// The lowest morale of levels 0..8; anything lower is level 9.
constexpr std::array<float, 9> kMoraleFloors = {800.0f, 300.0f, 200.0f, 100.0f, 20.0f, -50.0f, -100.0f, -200.0f, -300.0f};
constexpr std::array<const char*, 10> kMoraleNames = {
    "Unity", "Jubilant", "Happy", "Content", "Steadfast", "Neutral", "Downcast", "Broken", "Hopeless", "In Revolt",
};

constexpr std::array<const char*, 9> kStarColorNames = {
    "Yellow", "Orange", "Red", "Brown", "Blue", "Blue-White", "White", "Green", "Black",
};

// The size is cast to int so that a negative index compares as negative and is rejected.
template <typename Table>
bool InTable(const Table& table, int index)
{
    return index >= 0 && index < static_cast<int>(table.size());
}

std::string WithLevel(const char* text, int level)
{
    std::string result = text;
    if (level > 0)
        result += " lvl " + std::to_string(level);
    return result;
}

}  // namespace

std::string BuildingName(int type)
{
    return InTable(kBuildingNames, type) ? kBuildingNames[static_cast<size_t>(type)] : "Nothing";
}

std::string GovernmentName(int type)
{
    return InTable(kGovernmentNames, type) ? kGovernmentNames[static_cast<size_t>(type)] : "UnknownGovernment";
}

std::string DiscoveryName(int type, int level)
{
    // The level is added to the fallback too: type 12 at level 3 gives "Stock Market lvl 3", type
    // 16 at level 3 gives "Error lvl 3".
    return WithLevel(InTable(kDiscoveries, type) ? kDiscoveries[static_cast<size_t>(type)].name : "Error", level);
}

std::string DiscoveryAbbreviation(int type, int level)
{
    return WithLevel(InTable(kDiscoveries, type) ? kDiscoveries[static_cast<size_t>(type)].abbreviation : "Error", level);
}

std::string DifficultyName(int level)
{
    return InTable(kDifficultyNames, level) ? kDifficultyNames[static_cast<size_t>(level)] : "unknown";
}

float DifficultyModifier(int level)
{
    // An unknown level gets 0, the same modifier as level 3, "Hard".
    return InTable(kDifficultyModifiers, level) ? kDifficultyModifiers[static_cast<size_t>(level)] : 0.0f;
}

int MoraleLevel(float morale)
{
    // The first floor reached wins, which works only while the floors descend. A morale of 250
    // misses 800 and 300 but reaches 200, so it is level 2, "Happy"; exactly -50 still counts as
    // level 5.
    for (size_t level = 0; level < kMoraleFloors.size(); ++level) {
        if (morale >= kMoraleFloors[level])
            return static_cast<int>(level);
    }
    return 9;
}

std::string MoraleName(int level)
{
    return InTable(kMoraleNames, level) ? kMoraleNames[static_cast<size_t>(level)] : "Error";
}

std::string StarColorName(int color)
{
    return InTable(kStarColorNames, color) ? kStarColorNames[static_cast<size_t>(color)] : "Error";
}

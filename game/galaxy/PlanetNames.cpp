/*
 * Builds display names for planets and moons. FormatPlanetName joins system name, Roman numeral
 * and moon letter, but sends a system called "sol", in any letter case, to the two name tables. It
 * takes 0-based indexes while the tables count from 1, hence the added ones.
 */
#include "game/galaxy/PlanetNames.h"

#include "engine/core/StringUtil.h"

#include <array>

std::string SolPlanetName(int planetNumber)
{
    static const std::array<const char*, 9> kNames = {"Mercury", "Venus",  "Earth",   "Mars", "Jupiter",
                                                      "Saturn",  "Uranus", "Neptune", "Pluto"};
    if (planetNumber < 1 || planetNumber > 9)
        return "Error";
    return kNames[static_cast<size_t>(planetNumber - 1)];
}

std::string SolMoonName(int planetNumber, int moonNumber)
{
    switch (planetNumber) {
    case 3:
        // Planets with a single listed moon ignore moonNumber, so every moon index of planet 3
        // gives this name.
        return "Luna";
    case 5: {
        static const std::array<const char*, 4> kJupiter = {"Io", "Europa", "Ganymede", "Callisto"};
        return (moonNumber >= 1 && moonNumber <= 4) ? kJupiter[static_cast<size_t>(moonNumber - 1)] : "Error";
    }
    case 6:
        return "Titan";
    case 7:
        // The table names only two moons of Uranus; a third falls through to Neptune's.
        return moonNumber == 1 ? "Titania" : moonNumber == 2 ? "Oberon" : "Triton";
    case 8:
        return "Triton";
    case 9:
        return "Charon";
    default:
        return "Error";
    }
}

std::string FormatPlanetName(const std::string& systemName, int planet, int moon)
{
    const bool isPlanet = moon == 255 || moon == -1;
    if (!Brisk::EqualsNoCase(systemName, "sol")) {
        std::string text = systemName + " " + Brisk::RomanNumeral(planet + 1);
        if (!isPlanet)
            text += static_cast<char>('a' + moon);
        return text;
    }
    // Planet 4 with moon 1 becomes planet number 5 and moon number 2, "Europa".
    return isPlanet ? SolPlanetName(planet + 1) : SolMoonName(planet + 1, moon + 1);
}

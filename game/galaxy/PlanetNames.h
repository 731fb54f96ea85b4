#pragma once

#include <string>

// The names of planets and moons: "Vega III" and "Vega IIIb" after their system, and
// in Sol the names of the solar system ("Earth", "Luna"). Indexes the tables do not
// cover give "Error" parts; nothing fails.

std::string SolPlanetName(int planetNumber);
std::string SolMoonName(int planetNumber, int moonNumber);
// planet and moon are 0-based; a moon of 255 or -1 names the planet itself.
std::string FormatPlanetName(const std::string& systemName, int planet, int moon);

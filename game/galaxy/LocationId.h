#pragma once

#include <cstdint>
#include <string>

// A place in the galaxy (a colony, a planet or moon, a station, a mission target) is a
// 32-bit location id: star system in bits 0-15, planet in 16-23, moon in 24-27 and an
// extra nibble in 28-31, each field all ones for "none". Inside a star system a 16-bit
// orbit slot names a planet (low byte) and moon (bits 8-11), or from 10 up a station.
// The unpackers answer -1 for a "none" field; nothing here fails.

// The packed location id, or with compact set the 8-bit form
// (system & 7) << 5 | (planet & 7) << 2 | (moon & 3).
int MakeLocation(int system, int planet, int moon, int extra, bool compact);
void SplitLocation(int location, int& system, int& planet, int& moon);
int LocationSystem(int location);
int LocationPlanet(int location);
int LocationMoon(int location);

int PackOrbitSlot(int planet, int moon);
int LocationToOrbitSlot(int location);
int OrbitSlotPlanet(int slot);
int OrbitSlotMoon(int slot);
int OrbitSlotPortIndex(int slot);

// "Planet: IVb, Vega": the Roman numeral of planets 0-10 and the letter of moons 0-4,
// either left out when out of range.
std::string PlanetLabel(const std::string& systemName, int planet, int moon);

/*
 * Packs and unpacks location ids and orbit slots by masking and shifting. A -1 masks to an
 * all-ones field, which the unpackers turn back into -1, so "none" needs no special case when
 * packing. A value too large for its field is cut to the low bits, not refused.
 */
#include "game/galaxy/LocationId.h"

#include "engine/core/StringUtil.h"

namespace {

constexpr uint32_t kNoSystem = 0xFFFF;
constexpr uint32_t kNoPlanet = 0xFF;
constexpr uint32_t kNoMoon = 15;

uint32_t Bits(int location)
{
    // Unsigned, so that a right shift brings in zeros, not copies of the sign bit, when the extra
    // nibble sets bit 31.
    return static_cast<uint32_t>(location);
}

}  // namespace

int MakeLocation(int system, int planet, int moon, int extra, bool compact)
{
    if (compact)
        return static_cast<int>((Bits(system) & 7u) << 5 | (Bits(planet) & 7u) << 2 | (Bits(moon) & 3u));
    // System 5, planet 2, moon 1 and extra 0 give 0x01020005.
    return static_cast<int>((Bits(system) & 0xFFFFu) | (Bits(planet) & 0xFFu) << 16 | (Bits(moon) & 15u) << 24 | (Bits(extra) & 15u) << 28);
}

void SplitLocation(int location, int& system, int& planet, int& moon)
{
    system = LocationSystem(location);
    planet = LocationPlanet(location);
    moon = LocationMoon(location);
}

int LocationSystem(int location)
{
    const uint32_t value = Bits(location) & 0xFFFFu;
    return value == kNoSystem ? -1 : static_cast<int>(value);
}

int LocationPlanet(int location)
{
    const uint32_t value = Bits(location) >> 16 & 0xFFu;
    return value == kNoPlanet ? -1 : static_cast<int>(value);
}

int LocationMoon(int location)
{
    const uint32_t value = Bits(location) >> 24 & 15u;
    return value == kNoMoon ? -1 : static_cast<int>(value);
}

int PackOrbitSlot(int planet, int moon)
{
    return static_cast<int>((Bits(moon) & 0xFFu) << 8 | (Bits(planet) & 0xFFu));
}

int LocationToOrbitSlot(int location)
{
    const int planet = LocationPlanet(location);
    const int moon = LocationMoon(location);
    // The moon is widened from its 4-bit "none" to a full byte: planet 2 without a moon gives
    // 0xFF02, which OrbitSlotMoon still reads as -1.
    return PackOrbitSlot(planet < 0 ? 0xFF : planet, moon < 0 ? 0xFF : moon);
}

int OrbitSlotPlanet(int slot)
{
    const uint32_t value = Bits(slot) & 0xFFu;
    return value == 255u ? -1 : static_cast<int>(value);
}

int OrbitSlotMoon(int slot)
{
    const uint32_t value = Bits(slot) >> 8 & 15u;
    return value == 15u ? -1 : static_cast<int>(value);
}

int OrbitSlotPortIndex(int slot)
{
    const uint32_t value = Bits(slot) & 0xFFu;
    // A low byte of 12 is port index 2. OrbitSlotPlanet answers 12 for the same slot, so a caller
    // has to tell the two apart.
    return value >= 10u && value != 255u ? static_cast<int>(value) - 10 : -1;
}

std::string PlanetLabel(const std::string& systemName, int planet, int moon)
{
    std::string label = "Planet: ";
    if (planet >= 0 && planet <= 10)
        label += Brisk::RomanNumeral(planet + 1);
    if (moon >= 0 && moon <= 4)
        label += static_cast<char>('a' + moon);
    return label + ", " + systemName;
}

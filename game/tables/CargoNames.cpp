/*
 * Gives cargo kinds their display texts, optionally wrapped in colour tags. Both public lookups go
 * through Label, which checks the index and builds the text, so they treat unknown cargo and
 * colour alike.
 */
#include "game/tables/CargoNames.h"

#include <array>

namespace {

struct CargoKind {
    const char* name;
    const char* abbreviation;
    const char* colourTag;
};

constexpr std::array<CargoKind, CargoKindCount> kCargo = {{
    {"Metal Ore", "Ore", "~{brown}~"},
    {"Anaerobes", "Ana", "~{purple}~"},
    {"Medicine", "Med", "~{white}~"},
    {"Organics", "Org", "~{green}~"},
    {"Oil", "Oil", "~{blue}~"},
    {"Uranium", "Ura", "~{yellow}~"},
    {"Equipment", "Equ", "~{red}~"},
    {"Spice", "Spi", "~{cyan}~"},
    {"Colonists", "Col", "~{peach}~"},
    {"Shields", "Shi", "~{lightblue}~"},
    {"Cargo Holds", "Car", "~{gray}~"},
}};

constexpr const char* kPreviousColour = "~{prevcolor}~";

// The member pointer selects which text of the row is used. Index 7 with colour gives
// "~{cyan}~Spice~{prevcolor}~" through CargoName, while index 11 gives "Unk~{prevcolor}~" through
// CargoAbbreviation.
std::string Label(int index, bool coloured, const char* CargoKind::*text, const char* unknown)
{
    if (!IsValidCargoIndex(index))
        return coloured ? std::string(unknown) + kPreviousColour : unknown;
    const CargoKind& kind = kCargo[static_cast<size_t>(index)];
    // The explicit std::string is needed because two char pointers cannot be added.
    return coloured ? std::string(kind.colourTag) + kind.*text + kPreviousColour : kind.*text;
}

}  // namespace

bool IsValidCargoIndex(int index)
{
    return index >= 0 && index < CargoKindCount;
}

std::string CargoName(int index, bool coloured)
{
    return Label(index, coloured, &CargoKind::name, "Unknown cargo");
}

std::string CargoAbbreviation(int index, bool coloured)
{
    return Label(index, coloured, &CargoKind::abbreviation, "Unk");
}

#pragma once

#include <string>

// The names, three-letter short forms and colour tags of the cargo kinds (cargo index
// 0-8 the goods, 9 shields, 10 cargo holds). With colour, a known name is wrapped in its
// colour tag and "~{prevcolor}~"; an unknown index reads "Unknown cargo" / "Unk" and gets
// only the closing tag, so the colour in force before it comes back either way.

constexpr int CargoKindCount = 11;

bool IsValidCargoIndex(int index);
std::string CargoName(int index, bool coloured);
std::string CargoAbbreviation(int index, bool coloured);

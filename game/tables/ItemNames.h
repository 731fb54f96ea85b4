#pragma once

#include <string>

// The texts shown for item codes: the display name with its grade prefix and plural
// ending, the names of hardware kinds, special weapons and augments, and the help text
// of the shop and status screens. Any int is accepted; codes without a name of their own
// read "unknown" (names) or "unknownSID" (descriptions).

// Plural modes of ItemName.
enum ItemNameMode {
    ItemNameGeneric = 0,   // plural for countable things
    ItemNameSingular = 1,
    ItemNamePlural = 2,
};

std::string ItemName(int code, int grade, int pluralMode);
std::string AugmentName(int augmentNumber, int grade, int pluralMode);
// What an augment does, for its tooltip: the description of its item.
std::string AugmentTooltipText(int augmentNumber);
std::string SpecialWeaponName(int specialNumber);
std::string HardwareName(int hardwareKind);
std::string ItemDescription(int code, bool primaryOnly);

#pragma once

#include <string_view>

// Checks of character names shared by the servers' sides of the socket library.

// How far a name lies from a reference name: 1 for names equal without regard to
// case, growing with every differing position (early positions weigh most, a
// letter swapped with its neighbour half as much) and with missing length. 0 when
// either text has 256 characters or more.
int NameDifferenceScore(std::string_view name, std::string_view reference);

// False when the name is reserved for staff: too close (a score below 70) to one of
// the staff names, or containing "admin" or a staff name's stem in any case. True
// when a player may take it.
bool IsReservedName(std::string_view name);

// True for a non-empty text of decimal digits only.
bool IsAllDigits(std::string_view text);

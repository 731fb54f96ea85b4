#pragma once

#include <string>

// Checks of what the player types before it is sent (character names, e-mail addresses,
// the colour of a name) and the two small functions that split a prize pool by finishing
// place. Pure functions; any text or number is accepted.

// 2 to 15 characters, each a letter, a digit, an apostrophe, a hyphen or a full stop.
bool IsValidPersonName(const std::string& text);
bool IsValidEmailAddress(const std::string& text);
// Black is allowed; otherwise red and green at most 225 and not both below 60.
bool IsAllowedNameColor(int red, int green, int blue);

// The share of a pool that finishing place (counted from 0) wins out of places.
float PlaceShare(int place, int places);
// Half the value, whole, at most 20.
int HalfCapped(int value);

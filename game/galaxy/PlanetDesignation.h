#pragma once

#include "game/galaxy/GalaxyLocation.h"

#include <string>

// The parts of a typed destination that name a place inside a star system: a planet
// by number or Roman numeral with an optional moon letter ("3b", "IIIb"), or a port
// word ("p", "po", "por", "port"). They read only the given text and never fail;
// anything unrecognised leaves the fields at their none values.

// The length (1-4) of the port word the text begins with, or 0. p, po and por count
// only when a blank follows; port when no letter follows.
int IsPortWord(const std::string& text);

// Splits "Vega IIIb" into the designation "IIIb" and the name "Vega", or "port Vega"
// into "port " and "Vega". False when the text does not end in a designation.
bool SplitPlanetDesignation(const std::string& text, std::string& designation, std::string& name);

// A location holding only planet index, moon index and target kind.
GalaxyLocation ParsePlanetDesignation(const std::string& text);

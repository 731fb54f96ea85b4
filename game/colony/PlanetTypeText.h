#pragma once

#include <cstdint>
#include <string>

// The name a planet type is shown by: with its colour tag in front for a rich text, or
// `plain`. A type the table does not know (a newer server's, or a negative one) is
// "unknown type", never an empty text or a read past the table.
std::string PlanetTypeText(int32_t type, bool plain);

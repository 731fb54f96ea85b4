#pragma once

#include <string>

// The session's names for planet types, which the colony records put in their status
// texts. The session implements it and installs itself for its lifetime; while none
// is installed the colony's texts leave the type name out (an empty text).
class PlanetTypeNames {
public:
    virtual ~PlanetTypeNames() = default;

    // The session's text for a planet type.
    virtual std::string PlanetTypeName(int planetType, int flag) const = 0;
};

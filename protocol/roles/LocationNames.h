#pragma once

#include <cstdint>
#include <string>

// The names the notice and scan handlers put into their lines, from the galaxy model
// and the player's current location. The galaxy model installs it. With none
// installed the names are empty and the current planet and station are absent.
class LocationNames {
public:
    virtual std::string SystemName(int32_t systemId) const = 0;
    virtual std::string PlanetName(int32_t systemId, int32_t planet, int32_t moon) const = 0;
    // The current planet's type name and the current location's name; false when the
    // player is not at a planet.
    virtual bool CurrentPlanet(std::string& typeName, std::string& locationName) const = 0;
    // The name the current station goes by; false when the player is at no station.
    virtual bool CurrentStationName(std::string& name) const = 0;

protected:
    ~LocationNames() = default;
};

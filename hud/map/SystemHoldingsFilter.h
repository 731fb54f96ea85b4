#pragma once

#include <cstdint>

// What the galaxy map's "Holdings" asks of the holdings screen it has just opened:
// show only the colonies of one star system. The open screen installs it; with none
// installed the map logs the call as not handled and the screen (if any) keeps its
// filter.
class SystemHoldingsFilter {
public:
    // Only the colonies of the star system with that id; a negative id changes nothing.
    virtual void FilterToSystem(int32_t system) = 0;

protected:
    ~SystemHoldingsFilter() = default;
};

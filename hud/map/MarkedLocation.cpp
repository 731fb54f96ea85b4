/*
 * Holds one location id shared by the accessors, and turns it into an orbit slot only when its
 * system matches the one asked for.
 */
#include "hud/map/MarkedLocation.h"

#include "game/galaxy/LocationId.h"

namespace {

int32_t markedLocation = MarkedLocation::kNone;

}  // namespace

int32_t MarkedLocation::Get()
{
    return markedLocation;
}

void MarkedLocation::Set(int32_t location)
{
    markedLocation = location;
}

int MarkedLocation::InSystem(int system)
{
    if (markedLocation == kNone || system < 0 || LocationSystem(markedLocation) != system)
        return -1;
    return LocationToOrbitSlot(markedLocation);
}

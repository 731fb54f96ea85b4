#pragma once

#include "protocol/roles/SpaceCombat.h"

#include <cstdint>

// A move of the player to another place, as the server orders it: kind 0 is open
// space in star system `place`; for the other kinds (a station, a star base, a
// planet) `place` is the place code (low byte the planet index, bits 8 and up the
// moon index, 255 for none) and `c` the star system.
struct LocationChange {
    uint8_t kind = 0;
    uint32_t place = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    float x = 0.0f;
    float y = 0.0f;

    uint32_t StarSystem() const { return kind == 0 ? place : c; }
};

// What the space and combat handlers ask of the client object: the age of a server
// time stamp, the player's moves between places, the watch on ship-status messages,
// and keeping the ship status that comes before the in-space session exists. The client installs it for its life. With none installed every stamp
// counts as fresh (lag 0) and the other calls are logged as not handled.
class SpaceClient {
public:
    // Seconds since the server stamped a message, corrected by the clock offset and
    // clamped to 0 .. 2.5; 0 for stamp 0.
    virtual float ServerTimeLag(uint32_t stamp) const = 0;
    virtual void ChangeLocation(const LocationChange& change) = 0;
    // A ship-status message arrived (the game connection keeps its time).
    virtual void NoteShipStatus() = 0;
    // The player ship's status arrived while there is no in-space session (it comes
    // right after log-in): the client keeps the latest and gives it to the session
    // it makes.
    virtual void KeepShipStatus(const ShipStatus& status) = 0;

protected:
    ~SpaceClient() = default;
};

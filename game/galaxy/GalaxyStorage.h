#pragma once

#include "game/galaxy/ConstellationNames.h"
#include "game/galaxy/MoonRowPool.h"
#include "game/galaxy/StarSystemBlock.h"
#include "game/galaxy/StationPool.h"

// The room a galaxy makes its records in: the block of the systems its header makes,
// the pools of their moon rows and stations, and the constellation names' tables,
// which never change. Every log-in ends one galaxy and makes the next, about 400 KB
// of records; handed from the galaxy that ends to the one that follows
// (ClientGalaxy::Following), the memory the last galaxy used takes the new records
// instead of being given back and asked for again, each pool carving it again in the
// order a fresh one would, and the name tables are not built again. It keeps the room
// of the largest galaxy it held (at most ClientGalaxy::MaxStarSystems systems, under
// 2 MB). The pools are declared before the block and every record must have ended
// before the storage does. Restart fails, changing nothing, while a record made in it
// lives. Main thread only.
class GalaxyStorage {
public:
    GalaxyStorage() = default;
    GalaxyStorage(const GalaxyStorage&) = delete;
    GalaxyStorage& operator=(const GalaxyStorage&) = delete;

    MoonRowPool& MoonRows() { return moonRows_; }
    StationPool& Stations() { return stations_; }
    StarSystemBlock& Block() { return block_; }
    const GConstellations& Constellations() const { return constellations_; }

    // With every record ended, the pools carve their kept chunks again from the first.
    bool Restart()
    {
        if (block_.LiveCount() != 0 || moonRows_.LiveCount() != 0 || stations_.LiveCount() != 0)
            return false;
        moonRows_.Restart();
        stations_.Restart();
        return true;
    }

private:
    MoonRowPool moonRows_;
    StationPool stations_;
    StarSystemBlock block_;
    GConstellations constellations_;
};

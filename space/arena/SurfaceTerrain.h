#pragma once

#include "space/terrain/TerrainMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TerrainTileCache;
class WorldPlace;

// The ground of the surface shown: the terrain map built from the surface's cells
// in its planet's tile set, which the view draws under the objects while a surface
// is the location. A new surface drops the built flag first, so no old ground is
// drawn while the new surface's map has not come. While the session's terrain
// effect runs it also says where the red crosses go over that ground.
//
// The session (ArenaView) owns it. Without the program's tile cache there is no map
// and nothing is built or drawn; without a shown surface or its planet a build asks
// for nothing. The galaxy's choice of the crosses by range comes through
// `overlayByRange`; without it only the surface's own range flag chooses them.
class SurfaceTerrain {
public:
    SurfaceTerrain(const WorldPlace& place, TerrainTileCache* tiles, std::function<bool()> overlayByRange = {});
    ~SurfaceTerrain();
    SurfaceTerrain(const SurfaceTerrain&) = delete;
    SurfaceTerrain& operator=(const SurfaceTerrain&) = delete;

    // The map, built or not; null without the program's tile cache.
    TerrainMap* GetTerrain() { return terrain_.get(); }
    // The map once a surface's cells were built into it; null before.
    TerrainMap* BuiltTerrain() { return built_ ? terrain_.get() : nullptr; }
    void BuildTerrain(int32_t surfaceVariant, int32_t tileSet, const std::array<uint8_t, 4096>& cells);
    // The terrain of the surface shown, from its record's map; a new surface first
    // drops the old terrain, so none is drawn while its map has not come.
    void BuildSurfaceView(bool newSurface);
    // The crosses over the surface shown while the terrain effect's timer is past
    // 0.1 s; null otherwise (no surface shown, the effect over). The Biodome Kit as the
    // kind of the last hardware use the hardware bar tried reaches farther in a galaxy
    // that lets players invade alone, and marks the cells behind walls too. With the
    // galaxy's overlay by range on, the crosses mark the open cells within reach of
    // the entrance on every surface, as the surface's own range flag does.
    const TerrainOverlay* OverlayNow(float effectTimer, int32_t lastHardwareKind);

private:
    const WorldPlace& place_;
    std::function<bool()> overlayByRange_;
    std::unique_ptr<TerrainMap> terrain_;
    bool built_ = false;
    TerrainOverlay overlay_;
};

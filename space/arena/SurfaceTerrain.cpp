/*
 * Feeds the shown surface's cells to the terrain map and fills in the overlay record for the
 * crosses. BuildSurfaceView looks up the surface and planet through the place, picks the tile set
 * and passes both on to BuildTerrain, which is where the built flag is set.
 */
#include "space/arena/SurfaceTerrain.h"

#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/settings/GalaxySettingValues.h"
#include "space/terrain/TerrainMap.h"
#include "space/terrain/TerrainTileSets.h"
#include "space/world/WorldPlace.h"

#include <memory>
#include <utility>

SurfaceTerrain::SurfaceTerrain(const WorldPlace& place, TerrainTileCache* tiles, std::function<bool()> overlayByRange)
    : place_(place), overlayByRange_(std::move(overlayByRange))
{
    if (tiles != nullptr)
        terrain_ = std::make_unique<TerrainMap>(*tiles);
}

SurfaceTerrain::~SurfaceTerrain() = default;

void SurfaceTerrain::BuildTerrain(int32_t surfaceVariant, int32_t tileSet, const std::array<uint8_t, 4096>& cells)
{
    if (!terrain_)
        return;
    terrain_->Build(surfaceVariant, tileSet, cells);
    built_ = true;
}

void SurfaceTerrain::BuildSurfaceView(bool newSurface)
{
    // Cleared ahead of the null checks, so a new surface without its record or planet leaves
    // BuiltTerrain null; with newSurface false, the same early return keeps the earlier map.
    if (newSurface)
        built_ = false;
    const GPlanetSurface* surface = place_.ShownSurface();
    const ClientPlanet* planet = place_.CurrentPlanet();
    if (surface == nullptr || planet == nullptr)
        return;
    const int tileSet = TerrainTileSets::TerrainTileSetFor(planet->GetPlanetType(), planet->GetLook());
    BuildTerrain(place_.GetSurfaceVariant(), tileSet, TerrainMap::CellsOf(*surface));
}

const TerrainOverlay* SurfaceTerrain::OverlayNow(float effectTimer, int32_t lastHardwareKind)
{
    const GPlanetSurface* surface = place_.ShownSurface();
    // The negated test also rejects NaN; exactly 0.1f gives null too.
    if (!(effectTimer > 0.1f) || surface == nullptr)
        return nullptr;
    const bool biodomeKit = lastHardwareKind == TerrainTileSets::kBiodomeKit;
    const bool soloInvading = GalaxySettingOr(SettingSoloInvading, 0) != 0;
    // The record is a member, so the pointer returned earlier shows the new values after each
    // later call.
    overlay_ = TerrainOverlay{.surface = surface,
                              .range = TerrainTileSets::TerrainOverlayRange(biodomeKit, soloInvading),
                              .byRange = overlayByRange_ && overlayByRange_(),
                              .biodomeKit = biodomeKit};
    return &overlay_;
}

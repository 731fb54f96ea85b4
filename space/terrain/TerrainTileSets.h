#pragma once

#include <cstdint>
#include <string>

// The tile sets of planet surfaces: which of the 12 sets a planet's surface uses,
// where each set's 16 tile pictures are, and how far the entrance overlay reaches.
// Pure functions; a set or tile index out of range answers an empty path, and the
// set of a planet is always one of the 12.
namespace TerrainTileSets {

constexpr int kSetCount = 12;
constexpr int kTilesPerSet = 16;
// The image type of the gas giants drawn with the pieces named by shape.
constexpr int kShapedGasLook = 11;
constexpr int kBiodomeKit = 5;

// "data\Tilesets\<folder>\<name>" without the ".tga" or "_8.tga" ending.
std::string TilePathStem(int tileSet, int tileIndex);
// The set a planet of this kind and image type lands on.
int TerrainTileSetFor(int planetKind, int planetImageType);
// How far from the entrance the overlay marks cells: farther for a biodome when the
// galaxy lets players invade alone.
float TerrainOverlayRange(bool biodome, bool soloInvading);

}  // namespace TerrainTileSets

/*
 * Maps a planet to one of the tile sets and a set and index to a picture's path. TerrainTileSetFor
 * picks the set number, and TilePathStem joins that set's folder with a name from one of three
 * name tables. The tables share one index order, so an index means the same piece in whichever set
 * is drawn.
 */
#include "space/terrain/TerrainTileSets.h"

#include <array>

namespace TerrainTileSets {
namespace {

// The corner code of each tile index (which corners are wall), as the file names spell it.
constexpr std::array<const char*, kTilesPerSet> kCornerNames = {
    "0000", "0000", "1111", "1111", "1010", "0101", "0011", "1100", "1011", "0111", "1110", "1101", "0010", "0001", "1000", "0100"};
// The desert's pictures are drawn the other way round: every code inverted.
constexpr std::array<const char*, kTilesPerSet> kDesertNames = {
    "1111", "1111", "0000", "0000", "0101", "1010", "1100", "0011", "0100", "1000", "0001", "0010", "1101", "1110", "0111", "1011"};
constexpr std::array<const char*, kTilesPerSet> kShapedGasNames = {
    "base", "base 2", "rough 1", "rough 2", "edge R", "edge L", "edge T", "edge B",
    "inner corner BL", "inner corner BR", "inner corner UL", "inner corner UR", "corner UR", "corner UL", "corner BR", "corner BL"};
// Sets 9 and 10 share a folder, as do 7 and 11; the file names tell them apart, so the set number
// must be kept, not the folder.
constexpr std::array<const char*, kSetCount> kFolders = {
    "Volcanic", "Greenhouse", "Rocky", "Earth", "Arctic", "Mountain", "Desert", "gas", "tiny", "oceanic", "oceanic", "gas"};
// By planet kind 0..10.
constexpr std::array<int, 11> kSetOfKind = {3, 9, 5, 4, 2, 0, 1, 6, 10, 11, 8};
constexpr int kGasGiant = 9;
constexpr int kShapedGasSet = 7;
constexpr int kFallbackSet = 8;

}  // namespace

std::string TilePathStem(int tileSet, int tileIndex)
{
    if (tileSet < 0 || tileSet >= kSetCount || tileIndex < 0 || tileIndex >= kTilesPerSet)
        return std::string();
    std::string path = std::string("data\\Tilesets\\") + kFolders[size_t(tileSet)] + "\\";
    const size_t i = size_t(tileIndex);
    // Index 4 gives "1010" in most sets, "0101" here, "edge R" in set 7 and "paradise1010" in set
    // 10.
    if (tileSet == 6)
        return path + kDesertNames[i];
    if (tileSet == kShapedGasSet)
        return path + kShapedGasNames[i];
    if (tileSet == 10)
        return path + "paradise" + kCornerNames[i];
    return path + kCornerNames[i];
}

int TerrainTileSetFor(int planetKind, int planetImageType)
{
    // Handled before the table, since the image type decides too; set 7 is reached by this branch
    // alone.
    if (planetKind == kGasGiant)
        return planetImageType == kShapedGasLook ? kShapedGasSet : 11;
    if (planetKind < 0 || planetKind >= int(kSetOfKind.size()))
        return kFallbackSet;
    return kSetOfKind[size_t(planetKind)];
}

float TerrainOverlayRange(bool biodome, bool soloInvading)
{
    return biodome && soloInvading ? 1537.0f : 769.0f;
}

}  // namespace TerrainTileSets

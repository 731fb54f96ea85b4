#include "space/terrain/TerrainTileSets.h"
#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace SampleData {
namespace {

// Each set's ground and rock colours, so that every kind of planet lands on a ground
// of its own colour.
struct SetColours {
    uint8_t ground[3];
    uint8_t rock[3];
};
constexpr SetColours kColours[TerrainTileSets::kSetCount] = {
    {{120, 50, 30}, {50, 20, 20}},    {{150, 140, 70}, {80, 70, 40}},  {{120, 110, 100}, {60, 55, 50}},
    {{70, 130, 60}, {60, 70, 50}},    {{200, 210, 225}, {120, 130, 150}}, {{110, 100, 80}, {55, 50, 45}},
    {{200, 170, 110}, {130, 100, 60}}, {{170, 120, 80}, {100, 70, 50}}, {{130, 130, 130}, {70, 70, 70}},
    {{40, 90, 160}, {30, 60, 60}},    {{60, 170, 120}, {40, 90, 70}},  {{180, 140, 100}, {110, 80, 60}},
};

// Which quarter of a tile is rock: the last four characters of a tile's file name
// spell its corners (top left, top right, bottom left, bottom right), except for the
// gas pieces named by shape, which are drawn as ground for the plain pieces and rock
// for the rest.
std::array<bool, 4> RockCorners(const std::string& stem, int tileIndex)
{
    std::array<bool, 4> rock{};
    const std::string tail = stem.size() >= 4 ? stem.substr(stem.size() - 4) : std::string();
    const bool coded = tail.find_first_not_of("01") == std::string::npos;
    for (size_t i = 0; i < 4; ++i)
        rock[i] = coded ? tail[i] == '1' : tileIndex >= 2;
    return rock;
}

Picture MakeTile(int size, const SetColours& colours, const std::array<bool, 4>& rock, int seed)
{
    Picture p{size, size, 3, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const size_t corner = size_t((y * 2 >= size ? 2 : 0) + (x * 2 >= size ? 1 : 0));
            const uint8_t* colour = rock[corner] ? colours.rock : colours.ground;
            // A little grain so the ground does not look like a flat fill.
            const int grain = (((x / 8) * 7 + (y / 8) * 13 + seed * 5) % 9) - 4;
            for (int c = 0; c < 3; ++c)
                p.bytes.push_back(uint8_t(std::clamp(int(colour[c]) + grain * 3, 0, 255)));
        }
    return p;
}

// The planet surfaces' tile sets: every set's sixteen tiles in the full (128) and the
// small (8) size, where the surface drawing looks for them.
bool WriteTerrainTiles(const std::string& root)
{
    for (int set = 0; set < TerrainTileSets::kSetCount; ++set)
        for (int index = 0; index < TerrainTileSets::kTilesPerSet; ++index) {
            std::string stem = TerrainTileSets::TilePathStem(set, index);
            for (char& c : stem)
                if (c == '\\')
                    c = '/';
            const std::array<bool, 4> rock = RockCorners(stem, index);
            if (!EncodeTga(root + "/" + stem + ".tga", MakeTile(128, kColours[set], rock, index))
                || !EncodeTga(root + "/" + stem + "_8.tga", MakeTile(8, kColours[set], rock, index)))
                return false;
        }
    return true;
}

const SampleWriter registration("data/Tilesets", &WriteTerrainTiles);

}  // namespace
}  // namespace SampleData

// Feeds arbitrary bytes to the planet surface: as a packed map (which must inflate to
// exactly one tile map or change nothing) and as raw tiles, then asks collision,
// line and path questions with coordinates taken from the input, including far-off
// and non-finite ones. Nothing may read outside the grid or leave it.
#include "game/galaxy/GPlanetSurface.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

float CoordinateAt(const uint8_t* data, size_t size, size_t index)
{
    if (size < 4)
        return 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, data + (index * 4) % (size - 3), 4);
    // Mostly on the map; every eighth value is any float at all.
    if (index % 8 == 7) {
        float any = 0.0f;
        std::memcpy(&any, &bits, 4);
        return any;
    }
    return static_cast<float>(bits % 9000) - 400.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GPlanetSurface surface;
    surface.SetPackedData(std::vector<uint8_t>(data, data + size));

    std::array<uint8_t, GPlanetSurface::TileCount> raw {};
    for (size_t i = 0; i < raw.size() && size > 0; ++i)
        raw[i] = static_cast<uint8_t>(data[i % size] % 40);
    surface.SetTiles(raw);

    for (size_t q = 0; q < 4; ++q) {
        const float x1 = CoordinateAt(data, size, 4 * q), y1 = CoordinateAt(data, size, 4 * q + 1);
        const float x2 = CoordinateAt(data, size, 4 * q + 2), y2 = CoordinateAt(data, size, 4 * q + 3);
        Brisk::Vector2 hit;
        surface.TraceLine(x1, y1, x2, y2, &hit);
        int blockX = 0, blockY = 0;
        surface.CollideMove(Brisk::Vector2(x1, y1), Brisk::Vector2(x2, y2), 12.0f, blockX, blockY);
        surface.IsBlockedAt(x1, y1, false, true);
        for (const auto& tile : surface.FindPath(Brisk::Vector2(x1, y1), Brisk::Vector2(x2, y2)))
            if (tile.column < 0 || tile.column >= GPlanetSurface::GridSize || tile.row < 0
                || tile.row >= GPlanetSurface::GridSize)
                std::abort();
    }
    return 0;
}

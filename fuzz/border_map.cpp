// Feeds arbitrary bytes to the border map reader as a screen's ".def" file: every cell
// decodes to a tile frame 0-10 or to empty, and drawing the map with a tile sprite into
// a screen's background stays inside it. A file too large to be a map is the "Error"
// box's case and leaves the map empty.
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "fuzz/WorkFolder.h"
#include "tests/engine/TestHost.h"
#include "ui/widgets/TiledBackdrop.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

Brisk::Bitmap* Tile(uint32_t colour)
{
    auto* bitmap = new Brisk::Bitmap();
    if (!bitmap->CreateSurface(TiledBackdrop::kTileSize, TiledBackdrop::kTileSize, Brisk::SurfaceOptions { .systemMemory = true }))
        std::abort();
    bitmap->Fill(colour);
    return bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const WorkFolder inside;
    std::FILE* file = std::fopen("map.def", "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    KvTest::TestHost host;
    TiledBackdrop map("map.def");
    bool anyTile = false;
    for (int column = -1; column <= TiledBackdrop::kColumns; ++column)
        for (int row = -1; row <= TiledBackdrop::kRows; ++row) {
            const int tile = map.GetTile(column, row);
            if (tile < -1 || tile > 10)
                std::abort();
            const bool inMap = column >= 0 && column < TiledBackdrop::kColumns && row >= 0 && row < TiledBackdrop::kRows;
            if (!inMap && tile != -1)
                std::abort();
            anyTile |= tile >= 0;
        }
    if (!host.errors.empty() && anyTile)
        std::abort();

    // Only frames 0-2 exist: cells of the other frames draw nothing.
    static Brisk::Sprite tiles;
    if (tiles.FrameCount() == 0)
        for (uint32_t colour : { 0xFF112233u, 0xFF445566u, 0xFF778899u })
            tiles.AddFrame(Tile(colour), false);
    map.SetTileSprite(&tiles);
    static Brisk::Bitmap background;
    if (!background.GetSurface()
        && !background.CreateSurface(TiledBackdrop::kBackgroundWidth, TiledBackdrop::kBackgroundHeight,
                                     Brisk::SurfaceOptions { .systemMemory = true }))
        std::abort();
    map.Draw(background, size % 2 == 1);
    return 0;
}

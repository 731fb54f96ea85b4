// A full redraw of a screen's border map: every one of the 17 x 12 cells holds a
// 50 x 50 tile with a keyed corner, drawn into the 840 x 576 background of a full-size
// screen (pixels per second over the background's area), beside SDL2's keyed blit of
// the same tiles to the same places.
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"
#include "ui/widgets/TiledBackdrop.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kTile = TiledBackdrop::kTileSize, kFrames = 11;

uint32_t TilePixel(int frame, int x, int y)
{
    if (x + y < 8)
        return 0x00FF00FFu; // the keyed corner
    return 0xFF000000u | uint32_t(frame * 20) << 16 | uint32_t(y * 5) << 8 | uint32_t(x * 5);
}

// A border map with every cell filled, written to a temporary folder and read back.
TiledBackdrop MakeFullMap()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "bench_border_map";
    std::filesystem::create_directories(folder);
    std::string text;
    for (int row = 0; row < TiledBackdrop::kRows; ++row) {
        for (int column = 0; column < TiledBackdrop::kColumns; ++column)
            text += char('B' + (row + column) % kFrames);
        text += "\r\n";
    }
    const std::string path = (folder / "full.def").string();
    std::ofstream(path, std::ios::binary) << text;
    TiledBackdrop map(path);
    std::filesystem::remove_all(folder);
    return map;
}

void FillTiles(Brisk::Sprite& tiles)
{
    for (int frame = 0; frame < kFrames; ++frame) {
        auto* bitmap = new Brisk::Bitmap();
        bitmap->CreateSurface(kTile, kTile, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true });
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                bitmap->GetSurface()->Row(y)[x] = TilePixel(frame, x, y);
        tiles.AddFrame(bitmap, false);
    }
}

void CountPixels(benchmark::State& state)
{
    state.counters["MP/s"]
        = benchmark::Counter(double(TiledBackdrop::kBackgroundWidth * TiledBackdrop::kBackgroundHeight) * double(state.iterations()) / 1e6,
            benchmark::Counter::kIsRate);
}

void FullRedraw(benchmark::State& state)
{
    Brisk::Sprite tiles;
    FillTiles(tiles);
    TiledBackdrop map = MakeFullMap();
    map.SetTileSprite(&tiles);
    Brisk::Bitmap background;
    background.CreateSurface(TiledBackdrop::kBackgroundWidth, TiledBackdrop::kBackgroundHeight,
        Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true });
    for (auto _ : state) {
        map.Draw(background, false);
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

// SDL2 blitting the same tiles keyed into a surface clipped to the background.
void SdlFullRedraw(benchmark::State& state)
{
    SDL_Surface* frames[kFrames];
    for (int frame = 0; frame < kFrames; ++frame) {
        frames[frame] = SDL_CreateRGBSurfaceWithFormat(0, kTile, kTile, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frames[frame]->pixels) + y * frames[frame]->pitch)[x]
                    = TilePixel(frame, x, y);
        SDL_SetSurfaceBlendMode(frames[frame], SDL_BLENDMODE_NONE);
        SDL_SetColorKey(frames[frame], SDL_TRUE, 0x00FF00FF);
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(
        0, TiledBackdrop::kBackgroundWidth, TiledBackdrop::kBackgroundHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    for (auto _ : state) {
        for (int column = 0; column < TiledBackdrop::kColumns; ++column)
            for (int row = 0; row < TiledBackdrop::kRows; ++row) {
                SDL_Rect at { kTile * column, kTile * row - 16, kTile, kTile };
                SDL_BlitSurface(frames[(row + column) % kFrames], nullptr, target, &at);
            }
        benchmark::ClobberMemory();
    }
    CountPixels(state);
    SDL_FreeSurface(target);
    for (SDL_Surface* frame : frames)
        SDL_FreeSurface(frame);
}
BENCHMARK(SdlFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

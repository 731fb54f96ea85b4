// The effects and the surface of the space view: a particle burst of 65,536
// particles moved and drawn as one frame, beside a plain copy of the same pixels to
// the same places; and the planet surface drawn at zoom 0.375 on a 1600 x 900 view
// from the tile cache, with its tile blits, scaled-tile builds and cache hits.
#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"
#include "space/effects/MultiFX.h"
#include "space/terrain/TerrainMap.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/terrain/TerrainTileSets.h"

#include <benchmark/benchmark.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<Brisk::Bitmap> MakeSpark()
{
    auto spark = std::make_unique<Brisk::Bitmap>();
    spark->CreateSurface(3, 3, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    Platform::Surface& s = *spark->GetSurface();
    Platform::Surface::Lock lock;
    if (s.LockPixels(lock)) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                if (x == 1 || y == 1)
                    s.Row(y)[x] = 0xFFF08020u;
        s.UnlockPixels();
    }
    return spark;
}

std::unique_ptr<MultiFX> MakeBurst(Brisk::Bitmap& spark)
{
    Brisk::Reseed(7);
    Brisk::SharedCRand().Seed(7);
    // Drag bounds how far the particles get (speed / drag), so they stay on screen.
    // Counted in no store, as a burst made outside a world.
    auto burst = std::make_unique<MultiFX>(ParticleBurst{.speed = 300.0f, .count = 65536.0f, .drag = 0.4f}, nullptr);
    burst->AddFrame(&spark, false);
    burst->SetFrameDuration(1e9f);
    burst->SetClipRect(Brisk::Rect{0, 0, kWidth, kHeight});
    burst->MoveTo(kWidth / 2, kHeight / 2, false);
    for (int i = 0; i < 30; ++i)
        burst->Tick(kFrame);
    return burst;
}

void BM_MultiFXFrame(benchmark::State& state)
{
    auto spark = MakeSpark();
    auto burst = MakeBurst(*spark);
    Platform::Surface screen(kWidth, kHeight, 0xFF000000u);
    for (auto _ : state) {
        burst->Tick(kFrame);
        burst->DrawTo(&screen);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MultiFX::kMaxParticles);
    state.counters["particles"] = burst->GetParticleCount();
}
BENCHMARK(BM_MultiFXFrame);

void BM_MultiFXDrawOnly(benchmark::State& state)
{
    auto spark = MakeSpark();
    auto burst = MakeBurst(*spark);
    Platform::Surface screen(kWidth, kHeight, 0xFF000000u);
    for (auto _ : state) {
        burst->DrawTo(&screen);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MultiFX::kMaxParticles);
}
BENCHMARK(BM_MultiFXDrawOnly);

// The pixels one frame of the burst writes, each to its place, as a plain list of
// (index, value) stores worked out beforehand: the floor for drawing those particles.
void BM_PlainCopySamePixels(benchmark::State& state)
{
    auto spark = MakeSpark();
    auto burst = MakeBurst(*spark);
    Platform::Surface screen(kWidth, kHeight, 0xFF000000u);
    struct Store {
        uint32_t index;
        uint32_t value;
    };
    std::vector<Store> stores;
    // The spark's five drawn texels round its centre; the dots in the burst's colour.
    const int cross[5][2] = {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
    const uint32_t dot = 0xFF000000u | burst->GetParticleColor();
    auto store = [&](int x, int y, uint32_t value) {
        if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
            stores.push_back(Store{uint32_t(y * kWidth + x), value});
    };
    for (int i = 0; i < burst->GetParticleCount(); ++i) {
        const Brisk::Vector2 p = burst->GetParticle(i).offset;
        const int x = kWidth / 2 + int(p.x), y = kHeight / 2 + int(p.y);
        if (i & 1)
            store(x, y, dot);
        else
            for (const auto& c : cross)
                store(x + c[0], y + c[1], 0xFFF08020u);
    }
    uint32_t* pixels = screen.Row(0);
    for (auto _ : state) {
        for (const Store& s : stores)
            pixels[s.index] = s.value;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * MultiFX::kMaxParticles);
    state.counters["pixels"] = double(stores.size());
}
BENCHMARK(BM_PlainCopySamePixels);

// The Earth tiles as TGA files in a folder of their own, which the program works in.
class TileFolder {
public:
    TileFolder()
    {
        folder_ = std::filesystem::temp_directory_path() / ("kv-bench-tiles-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        for (int index = 0; index < TerrainTileSets::kTilesPerSet; ++index) {
            std::string stem = TerrainTileSets::TilePathStem(3, index);
            for (char& c : stem)
                if (c == '\\')
                    c = '/';
            std::filesystem::create_directories(std::filesystem::path(stem).parent_path());
            for (int size : {8, 128}) {
                std::vector<uint8_t> rgb;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        rgb.insert(rgb.end(), {uint8_t(60 + index * 9), uint8_t(100 + (x ^ y) % 64), uint8_t(40 + y % 32)});
                const std::string path = stem + (size == 8 ? "_8.tga" : ".tga");
                stbi_write_tga(path.c_str(), size, size, 3, rgb.data());
            }
        }
    }
    ~TileFolder()
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
};

TerrainMap::Cells MakeCells()
{
    TerrainMap::Cells cells{};
    Brisk::CRand rand(5);
    for (uint8_t& cell : cells)
        cell = uint8_t(rand.Next() % 27);
    return cells;
}

// One frame of the surface at zoom 0.375 on a 1600 x 900 view: the view pans a little
// each frame, the cache ages at the fixed step.
void BM_TerrainFrameZoom0375(benchmark::State& state)
{
    TileFolder tiles;
    // The display sets the tinting blits' bounds to the screen.
    Brisk::SetBlitBounds(kWidth, kHeight);
    TerrainTileCache cache;
    cache.LoadTilesets();
    TerrainMap map(cache);
    map.Build(0, 3, MakeCells());
    Platform::Surface screen(kWidth, kHeight, 0xFF000000u);
    const TerrainView view{.zoom = 0.375f, .width = kWidth, .height = kHeight, .target = &screen};
    const Brisk::Rect whole{0, 0, kWidth, kHeight};
    map.ClearStats();
    float x = 4096.0f;
    for (auto _ : state) {
        map.Draw(x, 4096.0f, whole, view);
        cache.Tick(kFrame);
        x += 3.0f;
        if (x > 6000.0f)
            x = 2000.0f;
        benchmark::ClobberMemory();
    }
    const TerrainDrawStats& stats = map.Stats();
    const double frames = double(state.iterations());
    state.counters["tileBlits/frame"] = double(stats.tileBlits) / frames;
    state.counters["scaledBuilds"] = double(stats.scaledBuilds);
    state.counters["cacheHits/frame"] = double(stats.cacheHits) / frames;
    state.counters["cacheBytes"] = double(cache.TotalBytes());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TerrainFrameZoom0375);

}  // namespace

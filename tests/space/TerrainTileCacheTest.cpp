#include "space/terrain/TerrainTileCache.h"

#include "engine/gfx/Bitmap.h"
#include "space/terrain/TerrainTileSets.h"
#include "tests/engine/SampleInstall.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

int64_t g_now = 0;
int64_t FakeClock()
{
    return g_now;
}

std::unique_ptr<CachedScaledBitmap> Scaled(int size)
{
    auto bitmap = std::make_unique<CachedScaledBitmap>();
    bitmap->CreateSurface(size, size, Brisk::SurfaceOptions{.systemMemory = true});
    return bitmap;
}

TEST(TerrainTileSetsTest, PathsAndSetsFollowThePlanet)
{
    const struct {
        int set, index;
        const char* stem;
    } paths[] = {
        {0, 4, "data\\Tilesets\\Volcanic\\1010"},
        {3, 0, "data\\Tilesets\\Earth\\0000"},
        {6, 0, "data\\Tilesets\\Desert\\1111"},
        {6, 15, "data\\Tilesets\\Desert\\1011"},
        {7, 8, "data\\Tilesets\\gas\\inner corner BL"},
        {10, 2, "data\\Tilesets\\oceanic\\paradise1111"},
        {11, 15, "data\\Tilesets\\gas\\0100"},
        {12, 0, ""},
        {-1, 0, ""},
        {0, 16, ""},
    };
    for (const auto& p : paths)
        EXPECT_EQ(TerrainTileSets::TilePathStem(p.set, p.index), p.stem) << p.set << "/" << p.index;

    const struct {
        int kind, look, set;
    } sets[] = {{0, 0, 3}, {1, 0, 9}, {2, 0, 5}, {3, 0, 4}, {4, 0, 2}, {5, 0, 0}, {6, 0, 1}, {7, 0, 6},
                {8, 0, 10}, {9, 11, 7}, {9, 3, 11}, {10, 0, 8}, {11, 0, 8}, {-3, 0, 8}};
    for (const auto& s : sets)
        EXPECT_EQ(TerrainTileSets::TerrainTileSetFor(s.kind, s.look), s.set) << s.kind << "/" << s.look;

    EXPECT_FLOAT_EQ(TerrainTileSets::TerrainOverlayRange(true, true), 1537.0f);
    EXPECT_FLOAT_EQ(TerrainTileSets::TerrainOverlayRange(true, false), 769.0f);
    EXPECT_FLOAT_EQ(TerrainTileSets::TerrainOverlayRange(false, true), 769.0f);
}

TEST(TerrainTileCacheTest, KeysPackTheTileTheSizeAndTheTint)
{
    const int64_t opaque = TerrainTileCache::MakeKey(3, 4, 128, 0, 0, 0, 255);
    // The signed low word borrows one from the high word.
    EXPECT_EQ(opaque >> 32, int64_t(3 * 256 + 4) * 65536 + 128 - 1);
    EXPECT_EQ(static_cast<uint32_t>(opaque), 0xFF000000u);
    const int64_t translucent = TerrainTileCache::MakeKey(3, 4, 128, 1, 2, 3, 127);
    EXPECT_EQ(translucent >> 32, int64_t(3 * 256 + 4) * 65536 + 128);
    EXPECT_EQ(static_cast<uint32_t>(translucent), 0x7F010203u);
    EXPECT_NE(TerrainTileCache::MakeKey(3, 4, 48, 9, 9, 9, 255), TerrainTileCache::MakeKey(3, 4, 49, 9, 9, 9, 255));
    EXPECT_NE(TerrainTileCache::MakeKey(3, 4, 48, 9, 9, 9, 255), TerrainTileCache::MakeKey(3, 5, 48, 9, 9, 9, 255));
}

TEST(TerrainTileCacheTest, AReplacedCopyLeavesTheTotalRightAndTilesOutOfRangeAreNone)
{
    TerrainTileCache cache(TerrainTileCache::kDefaultBudget, &FakeClock);
    cache.Insert(1, Scaled(16));
    cache.Insert(2, Scaled(8));
    EXPECT_EQ(cache.TotalBytes(), 16 * 16 * 4 + 8 * 8 * 4);
    CachedScaledBitmap* kept = cache.Insert(1, Scaled(4));
    EXPECT_EQ(cache.Find(1), kept);
    EXPECT_EQ(kept->sizeBytes, 64);
    EXPECT_EQ(kept->key, 1);
    EXPECT_TRUE(kept->inUse);
    EXPECT_EQ(cache.TotalBytes(), 4 * 4 * 4 + 8 * 8 * 4);
    EXPECT_EQ(cache.Insert(3, nullptr), nullptr);
    EXPECT_EQ(cache.EntryCount(), 2u);
    cache.ReleaseScaledBitmaps();
    EXPECT_EQ(cache.TotalBytes(), 0);
    EXPECT_EQ(cache.Evict(100, false), 0);
    EXPECT_EQ(cache.TotalBytes(), 0);

    EXPECT_EQ(cache.GetTile(12, 0, false), nullptr);
    EXPECT_EQ(cache.GetTile(0, -1, true), nullptr);
    EXPECT_EQ(cache.GetTile(0, 0, true), nullptr);  // nothing loaded yet
}

TEST(TerrainTileCacheTest, OverBudgetTheOldestMadeGoesOneEveryOneAndAHalfSeconds)
{
    // Budget: two 32 x 32 copies. Five are made, one a millisecond, in shuffled key order.
    TerrainTileCache cache(2 * 32 * 32 * 4, &FakeClock);
    const int64_t keys[] = {50, 10, 40, 20, 30};
    for (int i = 0; i < 5; ++i) {
        g_now = 1000 + i;
        cache.Insert(keys[i], Scaled(32));
    }
    cache.BeginPass();
    // Finding a copy does not make it younger.
    EXPECT_NE(cache.Find(50), nullptr);
    cache.BeginPass();

    cache.Tick(1.4f);
    EXPECT_EQ(cache.EntryCount(), 5u);
    cache.Tick(0.2f);
    EXPECT_EQ(cache.EntryCount(), 4u);
    EXPECT_EQ(cache.Find(50), nullptr) << "the oldest made goes first";
    cache.BeginPass();
    cache.Tick(1.0f);
    EXPECT_EQ(cache.EntryCount(), 4u);
    cache.Tick(0.6f);
    EXPECT_EQ(cache.EntryCount(), 3u);
    EXPECT_EQ(cache.Find(10), nullptr);
    cache.BeginPass();

    // Evict itself frees up to the bytes asked for, oldest first.
    EXPECT_EQ(cache.Evict(32 * 32 * 4 + 1, false), 2 * 32 * 32 * 4);
    EXPECT_EQ(cache.EntryCount(), 1u);
    EXPECT_NE(cache.Find(30), nullptr);
}

TEST(TerrainTileCacheTest, CopiesOfTheCurrentPassAreNeverShedAndTiesGoInKeyOrder)
{
    TerrainTileCache cache(1, &FakeClock);
    g_now = 7;
    for (int64_t key : {3, 1, 2})
        cache.Insert(key, Scaled(8));
    // All three were made in this pass: none can go.
    cache.Tick(2.0f);
    EXPECT_EQ(cache.EntryCount(), 3u);
    cache.BeginPass();
    EXPECT_NE(cache.Find(1), nullptr);
    // Key 1 is used by this pass; among the others made at the same time, key 2 is first.
    EXPECT_EQ(cache.Evict(1, true), 8 * 8 * 4);
    EXPECT_NE(cache.Find(1), nullptr);
    EXPECT_NE(cache.Find(3), nullptr);
    EXPECT_EQ(cache.EntryCount(), 2u);
}

// The sample installation's tile file of a set and index, as the file system names it.
std::string TileFile(int set, int index, bool small)
{
    std::string path = TerrainTileSets::TilePathStem(set, index) + (small ? "_8.tga" : ".tga");
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Each tile picture read at its first use after a load is the one the load read at
// once: size and pixels, for every set, index and size, with one tile file missing
// (reported once, at its first use, and drawing nothing) and one damaged; a tile asked
// for again is the same picture, read once. A reload reads the files as they are then.
TEST(TerrainTileCacheLoadTest, TilesReadAtFirstUseAreTheOnesReadAtTheLoad)
{
    KvTest::TempDir folder(true);
    KvTest::TestHost host;
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    ASSERT_EQ(std::remove(TileFile(4, 9, false).c_str()), 0);
    KvTest::WriteFile(TileFile(7, 2, true), "damaged");

    TerrainTileCache eager, lazy;
    TerrainTileCache::ForceEagerTiles(true);
    eager.LoadTilesets();
    TerrainTileCache::ForceEagerTiles(false);
    const std::vector<std::string> reported = host.errors;
    ASSERT_EQ(reported.size(), 1u);
    lazy.LoadTilesets();
    EXPECT_EQ(host.errors, reported) << "nothing is read at the load";

    for (int set = 0; set < TerrainTileSets::kSetCount; ++set)
        for (int index = 0; index < TerrainTileSets::kTilesPerSet; ++index)
            for (bool small : {false, true}) {
                SCOPED_TRACE(TileFile(set, index, small));
                const Brisk::Bitmap* early = eager.GetTile(set, index, small);
                Brisk::Bitmap* late = lazy.GetTile(set, index, small);
                ASSERT_NE(early, nullptr);
                ASSERT_NE(late, nullptr);
                EXPECT_EQ(lazy.GetTile(set, index, small), late);
                ASSERT_EQ(late->GetSurface() == nullptr, early->GetSurface() == nullptr);
                ASSERT_EQ(late->Width(), early->Width());
                ASSERT_EQ(late->Height(), early->Height());
                for (int y = 0; early->GetSurface() && y < early->Height(); ++y)
                    for (int x = 0; x < early->Width(); ++x)
                        ASSERT_EQ(late->GetPixel(x, y), early->GetPixel(x, y)) << x << "," << y;
            }
    EXPECT_EQ(lazy.GetTile(4, 9, false)->GetSurface(), nullptr);
    EXPECT_EQ(lazy.GetTile(7, 2, true)->GetSurface(), nullptr);
    EXPECT_EQ(host.errors, (std::vector<std::string>{reported[0], reported[0]}));

    // A tile file replaced after the load: the next load's first use reads the new one.
    const uint32_t before = lazy.GetTile(0, 0, true)->GetPixel(3, 3);
    std::rename(TileFile(1, 0, true).c_str(), TileFile(0, 0, true).c_str());
    lazy.LoadTilesets();
    const Brisk::Bitmap* reloaded = lazy.GetTile(0, 0, true);
    EXPECT_NE(reloaded->GetPixel(3, 3), before);
    EXPECT_EQ(reloaded->GetPixel(3, 3), eager.GetTile(1, 0, true)->GetPixel(3, 3));
}

}  // namespace

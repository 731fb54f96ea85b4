#include "space/terrain/TerrainTileCache.h"

#include "space/terrain/TerrainTileSets.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace

#include "space/terrain/TerrainMap.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/GPlanetSurface.h"
#include "platform/video/Surface.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/terrain/TerrainTileSets.h"
#include "tests/engine/ImageFiles.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/GoldenPng.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace FileTerrainMapTest {
namespace {

constexpr int kEarth = 3;

// A tile picture of `size` pixels: ground with a darker speckle, and a grey wall in
// each quadrant whose corner bit (top left, top right, bottom right, bottom left in
// the file name) is set, with a light rim along the tile's top and left edges.
std::vector<uint8_t> TilePixels(const std::string& corners, int size, int index)
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool right = x >= size / 2, bottom = y >= size / 2;
            const int quadrant = bottom ? (right ? 2 : 3) : (right ? 1 : 0);
            const bool wall = corners.size() == 4 && corners[size_t(quadrant)] == '1';
            uint8_t r = 70, g = 130, b = 50;
            if (wall)
                r = 130, g = 120, b = 110;
            if (((x * 7 + y * 3 + index) % 11) == 0)
                r = uint8_t(r - 30), g = uint8_t(g - 30), b = uint8_t(b - 20);
            if (x == 0 || y == 0)
                r = uint8_t(r + 60), g = uint8_t(g + 60), b = uint8_t(b + 60);
            rgb.insert(rgb.end(), {r, g, b});
        }
    return rgb;
}

// The Earth set's 16 tiles in both sizes, written as TGA files by a real encoder.
void WriteEarthTiles()
{
    for (int index = 0; index < TerrainTileSets::kTilesPerSet; ++index) {
        std::string stem = TerrainTileSets::TilePathStem(kEarth, index);
        for (char& c : stem)
            if (c == '\\')
                c = '/';
        std::filesystem::create_directories(std::filesystem::path(stem).parent_path());
        const std::string corners = stem.substr(stem.rfind('/') + 1);
        ASSERT_TRUE(KvTest::WriteTga(stem + "_8.tga", 8, 8, 3, TilePixels(corners, 8, index)));
        ASSERT_TRUE(KvTest::WriteTga(stem + ".tga", 128, 128, 3, TilePixels(corners, 128, index)));
    }
}

// A surface of open ground with a wall round it, a few wall blocks and a marked cell.
GPlanetSurface MakeSurface()
{
    std::array<uint8_t, GPlanetSurface::TileCount> raw{};
    auto set = [&](int column, int row, uint8_t code) { raw[size_t(row * 64 + column)] = code; };
    for (int i = 0; i < 64; ++i)
        for (int edge : {0, 1, 62, 63})
            set(i, edge, 10), set(edge, i, 10);
    for (int row = 10; row < 18; ++row)
        for (int column = 8; column < 20; ++column)
            set(column, row, 10);
    for (int row = 30; row < 50; ++row)
        for (int column = 40 - (row - 30) / 2; column < 44 + (row - 30) / 3; ++column)
            set(column, row, 10);
    for (int row = 24; row < 27; ++row)
        set(24, row, 10), set(25, row, 10);
    set(3, 2, 8);
    set(32, 32, 9);
    GPlanetSurface surface;
    surface.SetTiles(raw);
    return surface;
}

class TerrainMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteEarthTiles();
        cache.LoadTilesets();
        // The tinting blits stay inside the screen's bounds, which the display sets.
        boundsBefore = {Brisk::BlitBoundsWidth(), Brisk::BlitBoundsHeight()};
        Brisk::SetBlitBounds(2048, 2048);
    }
    void TearDown() override { Brisk::SetBlitBounds(boundsBefore.first, boundsBefore.second); }

    std::pair<int, int> boundsBefore;

    std::set<int> DistinctTiles() const
    {
        std::set<int> indices;
        for (uint8_t code : cells)
            indices.insert(map.TileIndexOf(code));
        return indices;
    }

    KvTest::TempDir folder{true};
    TerrainTileCache cache;
    TerrainMap map{cache};
    GPlanetSurface surface = MakeSurface();
    TerrainMap::Cells cells = TerrainMap::CellsOf(surface);
};

TEST_F(TerrainMapTest, TheGridImageFromTheSmallTilesMatchesItsGolden)
{
    map.Build(0, kEarth, cells);
    ASSERT_NE(map.GetImage(), nullptr);
    ASSERT_EQ(map.GetImage()->Width(), 512);
    EXPECT_EQ(map.Stats().tileBlits, 4096);
    EXPECT_EQ(map.Stats().scaledBuilds, int64_t(DistinctTiles().size()));
    EXPECT_FALSE(map.GetImage()->Backup().empty());

    Platform::Surface picture(512, 512, 0xFF000000u);
    map.GetImage()->Blit(0, 0, &picture, nullptr, false);
    const KvTest::GoldenCheck check = KvTest::CompareWithGoldenPng(KvTest::SurfacePixels(picture), "tests/space/golden/terrain-render-512.png");
    if (check.outcome == KvTest::GoldenCheck::Written)
        GTEST_SKIP() << check.message;
    EXPECT_EQ(check.outcome, KvTest::GoldenCheck::Matches) << check.message;
}

TEST_F(TerrainMapTest, CellCodesMapToTheirTiles)
{
    const struct {
        int code, index;
    } cases[] = {{0, 0}, {9, 0}, {10, 2}, {11, 3}, {12, 2}, {14, 2}, {15, 4}, {20, 9}, {26, 15}, {27, 0}, {35, 0},
                 {36, 2}, {255, 2}, {-1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(map.TileIndexOf(c.code), c.index) << c.code;
}

TEST_F(TerrainMapTest, TheLightOfTheSurfaceTintsItsTiles)
{
    KvTest::RecordingPlace place;
    ObjectRoles session{.lighting = &place, .surroundings = &place};
    Brisk::ScopedService<const ObjectRoles> installed(session);
    const struct {
        float intensity;
        uint32_t light;
        uint8_t red, green, blue;
    } cases[] = {
        {0.625f, 0xFFFFFFFFu, 89, 89, 89},    // s 0.5: 0.6 x 0.25 + 0.4 x 0.5
        {0.625f, 0xFF804020u, 44, 22, 11},    // the star's colour times that level
        {2.5f, 0xFFFFFFFFu, 255, 255, 255},   // capped at 1.18, then brought back to 1
        {2.5f, 0xFF804020u, 151, 75, 37},     // 1.18 times the colour stays below 1
        {0.0f, 0xFFFFFFFFu, 0, 0, 0},
    };
    for (const auto& c : cases) {
        place.solarIntensity = c.intensity;
        place.solarAsked.clear();
        map.SetStarLightColor(c.light);
        map.UpdateLight();
        uint8_t r = 0, g = 0, b = 0, a = 0;
        map.GetTint(r, g, b, a);
        EXPECT_EQ(r, c.red) << c.intensity << " " << std::hex << c.light;
        EXPECT_EQ(g, c.green) << c.intensity << " " << std::hex << c.light;
        EXPECT_EQ(b, c.blue) << c.intensity << " " << std::hex << c.light;
        EXPECT_EQ(a, 255);
        // Without a star system: the default star at the default distance.
        ASSERT_EQ(place.solarAsked.size(), 1u);
        EXPECT_FLOAT_EQ(place.solarAsked[0].a, 2500.0f);
        EXPECT_FLOAT_EQ(place.solarAsked[0].b, 1.0f);
        EXPECT_FLOAT_EQ(place.solarAsked[0].c, 6.0f);
    }
}

TEST_F(TerrainMapTest, DrawingAgainAtTheSameZoomMakesNoTileAndAZoomChangeAtMostSixteen)
{
    map.Build(0, kEarth, cells);
    const TerrainView view{.zoom = 0.375f, .width = 1600, .height = 900};
    Platform::Surface screen(1600, 900, 0xFF000000u);
    TerrainView onScreen = view;
    onScreen.target = &screen;
    const Brisk::Rect whole{0, 0, 1600, 900};

    map.ClearStats();
    const size_t before = cache.EntryCount();
    map.Draw(4096.0f, 4096.0f, whole, onScreen);
    const TerrainDrawStats first = map.Stats();
    EXPECT_GT(first.scaledBuilds, 0);
    EXPECT_LE(first.scaledBuilds, 16);
    EXPECT_EQ(cache.EntryCount(), before + size_t(first.scaledBuilds));
    // At 48 pixels a tile the loop walks 36 x 22 cells from one before the first
    // visible; 34 columns (x from -16) and 20 rows (y from -30) of them meet the screen.
    EXPECT_EQ(first.tileBlits, 34 * 20);

    map.ClearStats();
    map.Draw(4100.0f, 4090.0f, whole, onScreen);
    EXPECT_EQ(map.Stats().scaledBuilds, 0);
    EXPECT_EQ(map.Stats().cacheHits, first.scaledBuilds);
    EXPECT_EQ(cache.EntryCount(), before + size_t(first.scaledBuilds));

    map.ClearStats();
    onScreen.zoom = 0.5f;
    map.Draw(4096.0f, 4096.0f, whole, onScreen);
    EXPECT_LE(map.Stats().scaledBuilds, 16);
    EXPECT_EQ(cache.EntryCount(), before + size_t(first.scaledBuilds + map.Stats().scaledBuilds));
}

TEST_F(TerrainMapTest, OneFrameOfSeveralStripsMakesEachTileOnceAndTheCacheKeepsWhatTheFrameUses)
{
    // A budget of nothing: everything is over it, so only the pass rule keeps tiles.
    TerrainTileCache tight(1);
    tight.LoadTilesets();
    TerrainMap strips(tight);
    strips.Build(0, kEarth, cells);
    Platform::Surface screen(1600, 900, 0xFF000000u);
    TerrainView view{.zoom = 0.375f, .width = 1600, .height = 900, .target = &screen};
    const Brisk::Rect hud[4] = {{0, 0, 1600, 100}, {0, 800, 1600, 900}, {0, 100, 200, 800}, {1400, 100, 1600, 800}};

    strips.ClearStats();
    strips.DrawRects(4096.0f, 4096.0f, 4, hud, view);
    const int64_t built = strips.Stats().scaledBuilds;
    EXPECT_GT(built, 0);
    EXPECT_LE(built, 16);
    EXPECT_EQ(tight.EntryCount(), DistinctTiles().size() + size_t(built)) << "the 512 image's 8-pixel tiles and this frame's";

    // A frame at another zoom, then the ageing check: it sheds an old tile, never one of that frame.
    view.zoom = 0.5f;
    strips.ClearStats();
    strips.DrawRects(4096.0f, 4096.0f, 4, hud, view);
    const int64_t builtAtHalf = strips.Stats().scaledBuilds;
    for (int i = 0; i < 40; ++i)
        tight.Tick(1.6f);
    strips.ClearStats();
    strips.DrawRects(4096.0f, 4096.0f, 4, hud, view);
    EXPECT_EQ(strips.Stats().scaledBuilds, 0);
    EXPECT_EQ(tight.EntryCount(), size_t(builtAtHalf));
}

TEST_F(TerrainMapTest, CellsBeyondTheGridShowWallAndEveryEighthDiagonalItsMarker)
{
    map.Build(0, kEarth, cells);
    Platform::Surface screen(256, 256, 0xFF000000u);
    // The view's left edge at x = -64: column 0 starts at 64 and column -1 fills the gap.
    map.Draw(64.0f, 128.0f, Brisk::Rect{0, 0, 256, 256}, TerrainView{.zoom = 1.0f, .width = 256, .height = 256, .target = &screen});
    uint8_t r = 0, g = 0, b = 0, a = 0;
    map.GetTint(r, g, b, a);
    const CachedScaledBitmap* wall = cache.Find(TerrainTileCache::MakeKey(kEarth, 2, 128, r, g, b, a));
    const CachedScaledBitmap* marker = cache.Find(TerrainTileCache::MakeKey(kEarth, 3, 128, r, g, b, a));
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(marker, nullptr);
    for (int y : {0, 5, 77, 127})
        for (int x : {0, 10, 63}) {
            EXPECT_EQ(screen.Pixel(x, y), wall->GetPixel(x + 64, y)) << x << "," << y;  // column -1, row 0
            EXPECT_EQ(screen.Pixel(x, y + 128), marker->GetPixel(x + 64, y)) << x << "," << y;  // column -1, row 1
        }
}

TEST_F(TerrainMapTest, MarkedCellsGetARedCross)
{
    map.Build(0, kEarth, cells);
    Platform::Surface screen(512, 384, 0xFF000000u);
    const TerrainOverlay overlay{.surface = &surface};
    map.Draw(256.0f, 192.0f, Brisk::Rect{0, 0, 512, 384}, TerrainView{.zoom = 1.0f, .width = 512, .height = 384, .target = &screen},
             &overlay);
    // Cell (3, 2) is marked: its cross runs through the cell's centre; (2, 2) has none.
    EXPECT_EQ(KvTest::Rgb(screen.Pixel(3 * 128 + 64, 2 * 128 + 64)), 0x780000u);
    EXPECT_NE(KvTest::Rgb(screen.Pixel(2 * 128 + 64, 2 * 128 + 64)), 0x780000u);
    // Without the overlay the same cell shows its tile.
    Platform::Surface plain(512, 384, 0xFF000000u);
    map.Draw(256.0f, 192.0f, Brisk::Rect{0, 0, 512, 384}, TerrainView{.zoom = 1.0f, .width = 512, .height = 384, .target = &plain});
    EXPECT_NE(KvTest::Rgb(plain.Pixel(3 * 128 + 64, 2 * 128 + 64)), 0x780000u);
}

TEST_F(TerrainMapTest, TilesThatDidNotLoadDrawNothingAndCostNothingTwice)
{
    // Another set, whose folder holds no pictures: every tile is an empty bitmap.
    map.Build(0, 5, cells);
    ASSERT_NE(map.GetImage(), nullptr);
    Platform::Surface screen(320, 200, 0xFF203040u);
    const TerrainView view{.zoom = 0.5f, .width = 320, .height = 200, .target = &screen};
    map.ClearStats();
    map.Draw(4096.0f, 4096.0f, Brisk::Rect{0, 0, 320, 200}, view);
    map.Draw(4096.0f, 4096.0f, Brisk::Rect{0, 0, 320, 200}, view);
    EXPECT_LE(map.Stats().scaledBuilds, 16);
    for (int y = 0; y < 200; y += 9)
        for (int x = 0; x < 320; x += 13)
            ASSERT_EQ(screen.Pixel(x, y), 0xFF203040u) << x << "," << y;
    // The same at absurd places and zooms.
    map.Draw(std::numeric_limits<float>::quiet_NaN(), 0.0f, Brisk::Rect{0, 0, 320, 200}, view);
    map.Draw(-3e38f, 3e38f, Brisk::Rect{0, 0, 320, 200}, view);
    map.Draw(0.0f, 0.0f, Brisk::Rect{0, 0, 320, 200}, TerrainView{.zoom = 0.001f, .width = 320, .height = 200, .target = &screen});
    map.Draw(0.0f, 0.0f, Brisk::Rect{0, 0, 320, 200}, TerrainView{.zoom = 1e6f, .width = 320, .height = 200, .target = &screen});
}

TEST_F(TerrainMapTest, TheRadarRepeatsTheImageAroundThePoint)
{
    map.Build(0, kEarth, cells);
    const Brisk::Bitmap& image = *map.GetImage();
    Platform::Surface panel(300, 340, 0xFF000000u);
    // Centred on the world's middle: the image's middle at the panel's middle.
    map.DrawRadarMap(4096.0f, 4096.0f, Brisk::Rect{20, 20, 270, 320}, &panel);
    EXPECT_EQ(panel.Pixel(20 + 125, 20 + 150), image.GetPixel(256, 256));
    EXPECT_EQ(panel.Pixel(20, 20), image.GetPixel(131, 106));
    EXPECT_EQ(panel.Pixel(10, 10), 0xFF000000u) << "outside the panel";
    // Far away and even not a number, the panel is still filled from the repeating image.
    Platform::Surface far(250, 300, 0xFF000000u);
    map.DrawRadarMap(1e12f, -std::numeric_limits<float>::infinity(), Brisk::Rect{0, 0, 250, 300}, &far);
    for (int y = 0; y < 300; y += 37)
        for (int x = 0; x < 250; x += 41)
            EXPECT_NE(far.Pixel(x, y), 0xFF000000u) << x << "," << y;
    TerrainMap empty(cache);
    empty.DrawRadarMap(0.0f, 0.0f, Brisk::Rect{0, 0, 250, 300}, &far);
}

}  // namespace

}  // namespace FileTerrainMapTest

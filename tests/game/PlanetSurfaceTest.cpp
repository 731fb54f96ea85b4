#include "engine/core/FileUtil.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/GPlanetSurface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Brisk::Vector2;
using Map = std::array<uint8_t, GPlanetSurface::TileCount>;

// A map from rows of text: '.' open ground, '#' wall, 'L' the landing tile; rows and
// columns not given are open.
Map MapOf(const std::vector<std::string>& rows, int top = 0, int left = 0)
{
    Map map {};
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char ch = rows[r][c];
            map[(left + c) + 64 * (top + r)] = ch == '#' ? 10 : ch == 'L' ? 9 : 0;
        }
    return map;
}

std::vector<uint8_t> Packed(const Map& map, size_t length = GPlanetSurface::TileCount)
{
    std::vector<uint8_t> packed;
    EXPECT_TRUE(Brisk::CompressBuffer(map.data(), length, packed, 6));
    return packed;
}

Vector2 Centre(int column, int row)
{
    return Vector2(128.0f * column + 64.0f, 128.0f * row + 64.0f);
}

TEST(PlanetSurfaceTest, WallsTakeTheirShapeFromTheirNeighbours)
{
    struct Case {
        std::vector<std::string> rows;
        int code;
    };
    // The middle tile of each 3 x 3 picture, placed away from the border.
    const Case cases[] = {
        {{"###", "##.", "###"}, 15},
        {{"###", ".##", "###"}, 16},
        {{"#.#", "###", "###"}, 17},
        {{"###", "###", "#.#"}, 18},
        {{"###", "###", "###"}, 10},
        {{"##.", "###", "###"}, 19},
        {{".##", "###", "###"}, 20},
        {{"###", "###", "##."}, 21},
        {{"###", "###", ".##"}, 22},
        {{"...", "##.", "##."}, 23},
        {{"...", ".##", ".##"}, 24},
        {{"##.", "##.", "..."}, 25},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows(7, std::string(7, '#'));
        for (int r = 0; r < 3; ++r)
            rows[2 + r].replace(2, 3, c.rows[r]);
        GPlanetSurface surface;
        surface.SetTiles(MapOf(rows, 10, 10));
        EXPECT_EQ(surface.TileCode(13, 13), c.code) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    }
    // The outside of the map counts as wall: a wall in the top row between two walls
    // with open ground below it is a top half.
    GPlanetSurface border;
    border.SetTiles(MapOf({"###", "...", "..."}, 0, 4));
    EXPECT_EQ(border.TileCode(5, 0), 18);
    EXPECT_EQ(border.TileCode(-1, 0), GPlanetSurface::OutsideCode);
    EXPECT_TRUE(border.IsSolidAt(64, 3));
}

TEST(PlanetSurfaceTest, PackedMapsMustInflateToOneWholeMap)
{
    const Map map = MapOf({"#####", "#####", "#####", ".L..."}, 18, 31);
    ClientPlanet planet(nullptr, 2, -1);
    EXPECT_FALSE(planet.HasSurface());
    ASSERT_TRUE(planet.LoadSurfaceMap(Packed(map), 70, 3));
    GPlanetSurface& surface = planet.GetSurface();
    EXPECT_EQ(surface.GetLandingTile(), (GPlanetSurface::Tile {32, 21}));
    EXPECT_EQ(surface.SpawnPoint().x, 32 * 128 + 64.0f);
    EXPECT_EQ(surface.TileCode(33, 19), 10);
    EXPECT_EQ(surface.TileCode(33, 20), 18);
    int column = 0, row = 0;
    EXPECT_FALSE(planet.GetLandingTile(column, row));
    planet.SetLandingTile(5, 6);
    EXPECT_TRUE(planet.GetLandingTile(column, row));
    EXPECT_EQ(surface.GetLandingTile(), (GPlanetSurface::Tile {5, 6}));

    // Short, long and damaged maps change nothing.
    Map other {};
    other.fill(10);
    std::vector<uint8_t> damaged = Packed(other);
    damaged[damaged.size() / 2] ^= 0x55;
    std::vector<uint8_t> tooLong;
    std::vector<uint8_t> longMap(GPlanetSurface::TileCount + 1, 10);
    ASSERT_TRUE(Brisk::CompressBuffer(longMap.data(), longMap.size(), tooLong, 6));
    for (const auto& bad : {Packed(other, 4095), tooLong, damaged, std::vector<uint8_t> {}}) {
        EXPECT_FALSE(planet.LoadSurfaceMap(bad, 1, 1));
        EXPECT_EQ(surface.TileCode(33, 20), 18);
        EXPECT_TRUE(surface.IsOpenAt(0, 0));
    }
}

TEST(PlanetSurfaceTest, TilesStartAsOpenGround)
{
    GPlanetSurface surface;
    EXPECT_TRUE(surface.IsOpenAt(0, 0));
    EXPECT_TRUE(surface.IsOpenAt(63, 63));
    EXPECT_FALSE(surface.IsBlockedAt(100, 100, false, true));
    EXPECT_TRUE(surface.IsBlockedAt(-1, 100, false, true));
    EXPECT_TRUE(surface.IsBlockedAt(8192, 100, true, true));
}

TEST(PlanetSurfaceTest, CollisionsStopOnTheBlockedAxes)
{
    GPlanetSurface surface;
    // Tile (11, 11) becomes 25: only its top-left quadrant is blocked.
    surface.SetTiles(MapOf({"###.", "###.", "###.", "...."}, 9, 9));
    ASSERT_EQ(surface.TileCode(11, 11), 25);
    const Vector2 tile(128.0f * 11, 128.0f * 11);
    struct Case {
        Vector2 from, to;
        float radius;
        int blockX, blockY;
    };
    const Case cases[] = {
        // Into a full wall.
        {Centre(13, 9), Centre(10, 10), 5.0f, 1, 1},
        // Into the open bottom-right quadrant: the blocked one is only diagonal to it.
        {tile + Vector2(120, 120), tile + Vector2(100, 100), 10.0f, 0, 0},
        // Into the open top-right quadrant moving left, the circle reaching the wall.
        {tile + Vector2(90, 20), tile + Vector2(70, 20), 10.0f, 1, 0},
        {tile + Vector2(110, 20), tile + Vector2(90, 20), 10.0f, 0, 0},
        // Into the blocked quadrant from beside it, and from below it.
        {tile + Vector2(90, 20), tile + Vector2(50, 20), 1.0f, 1, 0},
        {tile + Vector2(20, 90), tile + Vector2(20, 50), 1.0f, 0, 1},
        // Open ground sets nothing.
        {Centre(20, 20), Centre(21, 20), 30.0f, 0, 0},
    };
    for (const Case& c : cases) {
        int blockX = 0, blockY = 0;
        surface.CollideMove(c.from, c.to, c.radius, blockX, blockY);
        EXPECT_EQ(blockX, c.blockX) << c.to.x << "," << c.to.y;
        EXPECT_EQ(blockY, c.blockY) << c.to.x << "," << c.to.y;
    }
}

TEST(PlanetSurfaceTest, LineTracesFindTheNearestWall)
{
    GPlanetSurface surface;
    // A corner tile (23) at (20, 20): only its bottom-left quadrant is blocked.
    surface.SetTiles(MapOf({"...", "##.", "##."}, 19, 19));
    ASSERT_EQ(surface.TileCode(20, 20), 23);
    Vector2 hit;
    EXPECT_FALSE(surface.TraceLine(100, 100, 1000, 1000, &hit));
    // Across the top half of the corner tile: open.
    EXPECT_FALSE(surface.TraceLine(2700, 2580, 2570, 2580, &hit));
    // Into its bottom-left quadrant, whose right edge the clip includes.
    EXPECT_TRUE(surface.TraceLine(2700, 2660, 2600, 2660, &hit));
    EXPECT_EQ(hit.x, 2625.0f);
    EXPECT_EQ(hit.y, 2660.0f);
    // Leaving the map hits its edge (the clip counts the far edge of a cell as
    // inside); a far-off end point returns at once.
    EXPECT_TRUE(surface.TraceLine(100, 100, -5000, 100, &hit));
    EXPECT_EQ(hit.x, 1.0f);
    EXPECT_TRUE(surface.TraceLine(100, 100, 1.0e30f, 100, &hit));
    EXPECT_TRUE(surface.TraceLine(-1.0e30f, -1.0e30f, 1.0e30f, -1.0e30f, &hit));
}

TEST(PlanetSurfaceTest, StepDirections)
{
    EXPECT_EQ(GPlanetSurface::StepDirection(5, 5, 6, 4), 1);
    EXPECT_EQ(GPlanetSurface::StepDirection(5, 5, 5, 5), -1);
    EXPECT_EQ(GPlanetSurface::StepDirection(5, 5, 5, 4), 0);
    EXPECT_EQ(GPlanetSurface::StepDirection(5, 5, 4, 4), 7);
    EXPECT_EQ(GPlanetSurface::StepDirection(5, 5, 5, 9), 4);
}

TEST(PlanetSurfaceTest, PathsGoAroundWallsAndNeverLeaveTheMap)
{
    GPlanetSurface open;
    auto path = open.FindPath(Centre(2, 2), Centre(6, 2));
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path.front(), (GPlanetSurface::Tile {6, 2}));
    EXPECT_EQ(path.back(), (GPlanetSurface::Tile {2, 2}));
    EXPECT_TRUE(open.FindPath(Centre(2, 2), Centre(2, 2)).empty());

    // A round wall with one gap at the bottom: the way in goes through the gap.
    GPlanetSurface ring;
    ring.SetTiles(MapOf({"..........", ".########.", ".#......#.", ".#......#.", ".#......#.", ".####.###.",
                         ".........."},
                        10, 10));
    path = ring.FindPath(Centre(10, 10), Centre(14, 13));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), (GPlanetSurface::Tile {14, 13}));
    EXPECT_EQ(path.back(), (GPlanetSurface::Tile {10, 10}));
    bool throughGap = false;
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_FALSE(ring.IsSolidAt(path[i].column, path[i].row));
        throughGap = throughGap || path[i] == GPlanetSurface::Tile {15, 15};
        if (i > 0) {
            EXPECT_EQ(std::abs(path[i].column - path[i - 1].column) + std::abs(path[i].row - path[i - 1].row), 1);
        }
    }
    EXPECT_TRUE(throughGap);

    // Closed all round: no way in.
    GPlanetSurface closed;
    closed.SetTiles(MapOf({"#####", "#...#", "#...#", "#####"}, 30, 30));
    EXPECT_TRUE(closed.FindPath(Centre(5, 5), Centre(32, 31)).empty());
    // Along the map's edge, the outside is never entered.
    path = open.FindPath(Centre(0, 0), Centre(0, 63));
    ASSERT_EQ(path.size(), 64u);
    for (const auto& tile : path)
        EXPECT_EQ(tile.column, 0);
}

}  // namespace

#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The surface of a planet or moon that a landed ship flies over: 64 x 64 tiles of
// 128 units, decoded from the server's zlib-packed tile map, with wall tiles shaped
// from their neighbours. It answers the surface session's questions: does a moving
// circle or a line hit a wall, which tiles are open, where the landing point is, and
// which tile steps lead from one point to another.
//
// Tiles start as open ground. A packed map that does not inflate to exactly 4096
// bytes changes nothing. Everything outside the grid counts as full wall, so traces
// and paths never leave the map. Main thread only.
class GPlanetSurface {
public:
    static constexpr int GridSize = 64;
    static constexpr int TileSize = 128;
    static constexpr int TileCount = GridSize * GridSize;
    static constexpr uint8_t OutsideCode = 36;
    static constexpr uint8_t LandingCode = 9;
    static constexpr uint8_t FirstWall = 10;
    static constexpr uint8_t LastSolid = 14;

    // Quadrants of a tile.
    enum Quadrant { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    // One step of a path: a tile.
    struct Tile {
        int column = 0;
        int row = 0;
        bool operator==(const Tile&) const = default;
    };

    GPlanetSurface();
    virtual ~GPlanetSurface() = default;

    // Stores the packed map and decodes it; false (tiles unchanged) when it does not
    // inflate to exactly one tile map.
    bool SetPackedData(std::vector<uint8_t> bytes);
    bool HasPackedData() const { return !packed.empty(); }
    // Takes a decoded tile map as it stands and shapes its walls.
    void SetTiles(const std::array<uint8_t, TileCount>& raw);

    uint8_t TileCode(int column, int row) const;
    bool IsOpenAt(int column, int row) const { return TileCode(column, row) < FirstWall; }
    bool IsSolidAt(int column, int row) const;
    bool IsPassable(int column, int row, bool wallsOnly) const;
    bool IsOpenAtWorld(float x, float y) const;
    bool IsMarkerTile(int column, int row) const;
    bool IsBlockedAt(float x, float y, bool wallsOnly, bool shapeAware) const;
    static bool QuadrantBlocked(uint8_t code, int quadrant);

    Tile GetLandingTile() const { return landing; }
    // Ignored unless both are 0..63.
    void SetLandingTile(int column, int row);
    Brisk::Vector2 SpawnPoint() const;
    float DistanceFromSpawn(int column, int row) const;
    static int StepDirection(int x1, int y1, int x2, int y2);
    bool CanStep(int fromColumn, int fromRow, int toColumn, int toRow) const;

    // Sets a block flag to 1 on each axis where a circle moving to `to` must stop.
    void CollideMove(const Brisk::Vector2& from, const Brisk::Vector2& to, float radius, int& blockX, int& blockY) const;
    // True when a wall lies on the segment; hit is the wall crossing nearest the start.
    bool TraceLine(float x1, float y1, float x2, float y2, Brisk::Vector2* hit) const;
    // Tile steps from the goal back to the start (both included); empty when there is
    // no way or start and goal share a tile.
    std::vector<Tile> FindPath(const Brisk::Vector2& from, const Brisk::Vector2& to) const;

    uint8_t GetSurfaceFlag() const { return surfaceFlag; }
    void SetSurfaceFlag(uint8_t flag) { surfaceFlag = flag; }

private:
    uint8_t ShapeFor(int column, int row) const;
    bool MoveToPassable(Tile& tile) const;

    std::array<uint8_t, TileCount> tiles {};
    std::vector<uint8_t> packed;
    Tile landing;
    uint8_t surfaceFlag = 0;
};

// The tile index of a point, clamped to the grid.
int SurfaceTileOf(float coordinate);

/*
 * Turns a raw tile map into shaped walls and answers collision, line and path queries against it.
 * Raw codes enter through SetPackedData or SetTiles, where ShapeFor rewrites wall codes from their
 * neighbours; the queries then only read the tile array. TileIndexOf turns world coordinates into
 * tiles, and TileCode reports whatever is off the grid as OutsideCode, so wall tests treat it as
 * solid. Codes below FirstWall are open, 10 to 14 block the whole tile, and 15 to 26 block some of
 * its four quadrants.
 */
#include "game/galaxy/GPlanetSurface.h"

#include "engine/core/FileUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <queue>

namespace {

using Brisk::Vector2;

constexpr int kGrid = GPlanetSurface::GridSize;
constexpr int kCell = GPlanetSurface::TileSize / 2;

// Blocked quadrants (top-left, top-right, bottom-left, bottom-right) of codes 15-26.
constexpr uint8_t kShapedQuadrants[12][4] = {
    {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 0, 1, 1}, {0, 1, 1, 1},
    {1, 1, 1, 0}, {1, 1, 0, 1}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0},
};

bool IsShaped(uint8_t code)
{
    return code >= 15 && code <= 26;
}

// Truncation of the coordinate, then the tile as an integer shift; far-off and
// non-finite coordinates land outside the grid.
int TileIndexOf(float coordinate)
{
    // The negated range test also catches NaN, which fails both comparisons; casting it, or a
    // value beyond int, would be undefined.
    if (!(coordinate > -1.0e6f && coordinate < 1.0e6f))
        return -1;
    // The shift rounds down where a division would round towards zero: -5 gives tile -1, not 0.
    return static_cast<int>(coordinate) >> 7;
}

// Cells of 64 units: two per tile, the upper one from 63.5 into the tile.
int CellOf(float coordinate)
{
    const int tile = TileIndexOf(coordinate);
    // For 200 the tile is 1 and the offset 72, so the cell is 3; for -30 the tile is -1 and the
    // offset 98, so the cell is -1.
    return 2 * tile + (coordinate - 128.0f * static_cast<float>(tile) > 63.5f ? 1 : 0);
}

// Clips the segment to the box [lo, hi] on both axes (Liang-Barsky); false when it
// misses the box.
bool ClipToBox(float& x1, float& y1, float& x2, float& y2, float lo, float hi)
{
    float t0 = 0.0f, t1 = 1.0f;
    const float dx = x2 - x1, dy = y2 - y1;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {x1 - lo, hi - x1, y1 - lo, hi - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0f) {
            if (q[i] < 0.0f)
                return false;
            continue;
        }
        const float t = q[i] / p[i];
        // Negative p means the line enters through this edge, which raises the start parameter;
        // positive means it leaves, which lowers the end. Once the two pass each other nothing is
        // left inside.
        if (p[i] < 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const float sx = x1, sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

}  // namespace

int SurfaceTileOf(float coordinate)
{
    return std::clamp(TileIndexOf(coordinate), 0, kGrid - 1);
}

GPlanetSurface::GPlanetSurface() = default;

// Codes that are neither solid nor shaped give false, OutsideCode among them, so callers must
// settle tiles off the grid before they ask.
bool GPlanetSurface::QuadrantBlocked(uint8_t code, int quadrant)
{
    if (quadrant < 0 || quadrant > 3)
        return false;
    if (code >= FirstWall && code <= LastSolid)
        return true;
    return IsShaped(code) && kShapedQuadrants[code - 15][quadrant] != 0;
}

bool GPlanetSurface::SetPackedData(std::vector<uint8_t> bytes)
{
    // Inflating into a local buffer keeps the present tiles whole when the call fails or yields
    // another size.
    std::array<uint8_t, TileCount> raw {};
    uint64_t produced = 0;
    if (bytes.empty() || !Brisk::DataDecompress(bytes.data(), bytes.size(), raw.data(), raw.size(), &produced)
        || produced != TileCount)
        return false;
    packed = std::move(bytes);
    SetTiles(raw);
    return true;
}

// The landing tile changes only if the map holds a 9: with several, the last in row order wins,
// and with none the earlier landing tile stays.
void GPlanetSurface::SetTiles(const std::array<uint8_t, TileCount>& raw)
{
    tiles = raw;
    for (int row = 0; row < kGrid; ++row)
        for (int column = 0; column < kGrid; ++column) {
            uint8_t& code = tiles[static_cast<size_t>(column + kGrid * row)];
            if (code == LandingCode)
                landing = {column, row};
            else if (code >= FirstWall)
                code = ShapeFor(column, row);
        }
}

// Picks a wall's shape from which of its eight neighbours are open. The order of the tests counts:
// a tile open only to the right fits 15 (left half blocked) and also 23 (only bottom left
// blocked), so the half shapes come before the single quadrants. A lone wall in open ground fits
// no test and keeps its code.
uint8_t GPlanetSurface::ShapeFor(int column, int row) const
{
    // Neighbours outside the grid count as wall; reshaping never opens a tile, so the
    // order of the scan does not matter.
    auto open = [&](int dx, int dy) { return TileCode(column + dx, row + dy) < FirstWall; };
    const bool tl = open(-1, -1), t = open(0, -1), tr = open(1, -1);
    const bool l = open(-1, 0), r = open(1, 0);
    const bool bl = open(-1, 1), b = open(0, 1), br = open(1, 1);
    if (r && !t && !b && !tl && !l && !bl)
        return 15;
    if (l && !t && !b && !tr && !r && !br)
        return 16;
    if (t && !l && !r && !bl && !b && !br)
        return 17;
    if (b && !l && !r && !tl && !t && !tr)
        return 18;
    if (!l && !bl && !b && (t || r))
        return 23;
    if (!r && !b && !br && (t || l))
        return 24;
    if (!tl && !t && !l && (r || b))
        return 25;
    if (!t && !tr && !r && (l || b))
        return 26;
    if (tr && !t && !r)
        return 19;
    if (tl && !t && !l)
        return 20;
    if (br && !r && !b)
        return 21;
    if (bl && !l && !b)
        return 22;
    if (!(tl || t || tr || l || r || bl || b || br))
        return FirstWall;
    return tiles[static_cast<size_t>(column + kGrid * row)];
}

uint8_t GPlanetSurface::TileCode(int column, int row) const
{
    if (column < 0 || column >= kGrid || row < 0 || row >= kGrid)
        return OutsideCode;
    return tiles[static_cast<size_t>(column + kGrid * row)];
}

bool GPlanetSurface::IsSolidAt(int column, int row) const
{
    const uint8_t code = TileCode(column, row);
    return code == OutsideCode || (code >= FirstWall && code <= LastSolid);
}

bool GPlanetSurface::IsPassable(int column, int row, bool wallsOnly) const
{
    // With wallsOnly a partly blocked tile passes, because IsSolidAt does not count shaped codes.
    return wallsOnly ? !IsSolidAt(column, row) : IsOpenAt(column, row);
}

bool GPlanetSurface::IsOpenAtWorld(float x, float y) const
{
    return IsOpenAt(TileIndexOf(x), TileIndexOf(y));
}

bool GPlanetSurface::IsMarkerTile(int column, int row) const
{
    const uint8_t code = TileCode(column, row);
    return code == 8 || code == 9;
}

bool GPlanetSurface::IsBlockedAt(float x, float y, bool wallsOnly, bool shapeAware) const
{
    const int column = TileIndexOf(x), row = TileIndexOf(y);
    const uint8_t code = TileCode(column, row);
    if (code == OutsideCode)
        return true;
    if (wallsOnly)
        return IsSolidAt(column, row);
    if (code < FirstWall)
        return false;
    // The halves split at 64: x = 191 leaves 63 and is the left half, 192 leaves 64 and is the
    // right. Without shapeAware a shaped tile blocks as a whole.
    if (IsShaped(code) && shapeAware) {
        const int qx = static_cast<int>(x) % TileSize > 63 ? 1 : 0;
        const int qy = static_cast<int>(y) % TileSize > 63 ? 1 : 0;
        return QuadrantBlocked(code, qx + 2 * qy);
    }
    return true;
}

void GPlanetSurface::SetLandingTile(int column, int row)
{
    if (column >= 0 && column < kGrid && row >= 0 && row < kGrid)
        landing = {column, row};
}

Vector2 GPlanetSurface::SpawnPoint() const
{
    return Vector2(static_cast<float>(TileSize * landing.column + kCell), static_cast<float>(TileSize * landing.row + kCell));
}

float GPlanetSurface::DistanceFromSpawn(int column, int row) const
{
    return std::hypot(static_cast<float>(TileSize * (column - landing.column)),
                      static_cast<float>(TileSize * (row - landing.row)));
}

// Directions count clockwise from 0 at up (smaller y) to 7 at up-left; -1 means the points
// coincide. Only the signs of the differences count, so the points need not be neighbours.
int GPlanetSurface::StepDirection(int x1, int y1, int x2, int y2)
{
    static constexpr int kDirections[3][3] = {{7, 0, 1}, {6, -1, 2}, {5, 4, 3}};
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    return kDirections[dy + 1][dx + 1];
}

bool GPlanetSurface::CanStep(int fromColumn, int fromRow, int toColumn, int toRow) const
{
    if (IsOpenAt(fromColumn, fromRow) && IsOpenAt(toColumn, toRow))
        return true;
    if (IsSolidAt(fromColumn, fromRow) || IsSolidAt(toColumn, toRow))
        return false;
    const uint8_t from = TileCode(fromColumn, fromRow), to = TileCode(toColumn, toRow);
    // The shared edge has two halves, and one of them must be free on both sides. From a tile of
    // code 17, whose lower half is blocked, a step down into another tile therefore fails.
    auto pair = [&](int a, int b) { return !QuadrantBlocked(from, a) && !QuadrantBlocked(to, b); };
    const int dx = toColumn - fromColumn, dy = toRow - fromRow;
    if (dx == 0 && dy == -1)
        return pair(TopLeft, BottomLeft) || pair(TopRight, BottomRight);
    if (dx == 1 && dy == 0)
        return pair(TopRight, TopLeft) || pair(BottomRight, BottomLeft);
    if (dx == 0 && dy == 1)
        return pair(BottomLeft, TopLeft) || pair(BottomRight, TopRight);
    if (dx == -1 && dy == 0)
        return pair(TopLeft, TopRight) || pair(BottomLeft, BottomRight);
    return true;
}

// Looks only at the tile under the destination's centre; the radius matters only inside a shaped
// tile, against its own quadrants. The flags are set but never cleared, so the caller must zero
// them first.
void GPlanetSurface::CollideMove(const Vector2& from, const Vector2& to, float radius, int& blockX, int& blockY) const
{
    const int column = TileIndexOf(to.x), row = TileIndexOf(to.y);
    const uint8_t code = TileCode(column, row);
    if (code < FirstWall)
        return;
    if (!IsShaped(code)) {
        blockX = 1;
        blockY = 1;
        return;
    }
    const float hx = to.x - static_cast<float>(TileSize * column);
    const float hy = to.y - static_cast<float>(TileSize * row);
    const bool right = hx > 64.0f;
    const bool bottom = right ? hy > 64.0f : hy > 63.5f;
    const int target = (right ? 1 : 0) + (bottom ? 2 : 0);

    const int fromColumn = TileIndexOf(from.x), fromRow = TileIndexOf(from.y);
    const float fx = from.x - static_cast<float>(TileSize * fromColumn);
    const float fy = from.y - static_cast<float>(TileSize * fromRow);
    const int source = (fx > 64.0f ? 1 : 0) + (fy > 64.0f ? 2 : 0);
    const bool crossedColumn = fromColumn != column;
    const bool crossedRow = fromRow != row;

    // Quadrant numbers keep left/right in bit 0 and top/bottom in bit 1, so flipping one bit gives
    // the quadrant across a middle line: TopLeft 0 becomes BottomLeft 2 or TopRight 1.
    const int vertical = target ^ 2;
    const int horizontal = target ^ 1;
    const bool towardsVertical = bottom ? to.y < from.y : to.y > from.y;
    const bool reachesVertical = bottom ? hy - radius < 64.0f : hy + radius > 64.0f;
    if (QuadrantBlocked(code, vertical) && towardsVertical && reachesVertical)
        blockY = 1;
    // In a tile of code 15, going from x = 80 to 70 with radius 10 puts the circle's edge at 60,
    // past the middle line at 64, so blockX is set although the centre stays in the free half.
    const bool towardsHorizontal = right ? to.x < from.x : to.x > from.x;
    const bool reachesHorizontal = right ? hx - radius < 64.0f : hx + radius > 64.0f;
    if (QuadrantBlocked(code, horizontal) && towardsHorizontal && reachesHorizontal)
        blockX = 1;

    if (!QuadrantBlocked(code, target))
        return;
    // The centre itself would enter a blocked quadrant, so where it came from decides the axis:
    // from the side stops x, from above or below stops y. Crossing a tile border on the other axis
    // too, or coming from another quadrant, stops both.
    if (source == horizontal) {
        blockX = 1;
        if (crossedRow)
            blockY = 1;
    } else if (source == vertical) {
        blockY = 1;
        if (crossedColumn)
            blockX = 1;
    } else {
        blockX = 1;
        blockY = 1;
    }
}

bool GPlanetSurface::TraceLine(float x1, float y1, float x2, float y2, Vector2* hit) const
{
    // Only the grid and one ring of wall cells around it can be crossed: the segment
    // is cut to that box first, so a far-off end costs nothing more.
    constexpr float kLo = -static_cast<float>(kCell);
    // The 0.01 keeps the cut end at 8255 after truncation, inside the ring cell, instead of on its
    // far border 8256.
    constexpr float kHi = static_cast<float>(kGrid * GPlanetSurface::TileSize + kCell) - 0.01f;
    float cx1 = x1, cy1 = y1, cx2 = x2, cy2 = y2;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)
        || !ClipToBox(cx1, cy1, cx2, cy2, kLo, kHi)) {
        // Wholly outside the grid: the start is already in the wall.
        if (hit)
            *hit = Vector2(x1, y1);
        return true;
    }
    const int ix1 = static_cast<int>(cx1), iy1 = static_cast<int>(cy1);
    const int ix2 = static_cast<int>(cx2), iy2 = static_cast<int>(cy2);
    const int cellX0 = std::min(CellOf(cx1), CellOf(cx2)), cellX1 = std::max(CellOf(cx1), CellOf(cx2));
    const int cellY0 = std::min(CellOf(cy1), CellOf(cy2)), cellY1 = std::max(CellOf(cy1), CellOf(cy2));

    float bestDistance = 10000.0f;
    bool found = false;
    Vector2 best;
    for (int cy = cellY0; cy <= cellY1; ++cy)
        for (int cx = cellX0; cx <= cellX1; ++cx) {
            // The shift gives the tile and bit 0 the half: cell 5 is the second half of tile 2.
            // Cell -1 gives tile -1, which reads as OutsideCode and counts as wall.
            const uint8_t code = TileCode(cx >> 1, cy >> 1);
            if (code < FirstWall || (IsShaped(code) && !QuadrantBlocked(code, (cx & 1) + 2 * (cy & 1))))
                continue;
            const Brisk::Rect square {kCell * cx, kCell * cy, kCell * cx + kCell, kCell * cy + kCell};
            Brisk::LineSegment clipped;
            if (!Brisk::ClipLineToRect({ix1, iy1, ix2, iy2}, square, &clipped))
                continue;
            const int32_t ax = clipped.x1, ay = clipped.y1, bx = clipped.x2, by = clipped.y2;
            // Both clipped ends are measured from the start and the nearer is taken, so the order
            // in which the clip returns them does not matter.
            const float da = std::fabs(cx1 - static_cast<float>(ax)) + std::fabs(cy1 - static_cast<float>(ay));
            const float db = std::fabs(cx1 - static_cast<float>(bx)) + std::fabs(cy1 - static_cast<float>(by));
            const bool takeA = da < db;
            const float d = takeA ? da : db;
            if (d < bestDistance) {
                bestDistance = d;
                best = takeA ? Vector2(static_cast<float>(ax), static_cast<float>(ay))
                             : Vector2(static_cast<float>(bx), static_cast<float>(by));
                found = true;
            }
        }
    if (found && hit)
        *hit = best;
    return found;
}

// A solid tile is swapped for its first non-solid neighbour, straight ones before diagonal; if
// there is none, the tile is left unchanged.
bool GPlanetSurface::MoveToPassable(Tile& tile) const
{
    static constexpr int kTries[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
    if (IsPassable(tile.column, tile.row, true))
        return true;
    for (const auto& step : kTries)
        if (IsPassable(tile.column + step[0], tile.row + step[1], true)) {
            tile = {tile.column + step[0], tile.row + step[1]};
            return true;
        }
    return false;
}

std::vector<GPlanetSurface::Tile> GPlanetSurface::FindPath(const Vector2& from, const Vector2& to) const
{
    Tile start {TileIndexOf(from.x), TileIndexOf(from.y)};
    Tile goal {TileIndexOf(to.x), TileIndexOf(to.y)};
    // The ends are compared before they are moved out of walls. If the moves bring them onto one
    // tile, the result is that single tile, not an empty path.
    if (start == goal || !MoveToPassable(start) || !MoveToPassable(goal))
        return {};

    struct Node {
        Tile tile;
        int parent;
    };
    struct Open {
        int key;
        int order;
        Tile tile;
        int parent;
        bool operator>(const Open& other) const
        {
            // With std::greater the queue yields the smallest key first; equal keys go to the
            // older entry, which makes the result repeatable.
            return key != other.key ? key > other.key : order > other.order;
        }
    };
    static constexpr int kSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    auto indexOf = [](const Tile& t) {
        return std::clamp(t.column, 0, kGrid - 1) + kGrid * std::clamp(t.row, 0, kGrid - 1);
    };

    std::vector<bool> closed(TileCount, false);
    std::vector<Node> expanded;
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    int order = 0;
    open.push({0, order++, start, -1});
    while (!open.empty()) {
        const Open current = open.top();
        open.pop();
        const int index = indexOf(current.tile);
        // A tile can be queued from several neighbours; only the entry that comes out first
        // counts.
        if (closed[static_cast<size_t>(index)])
            continue;
        closed[static_cast<size_t>(index)] = true;
        expanded.push_back({current.tile, current.parent});
        // Parents are kept as indexes because the vector may move its elements as it grows.
        const int self = static_cast<int>(expanded.size()) - 1;
        if (current.tile == goal) {
            std::vector<Tile> path;
            for (int at = self; at >= 0; at = expanded[static_cast<size_t>(at)].parent)
                path.push_back(expanded[static_cast<size_t>(at)].tile);
            return path;
        }
        for (const auto& step : kSteps) {
            const Tile next {current.tile.column + step[0], current.tile.row + step[1]};
            // IsSolidAt must come first: it turns down tiles off the grid, which indexOf would
            // clamp onto a border tile.
            if (IsSolidAt(next.column, next.row) || closed[static_cast<size_t>(indexOf(next))]
                || !CanStep(current.tile.column, current.tile.row, next.column, next.row))
                continue;
            // The remaining distance is added at each step and stays in the key, so the key is no
            // plain step count. With the goal 3 columns to the right over open ground the keys run
            // 3, 5, 6; a shaped first tile would start at 53, which steers the search towards open
            // ground.
            const int key = current.key + 1 + std::abs(next.column - goal.column) + std::abs(next.row - goal.row)
                            + (IsOpenAt(next.column, next.row) ? 0 : 50);
            open.push({key, order++, next, self});
        }
    }
    return {};
}

#pragma once

#include "space/terrain/CachedScaledBitmap.h"
#include "space/terrain/TerrainTileSets.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>

// The program's planet-surface tile pictures: the 12 sets of 16 tiles, each in a full
// (128 x 128) and a small (8 x 8) size, and the tinted, scaled copies the surface
// drawing makes of them, held under a fixed byte budget.
//
// Scaled copies are made once per tile set, tile index, pixel size and tint and kept
// until they age out: while the copies are over the budget, every 1.5 seconds of ticks
// the oldest-made one goes (one at a time, so a zoom change never stalls a frame with
// mass deletions). A copy used by the current drawing pass (BeginPass) is never shed,
// so no tile is made twice for one frame. A tile picture that fails to load stays an
// empty bitmap that draws nothing; a set or index out of range answers no tile.
//
// The tile pictures are read when a surface drawing first asks for each one, not when
// the tiles are (re)loaded: a session in space never lands, and the 384 pictures take
// megabytes. A picture asked for after a reload is read from its file as it is then,
// as the reload would have read it, and is kept until the next reload.
class TerrainTileCache {
public:
    static constexpr int64_t kDefaultBudget = 8388608;
    static constexpr float kCheckInterval = 1.5f;
    static constexpr int kFullSize = 128;
    static constexpr int kSmallSize = 8;
    // How much ageing a single Evict call may do.
    static constexpr int kMaxEvictPasses = 100000;

    using Clock = int64_t (*)();

    // The budget is fixed for the cache's life; the clock stamps the copies (the
    // millisecond clock unless given).
    explicit TerrainTileCache(int64_t budgetBytes = kDefaultBudget, Clock clock = nullptr);
    ~TerrainTileCache();
    TerrainTileCache(const TerrainTileCache&) = delete;
    TerrainTileCache& operator=(const TerrainTileCache&) = delete;

    // Releases the tiles; from then each set's pictures are read from "data\Tilesets"
    // at their first use.
    void LoadTilesets();
    void ReleaseTiles();
    // Null outside the 12 sets and 16 indices, and before the tiles were loaded; the
    // tile's picture read from its file if this is its first use since the load.
    Brisk::Bitmap* GetTile(int tileSet, int tileIndex, bool small);
    // Tests: LoadTilesets reads every picture at once.
    static void ForceEagerTiles(bool on);

    static int64_t MakeKey(int tileSet, int tileIndex, int pixelSize, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // Finding leaves the copy's age alone but marks it used by the current pass.
    CachedScaledBitmap* Find(int64_t key);
    // Stamps the copy and keeps it under the key, in place of any copy there; null is
    // ignored. Answers the copy kept.
    CachedScaledBitmap* Insert(int64_t key, std::unique_ptr<CachedScaledBitmap> bitmap);
    // Sheds the oldest-made copies not used by the current pass until `bytes` are
    // freed, or one with `onlyOne`; answers the bytes freed.
    int64_t Evict(int64_t bytes, bool onlyOne);
    // The ageing check, from the session's fixed step.
    void Tick(float seconds);
    void ReleaseScaledBitmaps();
    // A new drawing pass begins: copies the pass finds or makes are kept through it.
    void BeginPass() { ++pass_; }

    int64_t TotalBytes() const { return totalBytes_; }
    int64_t Budget() const { return budget_; }
    size_t EntryCount() const { return entries_.size(); }
    uint64_t Pass() const { return pass_; }

private:
    using TileRow = std::array<std::unique_ptr<Brisk::Bitmap>, TerrainTileSets::kTilesPerSet>;

    std::map<int64_t, std::unique_ptr<CachedScaledBitmap>> entries_;
    int64_t totalBytes_ = 0;
    float ageTimer_ = 0.0f;
    std::array<TileRow, TerrainTileSets::kSetCount> fullTiles_;
    std::array<TileRow, TerrainTileSets::kSetCount> smallTiles_;
    bool tilesWanted_ = false;  // loaded: a tile not read yet is read at its first use
    const int64_t budget_;
    Clock clock_;
    uint64_t pass_ = 1;
};

/*
 * Hands out planet tile pictures, reading them from disk on demand, and keeps their tinted, scaled
 * copies under a byte budget. LoadTilesets lets GetTile read files; ReleaseTiles drops the
 * pictures and stops the reading. Scaled copies live in entries_ under keys from MakeKey: Insert
 * stamps them and adds their size to totalBytes_, and Find marks them with the current pass_. Tick
 * compares the total with the budget and has Evict shed by creation time, sparing what the current
 * pass has touched.
 */
#include "space/terrain/TerrainTileCache.h"

#include "engine/core/Clock.h"

TerrainTileCache::TerrainTileCache(int64_t budgetBytes, Clock clock)
    : budget_(budgetBytes)
    , clock_(clock != nullptr ? clock : &Brisk::GetTickMs)
{
}

TerrainTileCache::~TerrainTileCache()
{
    ReleaseScaledBitmaps();
    ReleaseTiles();
}

namespace {

bool g_eagerTiles = false;

}  // namespace

void TerrainTileCache::LoadTilesets()
{
    ReleaseTiles();
    // Must follow ReleaseTiles, which clears this flag; in the other order GetTile would answer
    // null for every picture.
    tilesWanted_ = true;
    if (!g_eagerTiles)
        return;
    for (int set = 0; set < TerrainTileSets::kSetCount; ++set)
        for (int index = 0; index < TerrainTileSets::kTilesPerSet; ++index) {
            GetTile(set, index, false);
            GetTile(set, index, true);
        }
}

void TerrainTileCache::ForceEagerTiles(bool on)
{
    g_eagerTiles = on;
}

void TerrainTileCache::ReleaseTiles()
{
    tilesWanted_ = false;
    for (TileRow& row : fullTiles_)
        for (auto& tile : row)
            tile.reset();
    for (TileRow& row : smallTiles_)
        for (auto& tile : row)
            tile.reset();
}

Brisk::Bitmap* TerrainTileCache::GetTile(int tileSet, int tileIndex, bool small)
{
    if (tileSet < 0 || tileSet >= TerrainTileSets::kSetCount || tileIndex < 0 || tileIndex >= TerrainTileSets::kTilesPerSet)
        return nullptr;
    // A reference to the slot itself, so a picture made below stays in the cache. The caller gets
    // a bare pointer, which ends with the next ReleaseTiles or LoadTilesets.
    std::unique_ptr<Brisk::Bitmap>& tile = (small ? smallTiles_ : fullTiles_)[size_t(tileSet)][size_t(tileIndex)];
    if (!tile && tilesWanted_) {
        tile = std::make_unique<Brisk::Bitmap>();
        tile->Load(TerrainTileSets::TilePathStem(tileSet, tileIndex) + (small ? "_8.tga" : ".tga"), Brisk::LoadOptions{.systemMemory = true});
    }
    return tile.get();
}

int64_t TerrainTileCache::MakeKey(int tileSet, int tileIndex, int pixelSize, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    const uint32_t lowBits = uint32_t(alpha) << 24 | uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
    const int64_t low = static_cast<int32_t>(lowBits);
    // Set 1, index 2, size 64 gives 258 * 65536 + 64 = 16908352. The fields stay apart as long as
    // the index is below 256 and the size below 65536.
    const int64_t high = (int64_t(tileSet) * 256 + tileIndex) * 65536 + pixelSize;
    // The low word is signed, so a tint with alpha 128 or more borrows one from the high word.
    return static_cast<int64_t>(static_cast<uint64_t>(low) + (static_cast<uint64_t>(high) << 32));
}

CachedScaledBitmap* TerrainTileCache::Find(int64_t key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return nullptr;
    found->second->usedInPass = pass_;
    return found->second.get();
}

CachedScaledBitmap* TerrainTileCache::Insert(int64_t key, std::unique_ptr<CachedScaledBitmap> bitmap)
{
    if (!bitmap)
        return nullptr;
    bitmap->inUse = true;
    bitmap->createdMs = clock_();
    bitmap->key = key;
    // Four bytes a pixel: a 64 x 64 copy counts 16384, so the default budget holds 512 of them.
    bitmap->sizeBytes = int64_t(bitmap->Width()) * bitmap->Height() * 4;
    bitmap->usedInPass = pass_;
    std::unique_ptr<CachedScaledBitmap>& slot = entries_[key];
    // The replaced copy's size must leave the total before its slot is overwritten, or the total
    // would grow with each replacement. The old copy is destroyed here, so pointers to it end.
    if (slot)
        totalBytes_ -= slot->sizeBytes;
    totalBytes_ += bitmap->sizeBytes;
    slot = std::move(bitmap);
    return slot.get();
}

int64_t TerrainTileCache::Evict(int64_t bytes, bool onlyOne)
{
    int64_t freed = 0;
    for (int pass = 0; pass < kMaxEvictPasses; ++pass) {
        if (entries_.empty()) {
            totalBytes_ = 0;
            break;
        }
        // The oldest made goes first (the first in key order among equals); finding
        // a copy never makes it younger. No bound on the age: a copy made after days
        // of running can go as well as any.
        auto oldest = entries_.end();
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (!entry->second || entry->second->usedInPass == pass_)
                continue;
            if (oldest == entries_.end() || entry->second->createdMs < oldest->second->createdMs)
                oldest = entry;
        }
        // What is left belongs to the current pass, so the total may stay above the budget for
        // now.
        if (oldest == entries_.end())
            break;
        totalBytes_ -= oldest->second->sizeBytes;
        freed += oldest->second->sizeBytes;
        entries_.erase(oldest);
        // Checked after the erase, so one copy goes even when 0 bytes are asked for.
        if (onlyOne || freed >= bytes)
            break;
    }
    return freed;
}

void TerrainTileCache::Tick(float seconds)
{
    ageTimer_ += seconds;
    if (!(ageTimer_ > kCheckInterval))
        return;
    // The remainder is dropped: a 10 second step still sheds at most one copy.
    ageTimer_ = 0.0f;
    if (totalBytes_ > budget_)
        Evict(totalBytes_ - budget_, true);
}

void TerrainTileCache::ReleaseScaledBitmaps()
{
    entries_.clear();
    totalBytes_ = 0;
}

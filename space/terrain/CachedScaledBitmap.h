#pragma once

#include "engine/gfx/Bitmap.h"

#include <cstdint>

// A tile picture tinted and scaled to one pixel size, kept by TerrainTileCache under
// its key: when it was stored (the cache sheds the oldest first), its size in bytes
// (width x height x 4) and the last drawing pass that used it (which the cache
// never sheds). A bitmap whose surface could not be made is kept all the same and
// draws nothing.
class CachedScaledBitmap : public Brisk::Bitmap {
public:
    CachedScaledBitmap() = default;
    ~CachedScaledBitmap() override;

    bool inUse = false;
    int64_t createdMs = 0;
    int64_t key = -1;
    int64_t sizeBytes = 0;
    uint64_t usedInPass = 0;
};

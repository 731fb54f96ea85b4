#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <memory>

class CachedScaledBitmap;
class GPlanetSurface;
class TerrainTileCache;

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Surface;
}

// How the surface is drawn this frame: the view's zoom and size, and where (null:
// the back surface, or its locked pixels).
struct TerrainView {
    float zoom = 1.0f;
    int width = 0;
    int height = 0;
    Platform::Surface* target = nullptr;
};

// The red crosses over chosen cells while the session's terrain effect runs: the
// surface whose cells are marked (null: no crosses), and, with `byRange` (the
// surface's range flag or the client's overlay option), the open cells within
// `range` of the entrance instead, seen from it unless the Biodome Kit was the last
// hardware used.
struct TerrainOverlay {
    const GPlanetSurface* surface = nullptr;
    float range = 769.0f;
    bool byRange = false;
    bool biodomeKit = false;
};

// What the drawing did since the counters were last cleared.
struct TerrainDrawStats {
    int64_t tileBlits = 0;
    int64_t scaledBuilds = 0;
    int64_t cacheHits = 0;
};

// The pictures of a planet surface for the in-space session: the 64 x 64 cells of
// the surface drawn from the tile set's pictures, tinted by the surface's light, at
// the view's zoom around a world point; a small image of the whole grid for the radar
// panel; and the overlay of red crosses. The tinted, scaled tiles come from the
// program's TerrainTileCache, which must outlive the map.
//
// The map keeps its own copy of the cells, so the surface record may change or go.
// A cell code outside the tile table shows as wall. Drawing with a tile under one
// pixel or over 2048 draws nothing, as does the radar without an image; missing tile
// pictures draw nothing where they would be.
class TerrainMap {
public:
    static constexpr int kGridSize = 64;
    static constexpr int kCellCount = kGridSize * kGridSize;
    static constexpr int kCellUnits = 128;
    static constexpr int kImageSize = 512;
    static constexpr int kMaxTileSize = 2048;
    static constexpr int kCodeCount = 36;
    using Cells = std::array<uint8_t, kCellCount>;

    explicit TerrainMap(TerrainTileCache& cache);
    ~TerrainMap();
    TerrainMap(const TerrainMap&) = delete;
    TerrainMap& operator=(const TerrainMap&) = delete;

    // Everything back to no surface; tint (0, 0, 0, 255).
    void Reset();
    void ReleaseImage();
    // Takes the surface's cells and set, works out its light and renders the 512-pixel image.
    void Build(int surfaceVariant, int tileSet, const Cells& cells);
    // The cells of a surface record, row by row.
    static Cells CellsOf(const GPlanetSurface& surface);

    // The surface light from the current session's star system and planet (defaults
    // without them), through ComputeTint.
    void UpdateLight();
    // The tint from the star's light at the planet (before the 0.8 of the surface)
    // and the star light's colour (0xAARRGGBB, alpha ignored), by the planet kind.
    void ComputeTint(float solarIntensity, uint32_t lightColor);
    // The colour of the star's light, for the next UpdateLight; white until set.
    void SetStarLightColor(uint32_t argb) { starLightColor_ = argb; }

    // The grid image, size x size pixels from the small tiles (size / 64 per cell).
    void Render(int size);
    // The visible cells around the world point, clipped to `clip`; crosses where the overlay marks.
    void Draw(float centreX, float centreY, const Brisk::Rect& clip, const TerrainView& view, const TerrainOverlay* overlay = nullptr);
    // Draw once per rectangle, in order, as one pass: each scaled tile is made at most once.
    void DrawRects(float centreX, float centreY, int count, const Brisk::Rect* rects, const TerrainView& view,
                   const TerrainOverlay* overlay = nullptr);
    // The image tiled over the panel (`panel`: its place and size on the target), centred on the world point.
    void DrawRadarMap(float x, float y, const Brisk::Rect& panel, Platform::Surface* target);

    Brisk::Bitmap* GetImage() const { return image_.get(); }
    int GetTileSet() const { return tileSet_; }
    int GetSurfaceVariant() const { return surfaceVariant_; }
    int TileIndexOf(int code) const;
    void GetTint(uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha) const;
    float GetStarDistance() const { return starDistance_; }
    int GetPlanetKind() const { return planetKind_; }
    const TerrainDrawStats& Stats() const { return stats_; }
    void ClearStats() { stats_ = TerrainDrawStats{}; }

private:
    using TileTable = std::array<CachedScaledBitmap*, 16>;

    // The scaled copy of a tile at n pixels, made from the small or full picture
    // through `scratch` (a bitmap of the source's size, reused for the call).
    CachedScaledBitmap* MakeScaledTile(int tileIndex, int n, bool small, std::unique_ptr<Brisk::Bitmap>& scratch);
    void LookUpTiles(int n, TileTable& table);
    void DrawOne(float centreX, float centreY, const Brisk::Rect& clip, const TerrainView& view, const TerrainOverlay* overlay,
                 TileTable& table, std::unique_ptr<Brisk::Bitmap>& scratch);
    bool IsMarked(const TerrainOverlay& overlay, int column, int row) const;
    void DrawCross(Platform::Surface* target, const Brisk::Rect& clip, int x, int y, int size, float zoom) const;

    TerrainTileCache& cache_;
    std::unique_ptr<Brisk::Bitmap> image_;
    Cells cells_{};
    bool hasCells_ = false;
    int surfaceVariant_ = 0;
    int tileSet_ = 0;
    std::array<uint8_t, kCodeCount> tileIndexTable_{};
    int planetKind_ = 0;
    int planetImageType_ = 0;
    int starType_ = 0;
    float starDistance_ = 0.0f;
    float starSize_ = 0.0f;
    float lightRed_ = 0.0f, lightGreen_ = 0.0f, lightBlue_ = 0.0f;
    uint8_t tint_[4] = {0, 0, 0, 255};
    uint32_t starLightColor_ = 0xFFFFFFFFu;
    TerrainDrawStats stats_;
};

/*
 * Draws a planet surface's cell grid, both as a zoomed window around a world point and as a small
 * whole-grid image that the radar panel repeats. Build stores the cells, works out the tint and
 * then renders the image; Draw makes the window afresh from the same cells. Both paths turn a cell
 * code into a tile index, look in a 16-entry table filled from the shared cache, and make a
 * missing tile on first need. The table holds bare pointers to tiles the cache owns, so BeginPass
 * has to come before the lookup.
 */
#include "space/terrain/TerrainMap.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "space/ObjectLighting.h"
#include "space/ObjectRoles.h"
#include "space/terrain/CachedScaledBitmap.h"
#include "space/terrain/TerrainTileCache.h"
#include "space/terrain/TerrainTileSets.h"

#include <algorithm>
#include <cmath>

namespace {

// The code of the cells beyond the grid's edge, and of the wall that marks every
// eighth diagonal there.
constexpr uint8_t kOutsideWall = 10;
constexpr uint8_t kOutsideMarker = 11;
// Points beyond this are taken as this far: no surface reaches it.
constexpr float kWorldLimit = 10000000.0f;
constexpr float kWorldSize = 8192.0f;

int Round(float value)
{
    return static_cast<int>(std::lround(value));
}

}  // namespace

TerrainMap::TerrainMap(TerrainTileCache& cache)
    : cache_(cache)
{
    Reset();
}

// Defined here because the header only forward-declares Brisk::Bitmap, and destroying the
// unique_ptr needs the full type.
TerrainMap::~TerrainMap() = default;

// The star light colour and the draw counters survive a reset. ComputeTint changes just the three
// colours, so the tint's alpha keeps the 255 set here.
void TerrainMap::Reset()
{
    image_.reset();
    cells_.fill(0);
    hasCells_ = false;
    surfaceVariant_ = tileSet_ = 0;
    planetKind_ = planetImageType_ = starType_ = 0;
    starDistance_ = starSize_ = 0.0f;
    lightRed_ = lightGreen_ = lightBlue_ = 0.0f;
    tint_[0] = tint_[1] = tint_[2] = 0;
    tint_[3] = 255;
    // Open ground 0-9 and the dressing codes 27-35 show plain ground; 10-14 solid
    // wall; 15-26 the wall edges in order.
    for (int code = 0; code < kCodeCount; ++code) {
        // Code 15 becomes index 4 and code 26 index 15, the last slot of the 16-entry tile table;
        // a larger index would run past it.
        uint8_t index = 0;
        if (code == 10 || (code >= 12 && code <= 14))
            index = 2;
        else if (code == 11)
            index = 3;
        else if (code >= 15 && code <= 26)
            index = static_cast<uint8_t>(code - 11);
        tileIndexTable_[size_t(code)] = index;
    }
}

void TerrainMap::ReleaseImage()
{
    image_.reset();
}

int TerrainMap::TileIndexOf(int code) const
{
    // A code past the table (a damaged map) shows as wall rather than reading past it.
    if (code < 0 || code >= kCodeCount)
        code = kOutsideWall;
    return tileIndexTable_[size_t(code)];
}

void TerrainMap::GetTint(uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha) const
{
    red = tint_[0], green = tint_[1], blue = tint_[2], alpha = tint_[3];
}

TerrainMap::Cells TerrainMap::CellsOf(const GPlanetSurface& surface)
{
    Cells cells{};
    for (int row = 0; row < kGridSize; ++row)
        for (int column = 0; column < kGridSize; ++column)
            cells[size_t(row * kGridSize + column)] = surface.TileCode(column, row);
    return cells;
}

void TerrainMap::Build(int surfaceVariant, int tileSet, const Cells& cells)
{
    ReleaseImage();
    surfaceVariant_ = surfaceVariant;
    tileSet_ = std::clamp(tileSet, 0, TerrainTileSets::kSetCount - 1);
    cells_ = cells;
    hasCells_ = true;
    // The light comes before the render because the tint is baked into the tiles. A later
    // UpdateLight alone shows in the next Draw but leaves the image as it was until Render runs
    // again.
    UpdateLight();
    Render(kImageSize);
}

void TerrainMap::UpdateLight()
{
    // These values hold wherever the session, the star system or the planet is missing; with a
    // system but no planet, the star's size and type are taken from it and the distance stays
    // 2500.
    starDistance_ = 2500.0f;
    starSize_ = 1.0f;
    starType_ = 6;
    planetKind_ = 0;
    planetImageType_ = 0;
    const ObjectRoles* roles = Brisk::ServiceSlot<const ObjectRoles>::Get();
    const ObjectLighting* session = roles ? roles->lighting : nullptr;
    if (session != nullptr) {
        if (const ClientStarSystem* system = session->ShownStarSystem()) {
            starSize_ = system->GetStarSize();
            starType_ = system->GetStarType();
            if (const ClientPlanet* planet = session->CurrentPlanet()) {
                const Brisk::Vector2 p = planet->GetPosition();
                // Measured from the star's edge, with the star at the origin: a planet at (3000,
                // 4000) and a radius of 500 give 4500. The floor keeps the distance above zero for
                // a planet inside the radius.
                starDistance_ = std::max(0.0001f, std::hypot(p.x, p.y) - system->GetStarRadius());
                planetKind_ = planet->GetPlanetType();
                planetImageType_ = planet->GetLook();
            }
        }
    }
    // Without a session the star shines at full strength.
    const float intensity = session != nullptr ? session->SolarIntensity(starDistance_, starSize_, starType_) : 1.0f;
    ComputeTint(intensity, starLightColor_);
}

// Needs planetKind_ and planetImageType_ set beforehand, which UpdateLight does. The light fields
// keep the colour times the level; the tint is made from normalised copies.
void TerrainMap::ComputeTint(float solarIntensity, uint32_t lightColor)
{
    const float s = solarIntensity * 0.8f;
    float level = 0.0f;
    if (planetKind_ == 1) {
        level = std::min(1.25f, std::max(0.25f, s * 1.45f));
    } else if (planetKind_ == 6) {
        level = std::min(1.23f, std::max(0.35f, s));
    } else {
        float k = 1.0f, cap = 1.18f;
        switch (planetKind_) {
        case 2: k = 0.8f; break;
        case 3: k = 0.82f, cap = 1.05f; break;
        case 5: k = 0.65f; break;
        case 7: k = 0.92f, cap = 1.2f; break;
        case 8: k = 0.75f; break;
        case 9: k = planetImageType_ == TerrainTileSets::kShapedGasLook ? 1.0f : 0.7f; break;
        default: break;
        }
        const float l = s * k;
        // The curve darkens values between 0 and 1 and leaves 1 alone. Intensity 1 on kind 3 gives
        // l = 0.8 x 0.82 = 0.656 and v of about 0.52, under the cap of 1.05.
        const float v = 0.6f * l * l + 0.4f * l;
        level = std::min(cap, std::max(0.0f, v));
    }
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    Brisk::ColorToFloats(lightColor, r, g, b, a);
    lightRed_ = r * level;
    lightGreen_ = g * level;
    lightBlue_ = b * level;
    float nr = lightRed_, ng = lightGreen_, nb = lightBlue_;
    Brisk::NormalizeRGB(nr, ng, nb);
    tint_[0] = Brisk::FloatToByte(nr);
    tint_[1] = Brisk::FloatToByte(ng);
    tint_[2] = Brisk::FloatToByte(nb);
}

// Tints the picture at its own size into the scratch, then scales that to n pixels. The cache
// takes ownership and the returned pointer is only borrowed. Without a source picture the tile is
// inserted all the same, so later lookups can find it instead of trying again.
CachedScaledBitmap* TerrainMap::MakeScaledTile(int tileIndex, int n, bool small, std::unique_ptr<Brisk::Bitmap>& scratch)
{
    auto scaled = std::make_unique<CachedScaledBitmap>();
    scaled->CreateSurface(n, n, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    if (Brisk::Bitmap* source = cache_.GetTile(tileSet_, tileIndex, small); source != nullptr && source->GetSurface() != nullptr) {
        if (!scratch || scratch->Width() != source->Width() || scratch->Height() != source->Height()) {
            scratch = std::make_unique<Brisk::Bitmap>();
            scratch->CreateSurface(source->Width(), source->Height(), Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
        } else {
            // Wipes the previous tile's pixels, which could otherwise remain where this picture
            // draws nothing.
            scratch->Fill(0xFFFF00FFu);
        }
        const Brisk::Rect whole{0, 0, source->Width(), source->Height()};
        source->BlitTinted(Brisk::BlitParams{.target = scratch->GetSurface(),
                                             .source = &whole,
                                             .blendMode = 1,
                                             .tint = Brisk::PackARGB(tint_[0], tint_[1], tint_[2], tint_[3]),
                                             .strength = tint_[3]});
        Brisk::Rect destination{0, 0, n, n};
        scratch->BlitKeyed(destination, scaled->GetSurface(), nullptr, true);
    }
    ++stats_.scaledBuilds;
    // Must be built from the same values as the key in LookUpTiles, or the tile would not be found
    // again. `small` is not part of it, so a tile of one size serves both Render and DrawRects.
    return cache_.Insert(TerrainTileCache::MakeKey(tileSet_, tileIndex, n, tint_[0], tint_[1], tint_[2], tint_[3]), std::move(scaled));
}

// Misses stay null, for the caller to fill when a cell first needs that tile. The hit counter
// therefore counts table entries found, up to 16 a pass, not cells drawn.
void TerrainMap::LookUpTiles(int n, TileTable& table)
{
    for (int index = 0; index < 16; ++index) {
        table[size_t(index)] = cache_.Find(TerrainTileCache::MakeKey(tileSet_, index, n, tint_[0], tint_[1], tint_[2], tint_[3]));
        if (table[size_t(index)] != nullptr)
            ++stats_.cacheHits;
    }
}

void TerrainMap::Render(int size)
{
    ReleaseImage();
    if (size < 1)
        return;
    image_ = std::make_unique<Brisk::Bitmap>();
    // On failure image_ stays set but has no surface, which DrawRadarMap checks for.
    if (!image_->CreateSurface(size, size, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true}))
        return;
    // 512 pixels give 8 a cell; 500 give 7, leaving the last 52 pixels to the right and below
    // untiled, and under 64 no tile is drawn.
    const int n = size / kGridSize;
    if (n >= 1 && hasCells_) {
        cache_.BeginPass();
        TileTable table{};
        LookUpTiles(n, table);
        std::unique_ptr<Brisk::Bitmap> scratch;
        for (int row = 0; row < kGridSize; ++row)
            for (int column = 0; column < kGridSize; ++column) {
                const int index = TileIndexOf(cells_[size_t(row * kGridSize + column)]);
                CachedScaledBitmap*& tile = table[size_t(index)];
                if (tile == nullptr)
                    tile = MakeScaledTile(index, n, true, scratch);
                tile->Blit(column * n, row * n, image_->GetSurface(), nullptr, true);
                ++stats_.tileBlits;
            }
    }
    image_->SavePixelBackup(true);
}

void TerrainMap::Draw(float centreX, float centreY, const Brisk::Rect& clip, const TerrainView& view, const TerrainOverlay* overlay)
{
    DrawRects(centreX, centreY, 1, &clip, view, overlay);
}

void TerrainMap::DrawRects(float centreX, float centreY, int count, const Brisk::Rect* rects, const TerrainView& view,
                           const TerrainOverlay* overlay)
{
    if (count <= 0 || rects == nullptr)
        return;
    // One pass for all the rectangles: the tiles are looked up once, a missing one is
    // made once, and the cache keeps what this pass uses.
    if (!std::isfinite(view.zoom))
        return;
    // Zoom 0.5 gives 64 pixels, and zoom 16 the largest allowed, 2048. The check also keeps
    // DrawOne, which repeats this rounding, from dividing by zero.
    const int tile = Round(view.zoom * kCellUnits);
    if (tile < 1 || tile > kMaxTileSize)
        return;
    cache_.BeginPass();
    TileTable table{};
    LookUpTiles(tile, table);
    std::unique_ptr<Brisk::Bitmap> scratch;
    for (int i = 0; i < count; ++i)
        DrawOne(centreX, centreY, rects[i], view, overlay, table, scratch);
}

void TerrainMap::DrawOne(float centreX, float centreY, const Brisk::Rect& clip, const TerrainView& view, const TerrainOverlay* overlay,
                         TileTable& table, std::unique_ptr<Brisk::Bitmap>& scratch)
{
    if (!std::isfinite(centreX) || !std::isfinite(centreY))
        return;
    centreX = std::clamp(centreX, -kWorldLimit, kWorldLimit);
    centreY = std::clamp(centreY, -kWorldLimit, kWorldLimit);
    const float z = view.zoom;
    const int tile = Round(z * kCellUnits);
    const int w = view.width, h = view.height;
    const int cols = Round(float(w) / float(tile)) + 2;
    const int rows = Round(float(h) / float(tile)) + 2;
    // Centre 1000, width 800 and zoom 1 put the left edge at 600: c0 is 4 and ox is 600 - 512 =
    // 88, so column 4 starts at x = -88.
    const float leftEdge = centreX - float(w) * 0.5f / z;
    const float topEdge = centreY - float(h) * 0.5f / z;
    // Truncation toward zero: left of the origin the column before still covers the gap.
    const int c0 = static_cast<int>(leftEdge / float(kCellUnits));
    const int r0 = static_cast<int>(topEdge / float(kCellUnits));
    const int ox = Round((leftEdge - float(c0 * kCellUnits)) * z);
    const int oy = Round((topEdge - float(r0 * kCellUnits)) * z);
    Platform::Surface* target = view.target != nullptr ? view.target : Brisk::GetBackSurface();
    const bool crosses = overlay != nullptr && overlay->surface != nullptr;

    for (int row = r0 - 1; row <= r0 + rows - 1; ++row) {
        // Steps by the rounded tile size from one rounded offset, so neighbouring tiles meet
        // without gaps or overlap.
        const int y = -oy + (row - r0) * tile;
        for (int column = c0 - 1; column <= c0 + cols - 1; ++column) {
            const int x = -ox + (column - c0) * tile;
            Brisk::Rect part;
            if (!Brisk::IntersectRect(Brisk::Rect{x, y, x + tile, y + tile}, clip, part) || part.Width() < 1 || part.Height() < 1)
                continue;
            // Until Build has run, every cell counts as outside the grid. Negative sums keep the
            // marker pattern too, as -8 % 8 is 0.
            int code = 0;
            if (column >= 0 && column < kGridSize && row >= 0 && row < kGridSize && hasCells_)
                code = cells_[size_t(row * kGridSize + column)];
            else
                code = (column + row) % 8 == 0 ? kOutsideMarker : kOutsideWall;
            const int index = TileIndexOf(code);
            CachedScaledBitmap*& scaled = table[size_t(index)];
            if (scaled == nullptr)
                scaled = MakeScaledTile(index, tile, false, scratch);
            // The visible part in the tile's own pixels: a tile at x = -88 cut at 0 is copied from
            // pixel 88 on.
            const Brisk::Rect source{part.left - x, part.top - y, part.right - x, part.bottom - y};
            scaled->Blit(part.left, part.top, target, &source, true);
            ++stats_.tileBlits;
            if (crosses && IsMarked(*overlay, column, row))
                DrawCross(target, clip, x, y, tile, z);
        }
    }
}

bool TerrainMap::IsMarked(const TerrainOverlay& overlay, int column, int row) const
{
    const GPlanetSurface& surface = *overlay.surface;
    // A nonzero surface flag selects the range rule even when byRange is off.
    if (!overlay.byRange && surface.GetSurfaceFlag() == 0)
        return surface.IsMarkerTile(column, row);
    if (!surface.IsOpenAt(column, row) || !(surface.DistanceFromSpawn(column, row) < overlay.range))
        return false;
    if (overlay.biodomeKit)
        return true;
    const Brisk::Vector2 entrance = surface.SpawnPoint();
    // The line runs from the cell's middle, 3 x 128 + 64 = 448 for column 3; a hit on the way
    // leaves the cell unmarked.
    const float cx = float(column * kCellUnits + kCellUnits / 2), cy = float(row * kCellUnits + kCellUnits / 2);
    return !surface.TraceLine(cx, cy, entrance.x, entrance.y, nullptr);
}

void TerrainMap::DrawCross(Platform::Surface* target, const Brisk::Rect& clip, int x, int y, int size, float zoom) const
{
    // At zoom 1 a 128-pixel cell has strokes from 20 to 108, and since 108 - 20 = 88 the diagonal
    // offset swaps the second stroke's ends, making it run from top right to bottom left.
    const int inset = Round(zoom * 20.0f), diagonal = Round(zoom * 88.0f);
    const int left = x + inset, right = x + size - inset, top = y + inset, bottom = y + size - inset;
    struct Stroke {
        int x1, y1, x2, y2;
    };
    const Stroke strokes[2] = {{left, top, right, bottom}, {left + diagonal, top, right - diagonal, bottom}};
    Brisk::Bitmap pen;
    auto draw = [&](int dx, int dy) {
        for (const Stroke& s : strokes)
            pen.DrawLine(target, clip, s.x1 + dx, s.y1 + dy, s.x2 + dx, s.y2 + dy, 0.0f);
    };
    // A dark shadow below, then the cross in place and a pixel round it.
    Brisk::SetLineColor(60, 0, 0);
    draw(0, 1);
    draw(1, 2);
    // The brighter strokes go last, so where both fall on a pixel they cover the shadow.
    Brisk::SetLineColor(120, 0, 0);
    draw(0, 0);
    draw(0, -1);
    draw(1, 0);
    draw(0, 1);
    draw(-1, 0);
}

void TerrainMap::DrawRadarMap(float x, float y, const Brisk::Rect& panel, Platform::Surface* target)
{
    if (!image_ || image_->GetSurface() == nullptr)
        return;
    const int size = image_->Width();
    if (size < 1)
        return;
    const int panelWidth = panel.Width(), panelHeight = panel.Height();
    // The first copy starts at or left of the panel's edge, however far the point is.
    auto start = [size](int half, float coordinate) {
        const float world = std::isfinite(coordinate) ? std::clamp(coordinate, -kWorldLimit, kWorldLimit) : 0.0f;
        // With a 512-pixel image, 4096 units are 256 pixels: a half of 100 gives -156, and -156 +
        // 256 puts the point at the panel's middle. At coordinate 0 the 100 is moved back to -412,
        // so nothing is left bare before the first copy.
        int s = (half - Round(float(size) * world / kWorldSize)) % size;
        return s > 0 ? s - size : s;
    };
    const int sx = start(panelWidth / 2, x);
    const int sy = start(panelHeight / 2, y);
    Platform::Surface* out = target != nullptr ? target : Brisk::GetBackSurface();
    // Local to the panel; its place on the target is added only in the blit.
    const Brisk::Rect area{0, 0, panelWidth, panelHeight};
    for (int ty = sy; ty < panelHeight; ty += size)
        for (int tx = sx; tx < panelWidth; tx += size) {
            Brisk::Rect part;
            if (!Brisk::IntersectRect(Brisk::Rect{tx, ty, tx + size, ty + size}, area, part) || part.Width() < 1 || part.Height() < 1)
                continue;
            const Brisk::Rect source{part.left - tx, part.top - ty, part.right - tx, part.bottom - ty};
            image_->Blit(panel.left + part.left, panel.top + part.top, out, &source, true);
        }
}

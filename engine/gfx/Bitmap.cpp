/*
 * Manages the life of a bitmap's surface and the simple work on its pixels: filling, setting
 * alpha, reading one pixel, tracing an outline and making a resized copy. CreateSurface makes a
 * surface and hands it to InstallSurface, which records sizes and flags and registers the bitmap;
 * ReleaseSurface drops the old surface before a new one takes its place. surface_ is the pointer
 * to work through, while ownedSurface_ holds only a surface the bitmap made itself, so a wrapped
 * foreign one is not freed. Rows are reached through a SurfaceLock, whose Ok() must be tested
 * first.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/BitmapRegistrar.h"
#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <cstring>

namespace Brisk {
namespace {

// Shared by the bitmaps of the whole process. The two counters only grow; g_surfaceLost stays set
// until ClearSurfaceLostFlag is called.
long g_resetCount = 0;
long g_releaseCount = 0;
bool g_surfaceLost = false;

bool ForcedSystemMemory()
{
    // Without a host the answer is yes; the null test has to come first because the other two
    // conditions ask the host.
    GraphicsHost* host = ServiceSlot<GraphicsHost>::Get();
    return !host || host->UseSystemMemorySurfaces() || host->IsBuildingPack();
}

// The stretched blit of a whole picture onto a new surface of its own size: each
// pixel where it is, except that with `keyed` a pixel of the key colour leaves the
// new surface's `fill`. False, nothing written, when either surface cannot be locked.
bool CopyRowsAsStretched(Platform::Surface& source, Platform::Surface& target, bool keyed, uint32_t fill)
{
    SurfaceLock in(&source, SurfaceLock::kSource);
    if (!in.Ok())
        return false;
    SurfaceLock out(&target, SurfaceLock::kTarget);
    if (!out.Ok())
        return false;
    // Both surfaces are walked with the source's size, so the target must be at least as large;
    // CreateResizedCopy compares the sizes before it calls.
    const int width = in.Width(), height = in.Height();
    // The top byte is masked off here and in the comparison, so a pixel matches the key whatever
    // its alpha.
    const uint32_t key = kMagenta & 0xFFFFFF;
    for (int row = 0; row < height; ++row) {
        const uint32_t* from = in.Row(row);
        uint32_t* to = out.Row(row);
        if (!keyed) {
            // Only the pixels are copied, row by row, since the two surfaces may pad their rows
            // differently.
            std::memcpy(to, from, size_t(width) * 4);
            continue;
        }
        for (int column = 0; column < width; ++column)
            to[column] = (from[column] & 0xFFFFFF) == key ? fill : from[column];
    }
    return true;
}

}  // namespace

Bitmap::Bitmap()
{
    ++g_resetCount;
}

Bitmap::~Bitmap()
{
    // Leaving the registrar's list here keeps it from holding a pointer to a destroyed bitmap.
    ReleaseSurface(true);
}

void Bitmap::Reset()
{
    // Must run while surfaceNotOwned_ still holds its value: with the flag cleared earlier,
    // dropping a foreign surface would be counted as a release.
    ReleaseSurface(true);
    ownedSurface_.reset();
    surface_ = nullptr;
    width_ = height_ = surfaceWidth_ = surfaceHeight_ = 0;
    backupSize_ = 0;
    backup_.clear();
    fileName_.clear();
    hotSpotX_ = hotSpotY_ = 0;
    lightMapWidth_ = lightMapHeight_ = 0;
    lightMap_.reset();
    FreePaintMask();
    usesClientLightMap_ = ambientFill_ = lightMapNotOwned_ = perPixelAlpha_ = hidden_ = false;
    filledAndKeyed_ = registered_ = keepsPixelCopy_ = false;
    lightFactor_ = 0.0f;
    frameColumns_ = frameRows_ = frameIndex_ = 0;
    spareFactor_ = 1.0f;
    surfaceNotOwned_ = inVideoMemory_ = videoMemoryRequested_ = false;
    alphaLevel_ = 255;
    outline_.clear();
    ++g_resetCount;
}

void Bitmap::Assign(const Bitmap& other)
{
    // Reset below would otherwise wipe the very data that is to be copied.
    if (&other == this)
        return;
    Reset();
    width_ = other.width_;
    height_ = other.height_;
    surfaceWidth_ = other.surfaceWidth_;
    surfaceHeight_ = other.surfaceHeight_;
    backupSize_ = other.backupSize_;
    // The copied backup survives the CreateSurface call at the end because that call asks for no
    // pixel copy, which would replace it with zeros.
    backup_ = other.backup_;
    fileName_ = other.fileName_;
    hotSpotX_ = other.hotSpotX_;
    hotSpotY_ = other.hotSpotY_;
    lightMapWidth_ = other.lightMapWidth_;
    lightMapHeight_ = other.lightMapHeight_;
    // The words are duplicated, not the shared pointer, so a change to one bitmap's light map does
    // not show in the other.
    if (other.lightMap_)
        lightMap_ = std::make_shared<std::vector<uint32_t>>(*other.lightMap_);
    usesClientLightMap_ = other.usesClientLightMap_;
    lightFactor_ = other.lightFactor_;
    ambientFill_ = other.ambientFill_;
    lightMapNotOwned_ = other.lightMapNotOwned_;
    perPixelAlpha_ = other.perPixelAlpha_;
    hidden_ = other.hidden_;
    spareFactor_ = other.spareFactor_;
    inVideoMemory_ = other.inVideoMemory_;
    videoMemoryRequested_ = other.videoMemoryRequested_;
    frameColumns_ = other.frameColumns_;
    frameRows_ = other.frameRows_;
    frameIndex_ = other.frameIndex_;
    // The copy always gets a surface of its own, even of a bitmap that wraps a
    // foreign one, so that it can never release what it does not own.
    CreateSurface(width_, height_, SurfaceOptions { .registerIt = true, .fillAndKey = true });
}

bool Bitmap::CreateSurface(int width, int height, const SurfaceOptions& options)
{
    // Tested before anything is released, so a refused size leaves the present surface as it was.
    if (width < 1 || width > 65535 || height < 1 || height > 65535)
        return false;
    // The old surface goes first, so that its memory can serve the new one.
    ReleaseSurface(false);
    // A surface filled with the key colour is made filled, not cleared and then filled.
    InstallSurface(options.pixelsWrittenByCaller ? std::make_unique<Platform::Surface>(width, height, Platform::Surface::Unfilled {})
                                                 : std::make_unique<Platform::Surface>(width, height, options.fillAndKey ? kMagenta : 0u),
                   options);
    return true;
}

void Bitmap::InstallSurface(std::unique_ptr<Platform::Surface> surface, const SurfaceOptions& options)
{
    // This decides only what inVideoMemory_ records, for the surface already exists.
    // ForcedSystemMemory overrides a caller that did not ask for system memory.
    const bool systemMemory = options.systemMemory || ForcedSystemMemory();
    ReleaseSurface(false);
    // The sizes are set before the pixel copy is made, because AllocPixelCopy(-1, -1) reads them
    // from width_ and height_.
    width_ = surfaceWidth_ = surface->Width();
    height_ = surfaceHeight_ = surface->Height();
    if (options.keepPixelCopy)
        AllocPixelCopy(-1, -1);
    ownedSurface_ = std::move(surface);
    surface_ = ownedSurface_.get();
    surfaceNotOwned_ = false;
    inVideoMemory_ = !systemMemory;
    perPixelAlpha_ = options.perPixelAlpha;
    // A bitmap already listed is not registered again when its surface is replaced.
    if (options.registerIt && !listed_ && ServiceSlot<BitmapRegistrar>::Get())
        ServiceSlot<BitmapRegistrar>::Get()->RegisterBitmap(this);
    if (options.fillAndKey)
        surface_->SetColorKey(kMagenta);
    keepsPixelCopy_ = options.keepPixelCopy;
    registered_ = options.registerIt;
    filledAndKeyed_ = options.fillAndKey;
}

// Null detaches: the bitmap ends with no surface, zero sizes and surfaceNotOwned_ false. The
// caller keeps ownership and must keep the surface alive while it is attached.
void Bitmap::AttachForeignSurface(Platform::Surface* surface)
{
    ReleaseSurface(true);
    surface_ = surface;
    surfaceNotOwned_ = surface != nullptr;
    width_ = surfaceWidth_ = surface ? surface->Width() : 0;
    height_ = surfaceHeight_ = surface ? surface->Height() : 0;
}

void Bitmap::AllocPixelCopy(int columns, int rows)
{
    if (columns == -1)
        columns = width_;
    if (rows == -1)
        rows = height_;
    // Four zero bytes per pixel, so 4 x 3 pixels give 48 bytes; a negative size counts as zero.
    // The zero backupSize_ marks the bytes as uncompressed.
    backup_.assign(size_t(std::max(columns, 0)) * size_t(std::max(rows, 0)) * 4, 0);
    backupSize_ = 0;
}

void Bitmap::FreePixelBackup()
{
    backup_.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory back.
    backup_.shrink_to_fit();
    backupSize_ = 0;
}

void Bitmap::ReleaseSurface(bool unregister)
{
    // Done before the early return, so a listed bitmap without a surface leaves the list too.
    // Callers about to put a new surface in place pass false and stay listed.
    if (unregister && listed_ && ServiceSlot<BitmapRegistrar>::Get())
        ServiceSlot<BitmapRegistrar>::Get()->UnregisterBitmap(this);
    if (!surface_)
        return;
    // A foreign surface is merely forgotten: it is neither freed nor counted.
    if (!surfaceNotOwned_) {
        ownedSurface_.reset();
        ++g_releaseCount;
    }
    surface_ = nullptr;
    surfaceNotOwned_ = false;
    // The scaled copy was sampled from the pixels just dropped and must not be drawn for the next
    // surface.
    scaledCopy_.Clear();
}

void Bitmap::Recreate()
{
    // A foreign surface belongs to someone else, who has to rebuild it.
    if (surfaceNotOwned_)
        return;
    const bool wasListed = listed_;
    ReleaseSurface(false);
    // ReleaseSurface leaves the sizes alone, so they still describe the old surface. No pixel copy
    // is requested, since that would zero the backup before Restore runs.
    if (!CreateSurface(surfaceWidth_, surfaceHeight_,
            SurfaceOptions { .systemMemory = !inVideoMemory_, .perPixelAlpha = perPixelAlpha_, .fillAndKey = true }))
        return;
    listed_ = wasListed;
    Restore(true);
}

void Bitmap::Fill(uint32_t colour)
{
    if (!surface_)
        return;
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok()) {
        if (HandleSurfaceLost(lock.Result()))
            Fill(kMagenta);
        return;
    }
    for (int y = 0; y < lock.Height(); ++y) {
        // Zero clears the full pitch of the row, padding included; another colour is written to
        // the row's visible pixels only.
        if (colour == 0)
            std::memset(lock.Row(y), 0, size_t(lock.View().pitch));
        else
            std::fill(lock.Row(y), lock.Row(y) + lock.Width(), colour);
    }
}

void Bitmap::SetAlpha(uint8_t alpha)
{
    // Set even when there is no surface or the lock fails, so the flag can change without the
    // pixels. With alpha 128 a pixel 0xFF102030 becomes 0x80102030.
    perPixelAlpha_ = alpha != 255;
    if (!surface_)
        return;
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok())
        return;
    for (int y = 0; y < lock.Height(); ++y)
        for (uint32_t *p = lock.Row(y), *end = p + lock.Width(); p < end; ++p)
            *p = (*p & 0xFFFFFF) | uint32_t(alpha) << 24;
}

uint32_t Bitmap::GetPixel(int column, int row) const
{
    // The bounds are the surface's own, not width_ and height_. A result of 0 is ambiguous: it
    // means out of range, no surface, a failed lock, or a pixel that really is 0.
    if (!surface_ || column < 0 || row < 0 || column >= surface_->Width() || row >= surface_->Height())
        return 0;
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    return lock.Ok() ? lock.Row(row)[column] : 0;
}

// Stores, for each row, the runs of border pixels as half-open [start, end) column pairs. A solid
// 3 x 3 picture gives {0,3} in the first and last rows and {0,1}, {2,3} in the middle one. If the
// lock fails, the previous outline stays.
void Bitmap::BuildOutline()
{
    if (!surface_)
        return;
    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok())
        return;
    outline_.clear();
    const int w = lock.Width(), h = lock.Height();
    auto opaque = [&](int x, int y) {
        uint32_t p = lock.Row(y)[x];
        return !IsMagenta(p) && (p >> 24) >= 1;
    };
    static constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    auto isOutline = [&](int x, int y) {
        if (!opaque(x, y))
            return false;
        for (const auto& d : kNeighbours) {
            int nx = x + d[0], ny = y + d[1];
            // Neighbours beyond the edge count as transparent, so a picture that fills its surface
            // is outlined along its border. The range tests must precede opaque(), which reads the
            // row unchecked.
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || !opaque(nx, ny))
                return true;
        }
        return false;
    };
    for (int y = 0; y < h; ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < w;) {
            if (!isOutline(x, y)) {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && isOutline(x, y))
                ++x;
            runs.emplace_back(start, x);
        }
        // A row without border pixels still adds an empty entry, so that the index into outline_
        // is the row number.
        outline_.push_back(std::move(runs));
    }
}

// The result is never null, but it has no surface when the size is refused, so callers must check
// GetSurface().
std::unique_ptr<Bitmap> Bitmap::CreateResizedCopy(int width, int height, bool drawContents)
{
    auto copy = std::make_unique<Bitmap>();
    // At the picture's own size the stretched blit samples every pixel where it is:
    // the copy's pixels are then copied row by row and not filled first.
    const bool sameSize = drawContents && surface_ && width == width_ && height == height_ && surface_->Width() == width
                          && surface_->Height() == height;
    copy->CreateSurface(width, height,
        SurfaceOptions { .systemMemory = !videoMemoryRequested_,
            .keepPixelCopy = keepsPixelCopy_,
            .perPixelAlpha = perPixelAlpha_,
            .registerIt = registered_,
            .fillAndKey = filledAndKeyed_,
            .pixelsWrittenByCaller = sameSize });
    Platform::Surface* target = copy->GetSurface();
    if (!target)
        return copy;
    const uint32_t fill = filledAndKeyed_ ? kMagenta : 0u;
    if (sameSize) {
        if (CopyRowsAsStretched(*surface_, *target, filledAndKeyed_, fill))
            return copy;
        // A source that cannot be read now: the new surface as it would have been
        // made, and the stretched blit's own handling of the failure.
        target->FillAll(fill);
    }
    if (drawContents) {
        Rect destination{0, 0, width, height};
        BlitStretched(destination, target, nullptr, nullptr, filledAndKeyed_, kMagenta);
    }
    return copy;
}

// Clips to both the recorded size and the surface: on an 8 x 8 bitmap, {-5, 0, 10, 10} becomes {0,
// 0, 8, 8}. Without a surface right and bottom are at most 0, so the answer is false.
bool Bitmap::ResolveSource(const Rect* source, Rect& out) const
{
    out = source ? *source : Rect{0, 0, width_, height_};
    out.left = std::max(out.left, 0);
    out.top = std::max(out.top, 0);
    out.right = std::min({out.right, width_, surface_ ? surface_->Width() : 0});
    out.bottom = std::min({out.bottom, height_, surface_ ? surface_->Height() : 0});
    return out.right > out.left && out.bottom > out.top;
}

bool Bitmap::HandleSurfaceLost(int32_t result)
{
    if (result != SurfaceResult::kSurfaceLost)
        return false;
    // The flag is raised even if the restore then fails. True means the surface was lost and has
    // been restored, so the caller may try its operation again.
    g_surfaceLost = true;
    return surface_ && surface_->IsLost() && Restore(false);
}

long Bitmap::ResetCount()
{
    return g_resetCount;
}

long Bitmap::ReleaseCount()
{
    return g_releaseCount;
}

bool Bitmap::SurfaceLostFlag()
{
    return g_surfaceLost;
}

void Bitmap::ClearSurfaceLostFlag()
{
    g_surfaceLost = false;
}

}  // namespace Brisk

#pragma once

#include "engine/core/Geometry.h"
#include "engine/gfx/BlitParams.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/ScaledCopy.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class Surface;
}

namespace Brisk {

class ByteCursor;

// How a bitmap's surface is made: in system memory rather than display memory, with a
// copy of its pixels kept for restoring, with per-pixel alpha, listed with the
// registrar so it is re-created after a display reset, and filled with the colour key
// (magenta) and keyed on it. A caller that writes every pixel at once (a picture read
// from the pack) says so with `pixelsWrittenByCaller`: the surface is then not filled
// first, only keyed as asked.
struct SurfaceOptions {
    bool systemMemory = false;
    bool keepPixelCopy = false;
    bool perPixelAlpha = false;
    bool registerIt = false;
    bool fillAndKey = false;
    bool pixelsWrittenByCaller = false;
};

// The light of Bitmap::BlitSphereScaledLit: a light from (lightX, lightY) of the given
// intensity, a tint that replaces the texture's colours (all zero keeps them) and the
// alpha level it draws at.
struct SphereLight {
    float lightX = 0.0f;
    float lightY = 0.0f;
    float intensity = 1.0f;
    uint8_t red = 0, green = 0, blue = 0;
    uint8_t alphaLevel = 255;
};

// How Bitmap::Load reads an image: the surface's memory and pixel copy as above, the
// process-wide light colour blended into every pixel, one frame of a grid of
// `frameColumns` x `frameRows` cells (0 x 0 for the whole image), and the pixel copy
// kept compressed.
struct LoadOptions {
    bool systemMemory = false;
    bool keepPixelCopy = false;
    bool applyLightColor = false;
    int frameColumns = 0;
    int frameRows = 0;
    int frameIndex = 0;
    bool compressCopy = false;
};

// The client's picture: a 32-bit ARGB surface with what is needed to load it from
// an image file, draw it (the Blit* families, one file each), light it through a
// light map of normals, specular and luminance values, tint it through a paint
// mask, and rebuild its pixels from a backup or its file when the surface is lost.
// Sprite frames, screen backgrounds, text surfaces and the display's back buffer
// are all bitmaps.
//
// Failures never throw: loads answer status codes, blits answer surface results
// (0 is success) and draw nothing they cannot clip to their target. A bitmap
// without a surface draws nothing.
class Bitmap {
public:
    class Cache;
    class CacheEntry;

    // Bitmap::Load results.
    enum LoadResult : int32_t { kLoaded = 0, kNoPath = 1, kNoImage = 2, kNoPixels = 4 };

    Bitmap();
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Frees everything the bitmap holds (surface, backup, maps) and returns it to
    // the state of a new bitmap.
    void Reset();
    // Becomes a copy of `other`'s description, backup and light map, with a new
    // surface that holds no pixels until restored.
    void Assign(const Bitmap& other);

    // Surface creation; false for a size outside 1..65535.
    bool CreateSurface(int width, int height, const SurfaceOptions& options);
    // Wraps a surface this bitmap does not own (the display's back buffer).
    void AttachForeignSurface(Platform::Surface* surface);
    void AllocPixelCopy(int columns = -1, int rows = -1);
    void FreePixelBackup();
    void ReleaseSurface(bool unregister);
    void Recreate();

    int32_t Load(const std::string& path, const LoadOptions& options);
    void LoadNormalMap(const char* path, bool normalise);
    // Takes width x height light-map words (the normal in the low three bytes) as this
    // bitmap's light map; false, and the bitmap unchanged, when the size is not the
    // bitmap's or the words do not fill it.
    bool SetNormalMap(std::vector<uint32_t> words, int width, int height);
    void LoadSpecAndLum(const char* specPath, const char* lumPath);
    void LoadPaintMask(const std::string& name, bool quarterSize);
    void FreePaintMask();
    // The client's shared light map when this bitmap uses it, else its own; empty
    // (null words) when neither fits this bitmap's size.
    LightMapView GetLightMap() const;

    void SavePixelBackup(bool compress);
    bool Restore(bool skipSurfaceRestore);
    bool HandleSurfaceLost(int32_t result);

    void Fill(uint32_t colour);
    void SetAlpha(uint8_t alpha);
    uint32_t GetPixel(int column, int row) const;
    void BuildOutline();
    bool HasOutline() const { return !outline_.empty(); }
    std::unique_ptr<Bitmap> CreateResizedCopy(int width, int height, bool drawContents);

    void SetLightFactor(float factor) { lightFactor_ = factor; }
    void SetUseGlobalLight(bool on) { usesClientLightMap_ = on; }
    float LightFactor() const { return lightFactor_; }
    bool UsesGlobalLight() const { return usesClientLightMap_; }
    void SetAmbientFill(bool on) { ambientFill_ = on; }
    void SetHidden(bool hidden) { hidden_ = hidden; }
    void SetHotSpot(int x, int y) { hotSpotX_ = x, hotSpotY_ = y; }

    // The record of this bitmap in the sprite pack.
    int64_t SaveBitmapToFile(FILE* file) const;
    std::string SaveBitmapRecord() const;
    // Reads one record; false (the bitmap left without a surface) when the record
    // is damaged or runs past the data.
    bool ReadFromPack(ByteCursor& cursor);

    // --- 1:1, keyed, alpha, stretched, darkened, copy, outline and lines (BlitBasic*.cpp)
    int32_t Blit(int x, int y, Platform::Surface* target, const Rect* source, bool colorKey);
    int32_t BlitAlpha(int x, int y, Platform::Surface* target, const Rect* source, bool colorKey);
    int32_t BlitStretched(Rect& destination, Platform::Surface* target, const Rect* source, const Rect* clip, bool colorKey,
                          uint32_t keyColor);
    // BlitStretched for a caller that keeps the stretched pixels in a surface of its
    // own (a window skin scaled to its window, a star built at its size): the same
    // pixels, without the scaled copy a picture drawn at one size frame after frame
    // keeps, which would hold them a second time.
    int32_t BlitStretchedOnce(Rect& destination, Platform::Surface* target, const Rect* source, bool colorKey, uint32_t keyColor);
    int32_t BlitKeyed(Rect& destination, Platform::Surface* target, const Rect* source, bool colorKey);
    int32_t BlitDarkened(int x, int y, Platform::Surface* target, const Rect* source, uint8_t level);
    void BlitCopy(Bitmap& other);
    int32_t FillOutline(int x, int y, Platform::Surface* target, const Rect* source, uint32_t colour);
    void DrawLine(Platform::Surface* target, const Rect& clip, int x1, int y1, int x2, int y2, float dash);
    void DrawLineFull(Platform::Surface* target, int x1, int y1, int x2, int y2, float dash);
    static bool DashSkip(int counter, float dash);

    // --- blend modes and tinting (BlitTinted.cpp, BlitBlended.cpp, BlitWarp.cpp); each blends in
    // its params' blendMode. The tinted blit reads x, y, target, source, tint (its colour),
    // strength, useDestination and composite; the blended one x, y, target, source and tint;
    // the scaled forms x, y, width, height, target, clip and tint (the scaled tint weighs it
    // by its alpha scaled by strength).
    static void SetLightColor(float red, float green, float blue, float alpha);
    int32_t BlitTinted(const BlitParams& params);
    int32_t BlitBlended(const BlitParams& params);
    int32_t BlitScaledTinted(const BlitParams& params);
    int32_t BlitScaledBlended(const BlitParams& params);
    int32_t BlitWarp(int x, int y, Platform::Surface* target, const Rect* source, float progress, bool reverse);

    // --- lit and sphere-mapped (BlitLit.cpp, BlitNormalLit.cpp, BlitSphere.cpp, BlitSphereScaled.cpp).
    // The 1:1 forms read x, y, target and source, the scaled forms x, y, width, height,
    // target and clip. The normal-lit blit stretches source (null: the whole bitmap) over
    // width x height at (x, y) and reads colorKey. The sphere blits draw the rows and
    // columns of `sphere` (a rectangle of the sphere tables' cells) of the globe turned
    // to `phase`; the coloured one reads tint.
    int32_t BlitLit(const BlitParams& params, float lightX, float lightY, float lightZ, float intensity);
    int32_t BlitScaledLit(const BlitParams& params, float lightX, float lightY, float intensity);
    int32_t BlitNormalLit(const BlitParams& params, float lightX, float lightY, float lightZ, float depthFactor);
    int32_t BlitSphere(const BlitParams& params, int phase, const Rect& sphere);
    int32_t BlitSphereShadow(const BlitParams& params, int phase, const Rect& sphere, int pattern);
    int32_t BlitSphereLit(const BlitParams& params, int phase, const Rect& sphere, float lightX, float lightY, float intensity);
    int32_t BlitSphereScaled(const BlitParams& params, int phase);
    int32_t BlitSphereScaledShadow(const BlitParams& params, int phase, int pattern);
    int32_t BlitSphereScaledColored(const BlitParams& params, int phase);
    int32_t BlitSphereScaledLit(const BlitParams& params, int phase, const SphereLight& light);

    // The memory the picture's scaled copy holds (0 without one).
    size_t ScaledCopyBytes() const { return scaledCopy_.Bytes(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Platform::Surface* GetSurface() const { return surface_; }
    int HotSpotX() const { return hotSpotX_; }
    int HotSpotY() const { return hotSpotY_; }
    bool HasPerPixelAlpha() const { return perPixelAlpha_; }
    bool IsHidden() const { return hidden_; }
    bool IsFilledAndKeyed() const { return filledAndKeyed_; }
    bool IsRegistered() const { return registered_; }
    bool IsListed() const { return listed_; }
    void SetListed(bool listed) { listed_ = listed; }
    bool IsInVideoMemory() const { return inVideoMemory_; }
    const std::string& FileName() const { return fileName_; }
    const std::vector<uint8_t>& Backup() const { return backup_; }
    uint64_t BackupSize() const { return backupSize_; }
    const std::vector<uint8_t>& PaintMask() const { return paintMask_; }
    int PaintMaskWidth() const { return paintMaskWidth_; }
    int PaintMaskHeight() const { return paintMaskHeight_; }
    uint8_t AlphaLevel() const { return alphaLevel_; }
    const std::vector<std::vector<std::pair<int, int>>>& Outline() const { return outline_; }

    // Counts of bitmaps constructed or reset and of surfaces released, and the flag
    // set whenever a blit met a lost surface.
    static long ResetCount();
    static long ReleaseCount();
    static bool SurfaceLostFlag();
    static void ClearSurfaceLostFlag();

private:
    // CreateSurface's bookkeeping around a surface already made (`surface` not null):
    // the old surface released, sizes, registration and key set as `options` say.
    void InstallSurface(std::unique_ptr<Platform::Surface> surface, const SurfaceOptions& options);
    // The file and grid frame a load read, unless the bitmap already has its name.
    void RememberSource(const std::string& path, const LoadOptions& options);
    // Surfaces of the source rectangle clipped to the bitmap, or of the whole
    // bitmap; false when nothing remains.
    bool ResolveSource(const Rect* source, Rect& out) const;
    // Decodes the backup into width x height words; false when there is none or it is damaged.
    bool DecodeBackup(std::vector<uint32_t>& words) const;
    // Copies width x height words into the surface rows.
    void WritePixelsFrom(const std::vector<uint32_t>& words);
    // BlitStretched of a whole, unclipped picture from its scaled copy (made when it
    // no longer matches): the stretched rows' exact pixels. kNotFromCopy when the copy
    // cannot serve (too large, the source locked or lost), else the surface result.
    static constexpr int32_t kNotFromCopy = -1;
    int32_t StretchRows(Rect& destination, Platform::Surface* target, const Rect* source, const Rect* clip, bool colorKey,
                        uint32_t keyColor, bool fromCopy);
    int32_t BlitScaledCopy(const Rect& destination, Platform::Surface* target, const Rect& from, bool colorKey, uint32_t keyColor);

    int width_ = 0, height_ = 0;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    std::unique_ptr<Platform::Surface> ownedSurface_;
    Platform::Surface* surface_ = nullptr;
    uint64_t backupSize_ = 0;          // compressed length; 0 for an uncompressed backup
    std::vector<uint8_t> backup_;      // zlib data, or width x height little-endian words
    std::string fileName_;
    int hotSpotX_ = 0, hotSpotY_ = 0;
    int lightMapWidth_ = 0, lightMapHeight_ = 0;
    std::shared_ptr<std::vector<uint32_t>> lightMap_;
    std::vector<uint8_t> paintMask_;
    int paintMaskWidth_ = 0, paintMaskHeight_ = 0;
    bool usesClientLightMap_ = false;
    float lightFactor_ = 0.0f;
    bool ambientFill_ = false;
    bool lightMapNotOwned_ = false;
    bool perPixelAlpha_ = false;
    bool hidden_ = false;
    bool filledAndKeyed_ = false;
    bool registered_ = false;
    bool keepsPixelCopy_ = false;
    int frameColumns_ = 0, frameRows_ = 0, frameIndex_ = 0;
    float spareFactor_ = 1.0f;
    bool surfaceNotOwned_ = false;
    bool inVideoMemory_ = false;
    bool videoMemoryRequested_ = false;
    uint8_t alphaLevel_ = 255;
    std::string paintMaskName_;
    std::vector<std::vector<std::pair<int, int>>> outline_;
    bool listed_ = false;
    // The last size this picture was stretched to whole, sampled once (BlitStretched).
    ScaledCopy scaledCopy_;
};

}  // namespace Brisk

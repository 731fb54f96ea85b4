#include "engine/gfx/Bitmap.h"

#include "engine/gfx/BitmapBackup.h"
#include "engine/gfx/BitmapCache.h"
#include "engine/gfx/BlendModes.h"
#include "engine/gfx/SurfaceLock.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/images/ImageReaders.h"
#include "engine/gfx/images/NormalMapWords.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace Brisk {
namespace {

// One pixel of a decoded image as ARGB, by the image's own bytes per pixel.
uint32_t ReadPixel(const uint8_t* p, int32_t format)
{
    switch (format) {
    case Image::kGrey:
        return 0xFF000000u | PackRGB(p[0], p[0], p[0]);
    case Image::kGreyAlpha:
        return uint32_t(p[1]) << 24 | PackRGB(p[0], p[0], p[0]);
    case Image::kBGR:
        return 0xFF000000u | PackRGB(p[2], p[1], p[0]);
    case Image::kBGRA:
        return uint32_t(p[3]) << 24 | PackRGB(p[2], p[1], p[0]);
    case Image::kRGBA:
        return uint32_t(p[3]) << 24 | PackRGB(p[0], p[1], p[2]);
    default:
        return 0xFF000000u | PackRGB(p[0], p[1], p[2]);
    }
}

// The first byte of every pixel: the grey level of a companion map, whatever the
// image's channel count.
std::vector<uint8_t> FirstChannel(const Image::Raw& image)
{
    const int bpp = Image::BytesPerPixel(image.format);
    std::vector<uint8_t> bytes(size_t(image.width) * image.height);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = image.Pixels()[i * bpp];
    return bytes;
}

// One row of a decoded image in a format fixed at compile time, as the plain loop
// writes it without a light colour or a kept copy: ARGB, a magenta pixel as the bare
// key. The format's switch is decided once per row instead of once per pixel.
template <int32_t Format>
void ConvertImageRowAs(const uint8_t* from, uint32_t* to, int columns, int32_t bpp)
{
    for (int x = 0; x < columns; ++x, from += bpp) {
        const uint32_t pixel = ReadPixel(from, Format);
        to[x] = IsMagenta(pixel) ? kMagenta : pixel;
    }
}

void ConvertImageRow(const uint8_t* from, uint32_t* to, int columns, int32_t format, int32_t bpp)
{
    switch (format) {
    case Image::kGrey:
        return ConvertImageRowAs<Image::kGrey>(from, to, columns, bpp);
    case Image::kGreyAlpha:
        return ConvertImageRowAs<Image::kGreyAlpha>(from, to, columns, bpp);
    case Image::kBGR:
        return ConvertImageRowAs<Image::kBGR>(from, to, columns, bpp);
    case Image::kBGRA:
        return ConvertImageRowAs<Image::kBGRA>(from, to, columns, bpp);
    case Image::kRGBA:
        return ConvertImageRowAs<Image::kRGBA>(from, to, columns, bpp);
    default:
        // Every other format reads as RGB, as ReadPixel's own default.
        return ConvertImageRowAs<Image::kRGB>(from, to, columns, bpp);
    }
}

}  // namespace

int32_t Bitmap::Load(const std::string& path, const LoadOptions& options)
{
    if (path.empty())
        return kNoPath;
    GraphicsHost* host = ServiceSlot<GraphicsHost>::Get();
    // A whole JPEG, true-colour TGA or plain PNG taken as it is into a new surface is
    // decoded straight into that surface's rows: no decoded copy in between and no
    // conversion pass.
    const bool wholeAsItIs = !surface_ && (options.frameColumns < 1 || options.frameRows < 1) && !options.applyLightColor
                             && !options.keepPixelCopy;
    ImageFileContents contents = OpenImageFile(path, false, wholeAsItIs);
    std::unique_ptr<Image::Raw> image = std::move(contents.image);
    if (contents.undecoded != ImageFileContents::Undecoded::kNo) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(contents.bytes.data());
        const size_t size = contents.bytes.size();
        bool withAlpha = false;
        std::unique_ptr<Platform::Surface> decoded;
        switch (contents.undecoded) {
        case ImageFileContents::Undecoded::kJpeg:
            decoded = Image::ReadJpegSurface(bytes, size);
            break;
        case ImageFileContents::Undecoded::kTrueColourTga:
            decoded = Image::ReadTgaSurface(bytes, size, withAlpha);
            break;
        default:
            decoded = Image::ReadPngSurface(bytes, size, withAlpha);
            break;
        }
        if (decoded) {
            InstallSurface(std::move(decoded),
                SurfaceOptions { .systemMemory = options.systemMemory || (host && host->IsBuildingPack()),
                    .perPixelAlpha = withAlpha,
                    .registerIt = true,
                    .fillAndKey = true });
            videoMemoryRequested_ = !options.systemMemory;
            RememberSource(path, options);
            return kLoaded;
        }
        if (contents.undecoded != ImageFileContents::Undecoded::kPng)
            return kNoPixels;
        // A PNG the row reader leaves to stb_image is decoded and converted the plain way.
        image = Image::ReadWithStb(bytes, size);
    }
    if (!image)
        return kNoImage;
    if (!image->Pixels())
        return kNoPixels;

    // The frame of a grid; an index outside the grid, or cells of no pixels, load nothing.
    int frameWidth = image->width, frameHeight = image->height, sourceX = 0, sourceY = 0;
    if (options.frameColumns >= 1 && options.frameRows >= 1) {
        if (options.frameIndex < 0 || int64_t(options.frameIndex) >= int64_t(options.frameColumns) * options.frameRows)
            return kNoPixels;
        frameWidth = image->width / options.frameColumns;
        frameHeight = image->height / options.frameRows;
        sourceX = (options.frameIndex % options.frameColumns) * frameWidth;
        sourceY = (options.frameIndex / options.frameColumns) * frameHeight;
    }
    if (frameWidth < 1 || frameHeight < 1)
        return kNoPixels;

    // A surface made here has the frame's size, so the rows below write every pixel
    // of it: it is not filled with the key first.
    const bool madeHere = !surface_;
    if (madeHere)
        CreateSurface(frameWidth, frameHeight,
            SurfaceOptions { .systemMemory = options.systemMemory || (host && host->IsBuildingPack()),
                .keepPixelCopy = options.keepPixelCopy,
                .perPixelAlpha = Image::HasAlpha(image->format),
                .registerIt = true,
                .fillAndKey = true,
                .pixelsWrittenByCaller = true });
    videoMemoryRequested_ = !options.systemMemory;
    RememberSource(path, options);
    if (!surface_)
        return kLoaded;

    SurfaceLock lock(surface_, SurfaceLock::kSource);
    if (!lock.Ok() && madeHere) {
        // Keyed out whole, as the surface would have been filled.
        surface_->FillAll(kMagenta);
        return kLoaded;
    }
    if (lock.Ok()) {
        const int32_t bpp = Image::BytesPerPixel(image->format);
        const int columns = std::min(frameWidth, lock.Width()), rows = std::min(frameHeight, lock.Height());
        if (!options.applyLightColor && !options.keepPixelCopy) {
            for (int y = 0; y < rows; ++y)
                ConvertImageRow(image->Pixels() + (size_t(sourceY + y) * image->width + sourceX) * bpp, lock.Row(y), columns,
                                image->format, bpp);
            return kLoaded;
        }
        const LightColor light = GetLightColor();
        std::vector<uint32_t> copy;
        if (options.keepPixelCopy)
            copy.assign(size_t(lock.Width()) * lock.Height(), kMagenta);
        for (int y = 0; y < rows; ++y) {
            const uint8_t* from = image->Pixels() + (size_t(sourceY + y) * image->width + sourceX) * bpp;
            uint32_t* to = lock.Row(y);
            for (int x = 0; x < columns; ++x, from += bpp) {
                uint32_t pixel = ReadPixel(from, image->format);
                if (IsMagenta(pixel)) {
                    pixel = kMagenta;
                } else if (options.applyLightColor) {
                    uint8_t r = uint8_t(pixel >> 16), g = uint8_t(pixel >> 8), b = uint8_t(pixel);
                    BlendPixel(GetBlendMode(), r, g, b, light.red, light.green, light.blue, light.alpha);
                    pixel = (pixel & 0xFF000000u) | PackRGB(r, g, b);
                }
                to[x] = pixel;
                if (options.keepPixelCopy)
                    copy[size_t(y) * lock.Width() + x] = pixel;
            }
        }
        if (options.keepPixelCopy) {
            if (options.compressCopy)
                PackBackup(copy, 1, backup_, backupSize_);
            else
                StoreRawBackup(copy, backup_, backupSize_);
        }
    }
    return kLoaded;
}

void Bitmap::LoadNormalMap(const char* path, bool normalise)
{
    if (!path)
        return;
    std::unique_ptr<Image::Raw> image = LoadImageFile(path, false);
    if (!image || !image->Pixels()) {
        ShowErrorMessage("Error", "Norm file [" + std::string(path) + "] is missing, code " + std::to_string(errno));
        return;
    }
    SetNormalMap(Image::NormalMapWords(*image, normalise), image->width, image->height);
}

bool Bitmap::SetNormalMap(std::vector<uint32_t> words, int width, int height)
{
    // The blits read the light map texel for texel with the picture, so a map of
    // another size would light the wrong pixels or be read past its end.
    if (width < 1 || height < 1 || words.size() != size_t(width) * height || (width_ > 0 && (width != width_ || height != height_)))
        return false;
    lightMap_ = std::make_shared<std::vector<uint32_t>>(std::move(words));
    lightMapWidth_ = width;
    lightMapHeight_ = height;
    lightMapNotOwned_ = false;
    return true;
}

void Bitmap::LoadSpecAndLum(const char* specPath, const char* lumPath)
{
    if (!lightMap_ || !specPath || !lumPath)
        return;
    std::unique_ptr<Image::Raw> spec = LoadImageFile(specPath, false);
    if (!spec || !spec->Pixels()) {
        ShowErrorMessage("file load problem", "Spec file [" + std::string(specPath) + "] is missing, code " + std::to_string(errno));
        return;
    }
    std::unique_ptr<Image::Raw> lum = LoadImageFile(lumPath, false);
    if (!lum || !lum->Pixels()) {
        ShowErrorMessage("file load problem", "Lum file [" + std::string(lumPath) + "] is missing, code " + std::to_string(errno));
        return;
    }
    auto sameSize = [&](const Image::Raw& image) { return image.width == lightMapWidth_ && image.height == lightMapHeight_; };
    if (!sameSize(*spec) || !sameSize(*lum))
        return;
    const std::vector<uint8_t> specBytes = FirstChannel(*spec), lumBytes = FirstChannel(*lum);
    std::vector<uint32_t>& map = *lightMap_;
    for (size_t i = 0; i < map.size(); ++i)
        map[i] = (map[i] & 0x00FFFFFFu) | uint32_t(specBytes[i] >> 4) << 28 | uint32_t(lumBytes[i] >> 4) << 24;
}

void Bitmap::LoadPaintMask(const std::string& name, bool quarterSize)
{
    if (name == paintMaskName_ && !paintMask_.empty())
        return;
    std::unique_ptr<Image::Raw> image = LoadImageFile(name, quarterSize);
    if (!image || !image->Pixels())
        return;
    const int scale = quarterSize ? 4 : 1;
    const int maskWidth = image->width / scale, maskHeight = image->height / scale;
    // The tinted blit reads the mask pixel for pixel with the picture.
    if (maskWidth != width_ || maskHeight != height_ || maskWidth < 1 || maskHeight < 1)
        return;
    FreePaintMask();
    // The grey level is each pixel's first byte, read in place; a quarter-size mask
    // keeps the mean of each 4 x 4 block (columns and rows past the last whole block
    // are left out), summed a row of blocks at a time.
    const int bpp = Image::BytesPerPixel(image->format);
    const uint8_t* pixels = image->Pixels();
    const size_t stride = size_t(image->width) * size_t(bpp);
    paintMask_.resize(size_t(maskWidth) * maskHeight);
    if (!quarterSize) {
        for (size_t i = 0; i < paintMask_.size(); ++i)
            paintMask_[i] = pixels[i * size_t(bpp)];
    } else {
        std::vector<uint32_t> sums(static_cast<size_t>(maskWidth));
        for (int maskY = 0; maskY < maskHeight; ++maskY) {
            std::fill(sums.begin(), sums.end(), 0u);
            for (int y = maskY * 4; y < maskY * 4 + 4; ++y) {
                const uint8_t* from = pixels + size_t(y) * stride;
                for (int x = 0; x < maskWidth * 4; ++x)
                    sums[size_t(x / 4)] += from[size_t(x) * size_t(bpp)];
            }
            uint8_t* to = paintMask_.data() + size_t(maskY) * maskWidth;
            for (int x = 0; x < maskWidth; ++x)
                to[x] = uint8_t(sums[size_t(x)] >> 4);
        }
    }
    paintMaskWidth_ = maskWidth;
    paintMaskHeight_ = maskHeight;
    paintMaskName_ = name;
}

void Bitmap::FreePaintMask()
{
    paintMask_.clear();
    paintMask_.shrink_to_fit();
    paintMaskWidth_ = paintMaskHeight_ = 0;
    paintMaskName_.clear();
}

LightMapView Bitmap::GetLightMap() const
{
    LightMapView view;
    if (usesClientLightMap_) {
        if (GraphicsHost* host = ServiceSlot<GraphicsHost>::Get())
            view = host->GetSharedLightMap();
    } else if (lightMap_) {
        view = LightMapView{lightMap_->data(), lightMapWidth_, lightMapHeight_};
    }
    // Only a map that covers every pixel of the bitmap can be read with its coordinates.
    if (!view.words || view.width < width_ || view.height < height_)
        return LightMapView{};
    return view;
}

void Bitmap::RememberSource(const std::string& path, const LoadOptions& options)
{
    // The first file loaded names the bitmap; a later load into it keeps that name.
    if (!fileName_.empty())
        return;
    fileName_ = path;
    frameColumns_ = options.frameColumns;
    frameRows_ = options.frameRows;
    frameIndex_ = options.frameIndex;
}

}  // namespace Brisk

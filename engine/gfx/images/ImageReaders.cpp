#include "engine/gfx/images/ImageReaders.h"

#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/images/DeclaredPixels.h"
#include "engine/gfx/images/JpegRows.h"
#include "engine/gfx/images/PngRows.h"
#include "engine/gfx/images/TgaRows.h"
#include "platform/video/Surface.h"

#include <algorithm>
#include <cstddef>
#include <stb/stb_image.h>
#include <vector>

namespace Brisk::Image {
namespace {

bool SizeAccepted(int64_t width, int64_t height, int64_t bytesPerPixel, int64_t maxBytes)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height * bytesPerPixel <= maxBytes;
}

uint32_t* SurfaceRowOfLock(const Platform::Surface::Lock& lock, int32_t y)
{
    return lock.pixels + size_t(y) * size_t(lock.pitch / 4);
}

// A new surface holding a started row reader's rows, each put where `rowIndex` says
// the file's y-th row goes; a surface that cannot be locked is left all key colour,
// as a failed load leaves a picture.
template <class Rows, class RowIndex>
std::unique_ptr<Platform::Surface> StartedRowsIntoNewSurface(Rows& rows, RowIndex rowIndex)
{
    auto surface = std::make_unique<Platform::Surface>(rows.Width(), rows.Height(), Platform::Surface::Unfilled {});
    Platform::Surface::Lock lock;
    if (!surface->LockPixels(lock)) {
        surface->FillAll(kMagenta);
        return surface;
    }
    for (int32_t y = 0; y < rows.Height(); ++y)
        rows.ReadRow(SurfaceRowOfLock(lock, rowIndex(y)));
    surface->UnlockPixels();
    return surface;
}

}  // namespace

std::unique_ptr<Raw> ReadJPEG(const uint8_t* data, size_t size)
{
    auto image = std::make_unique<Raw>();
    JpegRows rows(data, size);
    if (!rows.Start(JpegRows::Layout::kRGB))
        return image;
    const size_t rowBytes = size_t(rows.Width()) * 3;
    // Cleared: rows a file that ends early does not give stay black.
    std::vector<uint8_t> pixels(rowBytes * size_t(rows.Height()), 0);
    for (int32_t y = 0; y < rows.Height(); ++y) {
        if (!rows.ReadRow(pixels.data() + rowBytes * size_t(y))) {
            if (rows.Failed())
                return image;
            break;
        }
    }
    image->width = rows.Width();
    image->height = rows.Height();
    image->format = kRGB;
    if (!image->AdoptPixels(std::move(pixels)))
        image->width = image->height = 0;
    return image;
}

std::unique_ptr<Platform::Surface> ReadJpegSurface(const uint8_t* data, size_t size)
{
    JpegRows rows(data, size);
    if (!rows.Start(JpegRows::Layout::kSurfaceWords))
        return nullptr;
    const int32_t width = rows.Width(), height = rows.Height();
    auto surface = std::make_unique<Platform::Surface>(width, height, Platform::Surface::Unfilled {});
    Platform::Surface::Lock lock;
    if (!surface->LockPixels(lock)) {
        surface->FillAll(kMagenta);
        return surface;
    }
    int32_t y = 0;
    for (; y < height; ++y) {
        uint32_t* row = SurfaceRowOfLock(lock, y);
        if (!rows.ReadRow(reinterpret_cast<uint8_t*>(row)))
            break;
        // The decoder writes every pixel opaque; only an exact magenta becomes the key.
        // Every pixel is stored again, a select rather than a branch, so that the
        // loop runs in vector registers.
        for (int32_t x = 0; x < width; ++x)
            row[x] = IsMagenta(row[x]) ? kMagenta : row[x];
    }
    if (rows.Failed()) {
        surface->UnlockPixels();
        return nullptr;
    }
    for (; y < height; ++y)
        std::fill_n(SurfaceRowOfLock(lock, y), width, 0xFF000000u);
    surface->UnlockPixels();
    return surface;
}

bool ReadsTgaSurface(const uint8_t* data, size_t size)
{
    return TgaRows(data, size).Takes();
}

std::unique_ptr<Platform::Surface> ReadTgaSurface(const uint8_t* data, size_t size, bool& withAlpha)
{
    TgaRows rows(data, size);
    if (!rows.Start(TgaRows::Layout::kSurfaceWords))
        return nullptr;
    withAlpha = rows.HasAlpha();
    return StartedRowsIntoNewSurface(rows, [&rows](int32_t) { return rows.NextRowIndex(); });
}

bool ReadsPngSurface(const uint8_t* data, size_t size)
{
    return PngRows(data, size).Takes();
}

std::unique_ptr<Platform::Surface> ReadPngSurface(const uint8_t* data, size_t size, bool& withAlpha)
{
    PngRows rows(data, size);
    if (!rows.Start(PngRows::Layout::kSurfaceWords))
        return nullptr;
    // Grey with alpha keeps its alpha in the words but, as in the converting load, is
    // not drawn with per-pixel alpha.
    withAlpha = HasAlpha(rows.Format());
    return StartedRowsIntoNewSurface(rows, [](int32_t y) { return y; });
}

namespace {

// The PNG kinds PngRows takes, as the general reader's image; null where it declines.
std::unique_ptr<Raw> ReadPngRows(const uint8_t* data, size_t size)
{
    PngRows rows(data, size);
    if (!rows.Start(PngRows::Layout::kStbBytes))
        return nullptr;
    const size_t rowBytes = size_t(rows.Width()) * size_t(rows.Channels());
    std::vector<uint8_t> pixels(rowBytes * size_t(rows.Height()));
    for (int32_t y = 0; y < rows.Height(); ++y)
        rows.ReadRow(pixels.data() + rowBytes * size_t(y));
    auto image = std::make_unique<Raw>();
    image->width = rows.Width();
    image->height = rows.Height();
    image->format = rows.Format();
    if (!image->AdoptPixels(std::move(pixels)))
        image->width = image->height = 0;
    return image;
}

}  // namespace

std::unique_ptr<Raw> ReadStb(const uint8_t* data, size_t size)
{
    if (std::unique_ptr<Raw> png = ReadPngRows(data, size))
        return png;
    TgaRows rows(data, size);
    if (!rows.Takes())
        return ReadWithStb(data, size);
    auto image = std::make_unique<Raw>();
    if (!rows.Start(TgaRows::Layout::kStbBytes))
        return image;
    static constexpr int32_t kTgaFormats[] = {kGrey, kGreyAlpha, kRGB, kRGBA};
    const size_t rowBytes = size_t(rows.Width()) * size_t(rows.Channels());
    std::vector<uint8_t> pixels(rowBytes * size_t(rows.Height()));
    for (int32_t y = 0; y < rows.Height(); ++y)
        rows.ReadRow(pixels.data() + rowBytes * size_t(rows.NextRowIndex()));
    image->width = rows.Width();
    image->height = rows.Height();
    image->format = kTgaFormats[rows.Channels() - 1];
    if (!image->AdoptPixels(std::move(pixels)))
        image->width = image->height = 0;
    return image;
}

std::unique_ptr<Raw> ReadWithStb(const uint8_t* data, size_t size)
{
    auto image = std::make_unique<Raw>();
    if (size == 0 || size > kMaxFileBytes)
        return image;
    // Measure first, so a small file cannot make the decoder allocate or work for long.
    const int length = int(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) || !SizeAccepted(width, height, 4, kMaxPixelBytes)
        || !HoldsDeclaredPixels(data, size, width, height, channels))
        return image;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (!pixels)
        return image;
    if (SizeAccepted(width, height, 4, kMaxPixelBytes) && channels >= 1 && channels <= 4) {
        static constexpr int32_t kFormats[] = {kGrey, kGreyAlpha, kRGB, kRGBA};
        image->width = width;
        image->height = height;
        image->format = kFormats[channels - 1];
        std::vector<uint8_t> bytes(pixels, pixels + size_t(width) * height * channels);
        if (!image->AdoptPixels(std::move(bytes)))
            image->width = image->height = 0;
    }
    stbi_image_free(pixels);
    return image;
}

}  // namespace Brisk::Image

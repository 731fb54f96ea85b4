/*
 * Works out a decoded image's byte sizes and lets its pixel and palette buffers be taken over,
 * shared or duplicated. The buffers are held through shared pointers to const bytes.
 */
#include "engine/gfx/images/ImageRaw.h"

namespace Brisk::Image {

int32_t BytesPerPixel(int32_t format)
{
    switch (format) {
    case kGrey:
        return 1;
    case kGreyAlpha:
        return 2;
    case kBGRA:
    case kRGBA:
        return 4;
    default:
        return 3;
    }
}

bool HasAlpha(int32_t format)
{
    return format == kBGRA || format == kRGBA;
}

bool IsBGR(int32_t format)
{
    return format == kBGR || format == kBGRA;
}

int64_t Raw::GetPixelSize() const
{
    // The first factor is widened, so 40000 x 40000 at 4 bytes gives 6400000000 without 32-bit
    // overflow.
    return int64_t(BytesPerPixel(format)) * width * height;
}

int64_t Raw::GetPaletteSize() const
{
    return int64_t(BytesPerPixel(paletteFormat)) * paletteCount;
}

bool Raw::AdoptPixels(std::vector<uint8_t>&& bytes)
{
    // Two negative sizes would multiply to a positive one: -2 x -3 in grey matches 6 bytes. A
    // refusal leaves `bytes` with the caller.
    if (width < 0 || height < 0 || int64_t(bytes.size()) != GetPixelSize())
        return false;
    pixels_ = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return true;
}

void Raw::ShareFrom(const Raw& other)
{
    width = other.width;
    height = other.height;
    reserved = other.reserved;
    format = other.format;
    paletteCount = other.paletteCount;
    paletteFormat = other.paletteFormat;
    ownsPixels = other.ownsPixels;
    pixels_ = other.pixels_;
    palette_ = other.palette_;
}

void Raw::CopyFrom(const Raw* other)
{
    if (!other)
        return;
    width = other->width;
    height = other->height;
    reserved = other->reserved;
    format = other->format;
    paletteCount = other->paletteCount;
    paletteFormat = other->paletteFormat;
    ownsPixels = other->ownsPixels;
    pixels_ = other->pixels_ ? std::make_shared<const std::vector<uint8_t>>(*other->pixels_) : nullptr;
    // Without a positive count the palette held before is dropped, not kept.
    palette_ = (other->paletteCount > 0 && other->palette_) ? std::make_shared<const std::vector<uint8_t>>(*other->palette_) : nullptr;
}

}  // namespace Brisk::Image

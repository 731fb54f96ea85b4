// Feeds arbitrary bytes to the general image reader (PNG, TGA, BMP, GIF, PSD, HDR,
// PIC, PNM): a decoded image's format matches its channel count and its buffer its
// size; a failure gives an image without pixels. The client's own readers of the TGA
// and PNG kinds the game uses give exactly stb_image's answers: the same image bytes,
// and in a surface the pixels Bitmap::Load makes of them.
#include "engine/gfx/images/ImageReaders.h"
#include "platform/video/Surface.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The surface word Bitmap::Load makes of pixel `index` of a decoded image.
uint32_t FuzzConvertedPixel(const Brisk::Image::Raw& image, size_t index)
{
    const uint8_t* p = image.Pixels() + index * size_t(Brisk::Image::BytesPerPixel(image.format));
    uint32_t word = 0;
    if (image.format == Brisk::Image::kGrey)
        word = 0xFF000000u | uint32_t(p[0]) * 0x010101u;
    else if (image.format == Brisk::Image::kGreyAlpha)
        word = uint32_t(p[1]) << 24 | uint32_t(p[0]) * 0x010101u;
    else if (image.format == Brisk::Image::kRGB)
        word = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    else
        word = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return (word & 0xFFFFFFu) == 0xFF00FFu ? 0xFF00FFu : word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto image = Brisk::Image::ReadStb(data, size);
    if (image->Pixels()) {
        const uint8_t last = image->Pixels()[image->GetPixelSize() - 1];  // the whole buffer is there
        (void)last;
        if (image->width <= 0 || image->height <= 0 || image->GetPixelSize() > Brisk::Image::kMaxPixelBytes)
            std::abort();
    } else if (image->width != 0 || image->height != 0) {
        std::abort();
    }
    const bool tga = Brisk::Image::ReadsTgaSurface(data, size);
    const bool png = Brisk::Image::ReadsPngSurface(data, size);
    if (!tga && !png)
        return 0;
    auto alone = Brisk::Image::ReadWithStb(data, size);
    if ((alone->Pixels() != nullptr) != (image->Pixels() != nullptr))
        std::abort();
    bool withAlpha = false;
    auto surface = tga ? Brisk::Image::ReadTgaSurface(data, size, withAlpha) : Brisk::Image::ReadPngSurface(data, size, withAlpha);
    // The PNG reader may decline a file stb_image reads (both images are then stb_image's
    // own, whose bytes for some damaged streams differ from call to call: it copies from
    // memory it never wrote for the reserved distance codes), but never gives a surface
    // where stb_image gives nothing.
    if (surface ? !alone->Pixels() : tga && alone->Pixels())
        std::abort();
    if (!surface)
        return 0;
    if (image->width != alone->width || image->height != alone->height || image->format != alone->format
        || std::memcmp(image->Pixels(), alone->Pixels(), size_t(alone->GetPixelSize())) != 0)
        std::abort();
    if (surface->Width() != alone->width || surface->Height() != alone->height || withAlpha != Brisk::Image::HasAlpha(alone->format))
        std::abort();
    for (int y = 0; y < alone->height; ++y)
        for (int x = 0; x < alone->width; ++x)
            if (surface->Row(y)[x] != FuzzConvertedPixel(*alone, size_t(y) * size_t(alone->width) + size_t(x)))
                std::abort();
    return 0;
}

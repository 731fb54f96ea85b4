#pragma once

#include "engine/gfx/images/ImageRaw.h"

#include <cstddef>
#include <cstdint>

namespace KvTest {

// The surface word Bitmap::Load's per-pixel conversion makes of pixel `index` of a
// decoded image: opaque without alpha, grey spread over the three colours, and exact
// magenta as the bare key. The row readers' surfaces are checked against it.
inline uint32_t ConvertedSurfaceWord(const Brisk::Image::Raw& image, size_t index)
{
    using namespace Brisk::Image;
    const uint8_t* p = image.Pixels() + index * size_t(BytesPerPixel(image.format));
    uint32_t word = 0;
    switch (image.format) {
    case kGrey:
        word = 0xFF000000u | uint32_t(p[0]) * 0x010101u;
        break;
    case kGreyAlpha:
        word = uint32_t(p[1]) << 24 | uint32_t(p[0]) * 0x010101u;
        break;
    case kRGB:
        word = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        break;
    default:
        word = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        break;
    }
    return (word & 0xFFFFFFu) == 0xFF00FFu ? 0xFF00FFu : word;
}

}  // namespace KvTest

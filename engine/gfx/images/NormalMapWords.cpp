#include "engine/gfx/images/NormalMapWords.h"

#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

namespace Brisk::Image {
namespace {

// Bytes of one pixel of a layout fixed at compile time (unknown layouts are read as RGB).
constexpr int NormalPixelBytes(int32_t format)
{
    return format == kGrey ? 1 : format == kGreyAlpha ? 2 : (format == kBGRA || format == kRGBA) ? 4 : 3;
}

// One normal component scaled to length one, back as a byte.
inline uint8_t NormalComponentByte(float unit)
{
    return uint8_t(std::clamp((unit + 1.0f) * 127.9f, 0.0f, 255.0f));
}

// Every pixel of the picture in one layout. The byte-to-signed table is read in
// place and the vector's length taken inline, with the same float steps as the
// library's Normalize3, so the bytes come out exactly as the per-pixel reading's.
template <int32_t Format, bool Normalise>
void NormalWordsAs(const uint8_t* from, uint32_t* to, size_t count, const float* signedOf)
{
    constexpr int bpp = NormalPixelBytes(Format);
    constexpr bool bgr = Format == kBGR || Format == kBGRA;
    constexpr bool alpha = Format == kBGRA || Format == kRGBA;
    for (size_t i = 0; i < count; ++i, from += bpp) {
        uint8_t x = from[0], y = bpp >= 2 ? from[1] : from[0], z = bpp >= 3 ? from[2] : from[0];
        if constexpr (bgr)
            std::swap(x, z);
        const uint32_t a = alpha ? from[3] : 255u;
        if constexpr (Normalise) {
            float vx = signedOf[x], vy = signedOf[y], vz = signedOf[z];
            const float length = std::sqrt(vx * vx + vy * vy + vz * vz);
            if (length <= std::numeric_limits<float>::epsilon()) {
                vx = 1.0f;
                vy = vz = 0.0f;
            } else {
                vx /= length;
                vy /= length;
                vz /= length;
            }
            x = NormalComponentByte(vx);
            y = NormalComponentByte(vy);
            z = NormalComponentByte(vz);
        }
        to[i] = a << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | z;
    }
}

template <bool Normalise>
void NormalWordsByLayout(const Raw& image, uint32_t* to, size_t count, const float* signedOf)
{
    const uint8_t* from = image.Pixels();
    switch (image.format) {
    case kGrey:
        return NormalWordsAs<kGrey, Normalise>(from, to, count, signedOf);
    case kGreyAlpha:
        return NormalWordsAs<kGreyAlpha, Normalise>(from, to, count, signedOf);
    case kBGR:
        return NormalWordsAs<kBGR, Normalise>(from, to, count, signedOf);
    case kBGRA:
        return NormalWordsAs<kBGRA, Normalise>(from, to, count, signedOf);
    case kRGBA:
        return NormalWordsAs<kRGBA, Normalise>(from, to, count, signedOf);
    default:
        // Every other code is three bytes of red, green and blue, as BytesPerPixel counts it.
        return NormalWordsAs<kRGB, Normalise>(from, to, count, signedOf);
    }
}

}  // namespace

std::vector<uint32_t> NormalMapWords(const Raw& image, bool normalise)
{
    if (!image.Pixels() || image.width < 1 || image.height < 1)
        return {};
    const size_t count = size_t(image.width) * size_t(image.height);
    std::vector<uint32_t> words(count);
    const float* signedOf = SignedTable();
    if (normalise)
        NormalWordsByLayout<true>(image, words.data(), count, signedOf);
    else
        NormalWordsByLayout<false>(image, words.data(), count, signedOf);
    return words;
}

}  // namespace Brisk::Image

#include "engine/gfx/images/NormalMapWords.h"

#include "engine/gfx/blitters/BlitTables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The pixel's three bytes and its alpha word in one layout fixed at compile time.
template <int32_t Format>
inline void ReadNormalBytes(const uint8_t* from, uint8_t& x, uint8_t& y, uint8_t& z)
{
    constexpr int bpp = NormalPixelBytes(Format);
    x = from[0];
    y = bpp >= 2 ? from[1] : from[0];
    z = bpp >= 3 ? from[2] : from[0];
    if constexpr (Format == kBGR || Format == kBGRA)
        std::swap(x, z);
}

template <int32_t Format>
inline uint32_t NormalAlphaWord(const uint8_t* from)
{
    if constexpr (Format == kBGRA || Format == kRGBA)
        return uint32_t(from[3]) << 24;
    else
        return 0xFF000000u;
}

// Pixels normalised a block at a time in three passes: the bytes through the
// byte-to-signed table, the length and the quotients (the same float steps as the
// library's Normalize3, four pixels at a time where the processor has SSE2), then
// the bytes written back. The results are
// bit for bit the per-pixel reading's.
template <int32_t Format>
void NormalisedWordsAs(const uint8_t* from, uint32_t* to, size_t count, const float* signedOf)
{
    constexpr int bpp = NormalPixelBytes(Format);
    constexpr size_t kBlock = 256;
    float vx[kBlock], vy[kBlock], vz[kBlock];
    for (size_t done = 0; done < count; done += kBlock) {
        const size_t n = std::min(kBlock, count - done);
        const uint8_t* pixels = from + done * bpp;
        for (size_t i = 0; i < n; ++i) {
            uint8_t x, y, z;
            ReadNormalBytes<Format>(pixels + i * bpp, x, y, z);
            vx[i] = signedOf[x];
            vy[i] = signedOf[y];
            vz[i] = signedOf[z];
        }
        size_t i = 0;
#if defined(__SSE2__)
        // Four pixels an instruction; IEEE square roots and quotients are exact
        // whatever their width, so the bytes are those of the scalar steps below.
        const __m128 epsilon = _mm_set1_ps(std::numeric_limits<float>::epsilon()), one = _mm_set1_ps(1.0f);
        for (; i + 4 <= n; i += 4) {
            const __m128 x = _mm_loadu_ps(vx + i), y = _mm_loadu_ps(vy + i), z = _mm_loadu_ps(vz + i);
            const __m128 length =
                _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
            const __m128 tiny = _mm_cmple_ps(length, epsilon);
            _mm_storeu_ps(vx + i, _mm_or_ps(_mm_and_ps(tiny, one), _mm_andnot_ps(tiny, _mm_div_ps(x, length))));
            _mm_storeu_ps(vy + i, _mm_andnot_ps(tiny, _mm_div_ps(y, length)));
            _mm_storeu_ps(vz + i, _mm_andnot_ps(tiny, _mm_div_ps(z, length)));
        }
#endif
        for (; i < n; ++i) {
            const float length = std::sqrt(vx[i] * vx[i] + vy[i] * vy[i] + vz[i] * vz[i]);
            if (length <= std::numeric_limits<float>::epsilon()) {
                vx[i] = 1.0f;
                vy[i] = vz[i] = 0.0f;
            } else {
                vx[i] /= length;
                vy[i] /= length;
                vz[i] /= length;
            }
        }
        uint32_t* words = to + done;
        for (size_t i = 0; i < n; ++i)
            words[i] = NormalAlphaWord<Format>(pixels + i * bpp) | uint32_t(NormalComponentByte(vx[i])) << 16
                       | uint32_t(NormalComponentByte(vy[i])) << 8 | NormalComponentByte(vz[i]);
    }
}

// Pixels kept as they are: only the bytes' order and the alpha word.
template <int32_t Format>
void PlainNormalWordsAs(const uint8_t* from, uint32_t* to, size_t count)
{
    constexpr int bpp = NormalPixelBytes(Format);
    for (size_t i = 0; i < count; ++i, from += bpp) {
        uint8_t x, y, z;
        ReadNormalBytes<Format>(from, x, y, z);
        to[i] = NormalAlphaWord<Format>(from) | uint32_t(x) << 16 | uint32_t(y) << 8 | z;
    }
}

template <int32_t Format, bool Normalise>
void NormalWordsAs(const uint8_t* from, uint32_t* to, size_t count, const float* signedOf)
{
    if constexpr (Normalise)
        NormalisedWordsAs<Format>(from, to, count, signedOf);
    else
        PlainNormalWordsAs<Format>(from, to, count);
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

#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Platform {

// How text is blended into 32-bit pixels: each colour channel of the target moves
// towards the colour's by coverage / 255 of the way, rounded to the nearest (a half
// away from the target); the target's alpha byte is kept. Coverage 255 gives the
// colour, coverage 0 the target.
//
// The plain form divides per channel, with a sign test.
inline uint32_t BlendCoveragePlain(uint32_t target, uint32_t colour, unsigned coverage)
{
    if (coverage >= 255)
        return (target & 0xFF000000u) | colour;
    uint32_t result = target & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int t = static_cast<int>((target >> shift) & 0xFF);
        const int c = static_cast<int>((colour >> shift) & 0xFF);
        const int mixed = t + ((c - t) * static_cast<int>(coverage) + (c >= t ? 127 : -127)) / 255;
        result |= static_cast<uint32_t>(mixed) << shift;
    }
    return result;
}

// The same values with neither: the step is floor((|c - t| coverage + 127) / 255)
// towards the colour, and floor(m / 255) is (m + 1 + (m >> 8)) >> 8 for every m up to
// 65534 (here m is at most 255 x 255 + 127 = 65152). `colour` holds no alpha byte.
inline uint32_t BlendCoverage(uint32_t target, uint32_t colour, unsigned coverage)
{
    uint32_t result = target & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int t = static_cast<int>((target >> shift) & 0xFF);
        const int difference = static_cast<int>((colour >> shift) & 0xFF) - t;
        const int negative = difference >> 31;  // 0 or -1
        const unsigned m = static_cast<unsigned>((difference ^ negative) - negative) * coverage + 127;
        const int step = static_cast<int>((m + 1 + (m >> 8)) >> 8);
        result |= static_cast<uint32_t>(t + ((step ^ negative) - negative)) << shift;
    }
    return result;
}

// A glyph row: pixels[i] blended by coverage[i] towards `colour` for i < count (a
// pixel of coverage 0 keeps its value). Four pixels at a time in SSE2 (the last
// ones two and one at a time), each channel in a 16-bit lane with the arithmetic
// above.
inline void BlendCoverageRow(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i colourLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour & 0xFFFFFFu)), zero);
    const __m128i rounding = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
    const auto blendTwo = [&](__m128i target, __m128i weight) {
        // The colour's alpha lane is the target's: its step is 0 and the byte is kept.
        const __m128i difference = _mm_sub_epi16(_mm_or_si128(colourLanes, _mm_and_si128(target, alphaLanes)), target);
        const __m128i negative = _mm_srai_epi16(difference, 15);
        const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(difference, negative), negative);
        const __m128i m = _mm_add_epi16(_mm_mullo_epi16(magnitude, weight), rounding);
        const __m128i step = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8);
        return _mm_add_epi16(target, _mm_sub_epi16(_mm_xor_si128(step, negative), negative));
    };
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, sizeof four);
        if (four == 0)
            continue;
        const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(four));
        const __m128i spread = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, bytes), _mm_unpacklo_epi8(bytes, bytes));
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(target, zero), _mm_unpacklo_epi8(spread, zero));
        const __m128i high = blendTwo(_mm_unpackhi_epi8(target, zero), _mm_unpackhi_epi8(spread, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
    // The last one to three pixels: two, then one, in the low lanes.
    if (i + 2 <= count) {
        const int two = coverage[i] | coverage[i + 1] << 8;
        if (two != 0) {
            const __m128i bytes = _mm_cvtsi32_si128(two);
            const __m128i spread = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, bytes), _mm_unpacklo_epi8(bytes, bytes));
            const __m128i target = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + i));
            const __m128i low = blendTwo(_mm_unpacklo_epi8(target, zero), _mm_unpacklo_epi8(spread, zero));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, low));
        }
        i += 2;
    }
    if (i < count && coverage[i] != 0) {
        const __m128i bytes = _mm_cvtsi32_si128(coverage[i]);
        const __m128i spread = _mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, bytes), _mm_unpacklo_epi8(bytes, bytes));
        const __m128i target = _mm_cvtsi32_si128(static_cast<int>(pixels[i]));
        const __m128i low = blendTwo(_mm_unpacklo_epi8(target, zero), _mm_unpacklo_epi8(spread, zero));
        pixels[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(low, low)));
    }
#else
    for (; i < count; ++i)
        if (coverage[i] != 0)
            pixels[i] = BlendCoverage(pixels[i], colour, coverage[i]);
#endif
}

}  // namespace Platform

#include "engine/gfx/blitters/BlitRowsSimd.h"

#include <immintrin.h>

// Built for AVX2 function by function, so the rest of the program keeps the
// baseline; the routine clears the upper halves before it returns, as SSE code
// that runs after it would otherwise slow down.
#define KV_AVX2 __attribute__((target("avx2")))

namespace Brisk {
namespace {

// The mix of eight pixels (see MixChannel). Each channel's pair (s, d) meets the
// weights (a, 255 - a) in one multiply-add of bytes; that takes signed pixel bytes,
// so both are biased by -128, which takes 128 * 255 off every sum (the sums stay
// inside 16 bits) and is added back. The alpha channel is weighed (0, 255) and so
// comes out as the destination's alpha. Alpha 0 then gives the destination and
// alpha 255 the source's colour, so only the alpha byte of opaque pixels and the
// colour key need a select.
template <bool kColorKey>
KV_AVX2 inline __m256i MixEight(__m256i s, __m256i d)
{
    const __m256i bias = _mm256_set1_epi8(char(0x80));
    const __m256i firstTwo = _mm256_setr_epi8(3, 3, 3, 3, 3, 3, -128, -128, 7, 7, 7, 7, 7, 7, -128, -128,  //
                                              3, 3, 3, 3, 3, 3, -128, -128, 7, 7, 7, 7, 7, 7, -128, -128);
    const __m256i lastTwo = _mm256_setr_epi8(11, 11, 11, 11, 11, 11, -128, -128, 15, 15, 15, 15, 15, 15, -128, -128,  //
                                             11, 11, 11, 11, 11, 11, -128, -128, 15, 15, 15, 15, 15, 15, -128, -128);
    const __m256i rest = _mm256_set1_epi16(short(0xFF00));
    const __m256i unbias = _mm256_set1_epi16(128 * 255);
    const __m256i scale = _mm256_set1_epi16(16513);
    const __m256i alphaByte = _mm256_set1_epi32(int(0xFF000000u));

    const __m256i sb = _mm256_xor_si256(s, bias), db = _mm256_xor_si256(d, bias);
    // Unpacking and packing both work within 128-bit lanes, so the pixels come back in place.
    const __m256i lowWeights = _mm256_xor_si256(_mm256_shuffle_epi8(s, firstTwo), rest);
    const __m256i highWeights = _mm256_xor_si256(_mm256_shuffle_epi8(s, lastTwo), rest);
    const __m256i low = _mm256_add_epi16(_mm256_maddubs_epi16(lowWeights, _mm256_unpacklo_epi8(sb, db)), unbias);
    const __m256i high = _mm256_add_epi16(_mm256_maddubs_epi16(highWeights, _mm256_unpackhi_epi8(sb, db)), unbias);
    const __m256i mixed = _mm256_packus_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(low, scale), 6),
                                              _mm256_srli_epi16(_mm256_mulhi_epu16(high, scale), 6));
    const __m256i out = _mm256_or_si256(mixed, _mm256_and_si256(_mm256_cmpeq_epi8(s, _mm256_set1_epi32(-1)), alphaByte));
    if (!kColorKey)
        return out;
    const __m256i keyed = _mm256_cmpeq_epi32(_mm256_andnot_si256(alphaByte, s), _mm256_set1_epi32(0x00FF00FF));
    return _mm256_blendv_epi8(out, d, keyed);
}

KV_AVX2 inline __m256i Load(const uint32_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// A row of eight or more whose width is not a multiple of eight ends with the eight
// pixels that end it, mixed from the destination as it was and stored last, over
// pixels the loop mixed the same way.
// Shorter rows go through masked loads and stores.
template <bool kColorKey>
KV_AVX2 void MixRows(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int n, int height)
{
    if (n < 8) {
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
            const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source), lanes);
            const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(destination), lanes);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(destination), lanes, MixEight<kColorKey>(s, d));
        }
        return;
    }
    for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
        const bool tail = n % 8 != 0;
        const __m256i last = tail ? MixEight<kColorKey>(Load(source + n - 8), Load(destination + n - 8)) : _mm256_setzero_si256();
        for (int i = 0; i + 8 <= n; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), MixEight<kColorKey>(Load(source + i), Load(destination + i)));
        if (tail)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + n - 8), last);
    }
}

}  // namespace

KV_AVX2 void AlphaRowsAvx2(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width,
                           int height, bool colorKey)
{
    if (colorKey)
        MixRows<true>(source, sourceStride, destination, destinationStride, width, height);
    else
        MixRows<false>(source, sourceStride, destination, destinationStride, width, height);
    _mm256_zeroupper();
}

}  // namespace Brisk

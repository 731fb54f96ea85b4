#include "engine/gfx/blitters/BlitRowsSimd.h"

#include <cstdint>
#include <immintrin.h>

// Built for AVX-512 (the byte and word forms) function by function, so the rest of
// the program keeps the baseline; the routine clears the upper halves before it
// returns, as SSE code that runs after it would otherwise slow down.
#define KV_AVX512 __attribute__((target("avx512f,avx512bw")))

namespace Brisk {
namespace {

// The mix of sixteen pixels: the AVX2 form's arithmetic (see MixEight there) on
// twice the lanes. The opaque pixels and the colour key are picked by mask
// registers instead of byte compares: an opaque pixel's colour already comes out
// as the source's, so the whole source pixel is taken, and a keyed one keeps the
// destination.
template <bool kColorKey>
KV_AVX512 inline __m512i MixSixteen(__m512i s, __m512i d)
{
    const __m512i bias = _mm512_set1_epi8(char(0x80));
    // Byte indices, low byte first: each pixel's alpha for its three colour bytes, none (0x80) for its alpha byte.
    const __m512i firstTwo = _mm512_setr4_epi32(0x03030303, int(0x80800303u), 0x07070707, int(0x80800707u));
    const __m512i lastTwo = _mm512_setr4_epi32(0x0B0B0B0B, int(0x80800B0Bu), 0x0F0F0F0F, int(0x80800F0Fu));
    const __m512i rest = _mm512_set1_epi16(short(0xFF00));
    const __m512i unbias = _mm512_set1_epi16(128 * 255);
    const __m512i scale = _mm512_set1_epi16(16513);

    const __m512i sb = _mm512_xor_si512(s, bias), db = _mm512_xor_si512(d, bias);
    // Unpacking and packing both work within 128-bit lanes, so the pixels come back in place.
    const __m512i lowWeights = _mm512_xor_si512(_mm512_shuffle_epi8(s, firstTwo), rest);
    const __m512i highWeights = _mm512_xor_si512(_mm512_shuffle_epi8(s, lastTwo), rest);
    const __m512i low = _mm512_add_epi16(_mm512_maddubs_epi16(lowWeights, _mm512_unpacklo_epi8(sb, db)), unbias);
    const __m512i high = _mm512_add_epi16(_mm512_maddubs_epi16(highWeights, _mm512_unpackhi_epi8(sb, db)), unbias);
    const __m512i mixed = _mm512_packus_epi16(_mm512_srli_epi16(_mm512_mulhi_epu16(low, scale), 6),
                                              _mm512_srli_epi16(_mm512_mulhi_epu16(high, scale), 6));
    const __mmask16 opaque = _mm512_cmpge_epu32_mask(s, _mm512_set1_epi32(int(0xFF000000u)));
    const __m512i out = _mm512_mask_mov_epi32(mixed, opaque, s);
    if (!kColorKey)
        return out;
    const __mmask16 keyed = _mm512_cmpeq_epi32_mask(_mm512_and_si512(s, _mm512_set1_epi32(0x00FFFFFF)), _mm512_set1_epi32(0x00FF00FF));
    return _mm512_mask_mov_epi32(out, keyed, d);
}

// Asks for the two cache lines a step of 32 pixels will read some way ahead along the
// row. A screen-sized blit streams megabytes that are not in the cache, and its rows
// cross pages where the processor's own prefetching stops; past a row's end the hint
// may name memory that is not there, which a prefetch never faults on.
KV_AVX512 inline void PrefetchAhead(const uint32_t* at)
{
    constexpr std::uintptr_t kAheadBytes = 1024;
    const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(at) + kAheadBytes;
    _mm_prefetch(reinterpret_cast<const char*>(address), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(address + 64), _MM_HINT_T0);
}

// Sixteen pixels a step, two steps at a time along long rows. A row of sixteen or more whose width is not a multiple of
// sixteen ends with the sixteen pixels that end it, mixed from the destination as it
// was and stored last, over pixels the loop mixed the same way (masked steps cost
// more than a whole one). Shorter rows load and store only their pixels under a
// mask (masked-off lanes neither read nor write memory).
template <bool kColorKey>
KV_AVX512 void MixRowsWide(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int n,
                           int height)
{
    if (n < 16) {
        const __mmask16 lanes = __mmask16((1u << n) - 1);
        for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
            const __m512i s = _mm512_maskz_loadu_epi32(lanes, source);
            const __m512i d = _mm512_maskz_loadu_epi32(lanes, destination);
            _mm512_mask_storeu_epi32(destination, lanes, MixSixteen<kColorKey>(s, d));
        }
        return;
    }
    const bool tail = n % 16 != 0;
    for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
        const __m512i last = tail ? MixSixteen<kColorKey>(_mm512_loadu_si512(source + n - 16), _mm512_loadu_si512(destination + n - 16))
                                  : _mm512_setzero_si512();
        int i = 0;
        for (; i + 32 <= n; i += 32) {
            PrefetchAhead(source + i);
            PrefetchAhead(destination + i);
            _mm512_storeu_si512(destination + i, MixSixteen<kColorKey>(_mm512_loadu_si512(source + i), _mm512_loadu_si512(destination + i)));
            _mm512_storeu_si512(destination + i + 16,
                                MixSixteen<kColorKey>(_mm512_loadu_si512(source + i + 16), _mm512_loadu_si512(destination + i + 16)));
        }
        for (; i + 16 <= n; i += 16)
            _mm512_storeu_si512(destination + i, MixSixteen<kColorKey>(_mm512_loadu_si512(source + i), _mm512_loadu_si512(destination + i)));
        if (tail)
            _mm512_storeu_si512(destination + n - 16, last);
    }
}

}  // namespace

KV_AVX512 void AlphaRowsAvx512(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width,
                               int height, bool colorKey)
{
    if (colorKey)
        MixRowsWide<true>(source, sourceStride, destination, destinationStride, width, height);
    else
        MixRowsWide<false>(source, sourceStride, destination, destinationStride, width, height);
    _mm256_zeroupper();
}

}  // namespace Brisk

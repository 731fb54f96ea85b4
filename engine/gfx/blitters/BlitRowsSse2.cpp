/*
 * Mixes four pixels a step with baseline SSE2 and returns how many it finished, leaving up to
 * three at the row's end to the caller. Each step widens the bytes to 16-bit lanes, mixes two
 * pixels per half, packs them again, and then picks between source, destination and mix by masks
 * instead of branches.
 */
#include "engine/gfx/blitters/BlitRowsSimd.h"

#include <emmintrin.h>

namespace Brisk {
namespace {

// 255 - alpha, and the mix of two pixels' channels in 16-bit lanes (exact: see MixChannel).
inline __m128i MixHalf(__m128i s, __m128i d)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, alpha), _mm_mullo_epi16(d, rest));
    // The sum is at most 255 * 255 = 65025, so it fits an unsigned lane. Taking the high half
    // shifts by 16 and the last shift adds 6, which makes MixChannel's 22. A full channel comes
    // out as 256 here, and the saturating pack in AlphaRowSse2 brings it to 255.
    return _mm_srli_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(16513)), 6);
}

inline __m128i Select(__m128i mask, __m128i yes, __m128i no)
{
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

}  // namespace

int AlphaRowSse2(const uint32_t* source, uint32_t* destination, int n, bool colorKey)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i magenta = _mm_set1_epi32(0x00FF00FF);
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i keyed = colorKey ? _mm_set1_epi32(-1) : zero;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i keep = _mm_or_si128(_mm_cmpeq_epi32(alpha, zero),
                                          _mm_and_si128(keyed, _mm_cmpeq_epi32(_mm_and_si128(s, rgb), magenta)));
        const __m128i low = MixHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i high = MixHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        // MixHalf mixes the alpha lane as well, so that byte is thrown away here and the
        // destination's is put back.
        const __m128i mixed = Select(rgb, _mm_packus_epi16(low, high), d);
        // The keep mask is applied last so that it wins over the opaque one: with the colour key
        // on, an opaque magenta pixel still leaves the destination.
        const __m128i out = Select(keep, d, Select(_mm_cmpeq_epi32(alpha, opaque), s, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), out);
    }
    return i;
}

}  // namespace Brisk

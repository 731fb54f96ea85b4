#include "engine/gfx/BlitRowsSimd.h"

#include <immintrin.h>

// Built for AVX2 function by function, so the rest of the program keeps the
// baseline; each routine clears the upper halves before it returns, as SSE code
// that runs after it would otherwise slow down. Rows of any width are done whole.
#define KV_AVX2 __attribute__((target("avx2")))

namespace Brisk {
namespace {

KV_AVX2 inline __m256i MixHalf(__m256i s, __m256i d)
{
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(s, alpha), _mm256_mullo_epi16(d, rest));
    return _mm256_srli_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(16513)), 6);
}

KV_AVX2 inline __m256i Select(__m256i mask, __m256i yes, __m256i no)
{
    return _mm256_blendv_epi8(no, yes, mask);
}

// Runs `step` over n pixels eight at a time; the last one to seven go through masked
// loads and stores, so clipped rows of any width need no scalar tail.
template <class Step>
KV_AVX2 inline void EightAtATime(const uint32_t* source, uint32_t* destination, int n, Step step)
{
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(destination + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(destination + i), step(s, d));
    }
    if (i < n) {
        const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lanes);
        const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + i), mask);
        const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(destination + i), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(destination + i), mask, step(s, d));
    }
    _mm256_zeroupper();
}

}  // namespace

KV_AVX2 void AlphaRowAvx2(const uint32_t* source, uint32_t* destination, int n, bool colorKey)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i magenta = _mm256_set1_epi32(0x00FF00FF);
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i keyed = colorKey ? _mm256_set1_epi32(-1) : zero;
    EightAtATime(source, destination, n, [&](__m256i s, __m256i d) KV_AVX2 {
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        const __m256i keep = _mm256_or_si256(_mm256_cmpeq_epi32(alpha, zero),
                                             _mm256_and_si256(keyed, _mm256_cmpeq_epi32(_mm256_and_si256(s, rgb), magenta)));
        // Unpacking and packing both work within 128-bit lanes, so the pixels come back in place.
        const __m256i low = MixHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
        const __m256i high = MixHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
        const __m256i mixed = Select(rgb, _mm256_packus_epi16(low, high), d);
        return Select(keep, d, Select(_mm256_cmpeq_epi32(alpha, opaque), s, mixed));
    });
}

}  // namespace Brisk

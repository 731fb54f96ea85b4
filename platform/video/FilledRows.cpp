/*
 * Fills a rectangle of pixels with one colour, using the widest stores the active SIMD level
 * allows. FillRows rejects empty sizes, picks one routine for the whole call and hands it all the
 * rows; the routines differ only in how they split a row into steps.
 */
#include "platform/video/FilledRows.h"

#include "platform/system/SimdLevel.h"

#include <algorithm>
#include <immintrin.h>

namespace Platform {
namespace {

// Four stores a step, then single stores, then a masked store for the last pixels.
__attribute__((target("avx512f"))) void FillRowsAvx512(uint32_t* row, ptrdiff_t stride, int width, int height, uint32_t colour)
{
    const __m512i pixels = _mm512_set1_epi32(int(colour));
    // One bit for each pixel left after the whole steps of 16: a width of 44 gives whole = 32 and
    // 12 set bits, and a multiple of 16 gives 0, which skips the masked store.
    const __mmask16 last = __mmask16((1u << (width & 15)) - 1);
    const int whole = width & ~15;
    for (int y = 0; y < height; ++y, row += stride) {
        int i = 0;
        for (; i + 64 <= whole; i += 64) {
            _mm512_storeu_si512(row + i, pixels);
            _mm512_storeu_si512(row + i + 16, pixels);
            _mm512_storeu_si512(row + i + 32, pixels);
            _mm512_storeu_si512(row + i + 48, pixels);
        }
        for (; i < whole; i += 16)
            _mm512_storeu_si512(row + i, pixels);
        if (last != 0)
            _mm512_mask_storeu_epi32(row + whole, last, pixels);
    }
    _mm256_zeroupper();
}

__attribute__((target("avx2"))) void FillRowsAvx2(uint32_t* row, ptrdiff_t stride, int width, int height, uint32_t colour)
{
    const __m256i pixels = _mm256_set1_epi32(int(colour));
    for (int y = 0; y < height; ++y, row += stride) {
        int i = 0;
        for (; i + 32 <= width; i += 32) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), pixels);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i + 8), pixels);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i + 16), pixels);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i + 24), pixels);
        }
        for (; i + 8 <= width; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), pixels);
        // The pixels left over go one at a time: a width of 44 takes one step of 32, one of 8 and
        // four single stores.
        for (; i < width; ++i)
            row[i] = colour;
    }
    _mm256_zeroupper();
}

} // namespace

void FillRows(uint32_t* first, ptrdiff_t stride, int width, int height, uint32_t colour)
{
    // The AVX-512 routine depends on this test: a width of -1 would give whole = -16 and a mask of
    // 15 pixels, writing in front of the row.
    if (width <= 0 || height <= 0)
        return;
    const SimdLevel level = ActiveSimdLevel();
    // Tested from the widest level down, as the AVX2 test would also accept a higher level.
    if (level >= SimdLevel::kAvx512) {
        FillRowsAvx512(first, stride, width, height, colour);
        return;
    }
    if (level >= SimdLevel::kAvx2) {
        FillRowsAvx2(first, stride, width, height, colour);
        return;
    }
    for (int y = 0; y < height; ++y, first += stride)
        std::fill(first, first + width, colour);
}

} // namespace Platform

#include "platform/video/KeyedRow.h"

#include "platform/system/SimdLevel.h"

#include <immintrin.h>

namespace Platform {
namespace {

constexpr int kKeyedAvx512WidestRow = 256;

// Leading multiple of four; answers the pixels done.
int KeyedRowSse2(const uint32_t* source, uint32_t* destination, int n, uint32_t mask, uint32_t key)
{
    const __m128i masks = _mm_set1_epi32(int(mask)), keys = _mm_set1_epi32(int(key));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(destination + i));
        const __m128i hit = _mm_cmpeq_epi32(_mm_and_si128(s, masks), keys);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm_or_si128(_mm_and_si128(hit, d), _mm_andnot_si128(hit, s)));
    }
    return i;
}

// Whole rows. A row of eight or more ends with the eight pixels that end it, some
// of them done already: a keyed copy done twice gives the same pixels. Shorter rows
// go through masked loads and stores. The upper halves are cleared before
// returning, as SSE code after it would slow down.
__attribute__((target("avx2"))) void KeyedRowsAvx2(const KeyedCopy& copy)
{
    const uint32_t* source = copy.source;
    uint32_t* destination = copy.destination;
    const ptrdiff_t sourceStride = copy.sourceStride, destinationStride = copy.destinationStride;
    const int n = copy.width, height = copy.height;
    const uint32_t mask = copy.mask, key = copy.key;
    const __m256i masks = _mm256_set1_epi32(int(mask)), keys = _mm256_set1_epi32(int(key));
    const auto eight = [&](const uint32_t* from, uint32_t* to) __attribute__((target("avx2"))) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        const __m256i hit = _mm256_cmpeq_epi32(_mm256_and_si256(s, masks), keys);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_blendv_epi8(s, d, hit));
    };
    if (n < 8) {
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
            const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(source), lanes);
            const __m256i hit = _mm256_cmpeq_epi32(_mm256_and_si256(s, masks), keys);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(destination), _mm256_andnot_si256(hit, lanes), s);
        }
    } else {
        for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
            int i = 0;
            for (; i + 8 <= n; i += 8)
                eight(source + i, destination + i);
            if (i < n)
                eight(source + n - 8, destination + n - 8);
        }
    }
    _mm256_zeroupper();
}

// Whole rows, sixteen pixels a step: the pixels to copy are a mask register and
// the store writes only them, so the destination is never read. The row's last
// step, and a row under sixteen, loads and stores under a mask of its pixels alone;
// masked-off lanes neither fault nor write. A sprite's rows are mostly a few steps
// long (a 44-pixel row is two whole steps and one masked), so they pay no blend
// and no overlapping step. Used for rows up to kKeyedAvx512WidestRow.
__attribute__((target("avx512f,avx512bw"))) void KeyedRowsAvx512(const KeyedCopy& copy)
{
    const uint32_t* source = copy.source;
    uint32_t* destination = copy.destination;
    const ptrdiff_t sourceStride = copy.sourceStride, destinationStride = copy.destinationStride;
    const int n = copy.width, height = copy.height;
    const __m512i masks = _mm512_set1_epi32(int(copy.mask)), keys = _mm512_set1_epi32(int(copy.key));
    const int whole = n & ~15;
    const __mmask16 last = __mmask16((1u << (n & 15)) - 1);
    for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
        for (int i = 0; i < whole; i += 16) {
            const __m512i s = _mm512_loadu_si512(source + i);
            _mm512_mask_storeu_epi32(destination + i, _mm512_cmpneq_epi32_mask(_mm512_and_si512(s, masks), keys), s);
        }
        if (last != 0) {
            const __m512i s = _mm512_maskz_loadu_epi32(last, source + whole);
            _mm512_mask_storeu_epi32(destination + whole, _mm512_mask_cmpneq_epi32_mask(last, _mm512_and_si512(s, masks), keys), s);
        }
    }
    _mm256_zeroupper();
}

}  // namespace

void KeyedRows(const KeyedCopy& copy)
{
    const uint32_t* source = copy.source;
    uint32_t* destination = copy.destination;
    const ptrdiff_t sourceStride = copy.sourceStride, destinationStride = copy.destinationStride;
    const int width = copy.width, height = copy.height;
    const uint32_t mask = copy.mask, key = copy.key;
    if (width <= 0 || height <= 0)
        return;
    const SimdLevel level = ActiveSimdLevel();
    // Wide rows (a whole screen) are bound by memory, where the AVX2 rows' plain
    // stores measured faster than the masked ones.
    if (level >= SimdLevel::kAvx512 && width <= kKeyedAvx512WidestRow) {
        KeyedRowsAvx512(copy);
        return;
    }
    if (level >= SimdLevel::kAvx2) {
        KeyedRowsAvx2(copy);
        return;
    }
    for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
        const int done = level == SimdLevel::kSse2 ? KeyedRowSse2(source, destination, width, mask, key) : 0;
        KeyedRowPlain(source + done, destination + done, width - done, mask, key);
    }
}

void KeyedRowPlain(const uint32_t* source, uint32_t* destination, int n, uint32_t mask, uint32_t key)
{
    for (int i = 0; i < n; ++i)
        if ((source[i] & mask) != key)
            destination[i] = source[i];
}

}  // namespace Platform

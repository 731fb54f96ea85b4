/*
 * Blends rows of 32-bit pixels through each pixel's own alpha. AlphaRows reads the SIMD level once
 * and hands the whole blit to the AVX-512 or AVX2 body. At other levels it walks the rows itself,
 * with SSE2 taking the leading pixels and AlphaPixel the rest in integers. AlphaRowPlain works out
 * the same mix in floats through the unit table, and AlphaRows does not call it.
 */
#include "engine/gfx/blitters/BlitRows.h"

#include "engine/gfx/blitters/BlitRowsSimd.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "platform/system/SimdLevel.h"

#include <algorithm>

namespace Brisk {
namespace {

uint32_t AlphaPixel(uint32_t p, uint32_t d, bool colorKey)
{
    const uint32_t alpha = p >> 24;
    if ((colorKey && IsMagenta(p)) || alpha == 0)
        return d;
    if (alpha == 255)
        return p;
    // Starting from the destination's alpha byte leaves only the three colour bytes to mix. A
    // channel of 200 over 100 at alpha 128 sums to 38300, and 38300 * 16513 >> 22 gives 150.
    uint32_t result = d & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
        result |= MixChannel((p >> shift) & 255, (d >> shift) & 255, alpha) << shift;
    return result;
}

}  // namespace

void AlphaRows(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width, int height,
               bool colorKey)
{
    if (width <= 0 || height <= 0)
        return;
    const Platform::SimdLevel level = Platform::ActiveSimdLevel();
    if (level == Platform::SimdLevel::kAvx512) {
        AlphaRowsAvx512(source, sourceStride, destination, destinationStride, width, height, colorKey);
        return;
    }
    if (level == Platform::SimdLevel::kAvx2) {
        AlphaRowsAvx2(source, sourceStride, destination, destinationStride, width, height, colorKey);
        return;
    }
    for (int row = 0; row < height; ++row, source += sourceStride, destination += destinationStride) {
        // At width 10 the SSE2 form does 8 pixels and the loop below does pixels 8 and 9. Without
        // SSE2 the loop starts at 0 and does them all.
        const int done = level == Platform::SimdLevel::kSse2 ? AlphaRowSse2(source, destination, width, colorKey) : 0;
        for (int i = done; i < width; ++i)
            destination[i] = AlphaPixel(source[i], destination[i], colorKey);
    }
}

void AlphaRowPlain(const uint32_t* s, uint32_t* d, int n, bool colorKey)
{
    const float* unit = UnitTable();
    for (int i = 0; i < n; ++i) {
        const uint32_t p = s[i];
        if (colorKey && IsMagenta(p))
            continue;
        const uint32_t alpha = p >> 24;
        if (alpha == 255) {
            d[i] = p;
            continue;
        }
        if (alpha == 0)
            continue;
        const float w = unit[alpha], rest = 1.0f - w;
        uint32_t result = d[i] & 0xFF000000u;
        // Full white over white comes to 256.0, which would carry into the next channel's bits, so
        // the cap at 255.9 makes it truncate to 255.
        for (int shift = 0; shift <= 16; shift += 8) {
            float v = (unit[(p >> shift) & 255] * w + unit[(d[i] >> shift) & 255] * rest) * 256.0f;
            result |= uint32_t(std::min(v, 255.9f)) << shift;
        }
        d[i] = result;
    }
}

}  // namespace Brisk

#pragma once

#include <cstddef>
#include <cstdint>

namespace Brisk {

// The SIMD bodies of AlphaRows. The SSE2 form does a row's leading multiple of four
// and answers how many it did; the AVX2 and AVX-512 forms do every row whole and may
// only run on a processor that has them.
int AlphaRowSse2(const uint32_t* source, uint32_t* destination, int n, bool colorKey);
void AlphaRowsAvx2(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width,
                   int height, bool colorKey);
void AlphaRowsAvx512(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width,
                     int height, bool colorKey);

}  // namespace Brisk

#pragma once

#include <cstdint>

namespace Brisk {

// The SIMD bodies of AlphaRow. The SSE2 form does the leading multiple of four and
// answers how many it did; the AVX2 form does the whole row and may only run on a
// processor that has AVX2.
int AlphaRowSse2(const uint32_t* source, uint32_t* destination, int n, bool colorKey);
void AlphaRowAvx2(const uint32_t* source, uint32_t* destination, int n, bool colorKey);

}  // namespace Brisk

#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// The rows of every keyed copy: copies `height` rows of `width` pixels, rows
// `sourceStride` and `destinationStride` pixels apart, except the pixels whose bits
// under `mask` equal `key` (the destination keeps those). The SIMD level is picked
// once per call, so a small sprite pays for it once rather than per row; the result
// is exactly the plain form's. Source and destination must not overlap.
void KeyedRows(const uint32_t* source, ptrdiff_t sourceStride, uint32_t* destination, ptrdiff_t destinationStride, int width, int height,
               uint32_t mask, uint32_t key);
void KeyedRowPlain(const uint32_t* source, uint32_t* destination, int n, uint32_t mask, uint32_t key);

}  // namespace Platform

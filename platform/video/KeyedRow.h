#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// One keyed copy: `height` rows of `width` pixels, rows `sourceStride` and
// `destinationStride` pixels apart; the pixels whose bits under `mask` equal `key`
// are not copied.
struct KeyedCopy {
    const uint32_t* source = nullptr;
    ptrdiff_t sourceStride = 0;
    uint32_t* destination = nullptr;
    ptrdiff_t destinationStride = 0;
    int width = 0;
    int height = 0;
    uint32_t mask = 0;
    uint32_t key = 0;
};

// The rows of every keyed copy: copies the rows except the keyed pixels (the
// destination keeps those). The SIMD level is picked once per call, so a small
// sprite pays for it once rather than per row; the result is exactly the plain
// form's. Source and destination must not overlap.
void KeyedRows(const KeyedCopy& copy);
void KeyedRowPlain(const uint32_t* source, uint32_t* destination, int n, uint32_t mask, uint32_t key);

}  // namespace Platform

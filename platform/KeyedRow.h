#pragma once

#include <cstdint>

namespace Platform {

// The row of every keyed copy: copies n pixels except those whose bits under `mask`
// equal `key` (the destination keeps those), at the active SIMD level, with
// exactly the plain form's result. Source and destination must not overlap.
void KeyedRow(const uint32_t* source, uint32_t* destination, int n, uint32_t mask, uint32_t key);
void KeyedRowPlain(const uint32_t* source, uint32_t* destination, int n, uint32_t mask, uint32_t key);

}  // namespace Platform

#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// Fills `height` rows of `width` pixels, rows `stride` pixels apart, with one
// colour: a surface's clear. A whole view cleared every frame is bound by the
// stores, and the baseline's 16-byte stores leave much of the memory's speed
// unused, so the rows take AVX2's or AVX-512's wider stores when the processor has
// them (the level picked once per call). Every level writes exactly the plain
// form's pixels and nothing outside the rows.
void FillRows(uint32_t* first, ptrdiff_t stride, int width, int height, uint32_t colour);

} // namespace Platform

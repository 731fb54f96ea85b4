#pragma once

namespace Platform {

// Which SIMD forms the pixel rows use. SSE2 is the baseline of the x86-64 target;
// AVX2, and AVX-512 with its byte and word forms (F and BW), are taken at run time
// when the processor has them. A row kind without an AVX-512 form uses its AVX2 form
// at that level. Tests force each level in turn to hold the fast forms to the plain
// one; a level the processor lacks falls back to the best one it has.
enum class SimdLevel { kPlain, kSse2, kAvx2, kAvx512 };

// The forced level if any (capped at what the processor has), else the best it has.
SimdLevel ActiveSimdLevel();
void ForceSimdLevel(SimdLevel level);
void ClearForcedSimdLevel();
bool ProcessorHas(SimdLevel level);

}  // namespace Platform

#pragma once

namespace Platform {

// Which SIMD forms the pixel rows use. SSE2 is the baseline of the x86-64 target;
// AVX2 is taken at run time when the processor has it. Tests force each level in
// turn to hold the fast forms to the plain one; a level the processor lacks falls
// back to the best one it has.
enum class SimdLevel { kPlain, kSse2, kAvx2 };

// The forced level if any (capped at what the processor has), else the best it has.
SimdLevel ActiveSimdLevel();
void ForceSimdLevel(SimdLevel level);
void ClearForcedSimdLevel();
bool ProcessorHas(SimdLevel level);

}  // namespace Platform

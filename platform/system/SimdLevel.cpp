/*
 * Picks the SIMD level from what the processor supports, unless a forced level is stored. The
 * comparisons rely on SimdLevel's values rising from plain to AVX-512.
 */
#include "platform/system/SimdLevel.h"

#include <algorithm>
#include <atomic>

namespace Platform {
namespace {

SimdLevel BestLevel()
{
    static const SimdLevel best = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? SimdLevel::kAvx512
                                  : __builtin_cpu_supports("avx2")                                           ? SimdLevel::kAvx2
                                                                                                             : SimdLevel::kSse2;
    return best;
}

// -1 means nothing is forced; kPlain is 0, so zero could not serve.
std::atomic<int> g_forced{-1};

}  // namespace

bool ProcessorHas(SimdLevel level)
{
    return int(level) <= int(BestLevel());
}

SimdLevel ActiveSimdLevel()
{
    const int forced = g_forced.load(std::memory_order_relaxed);
    // Forcing kAvx512 (3) where the best is kAvx2 (2) gives min(3, 2), so kAvx2.
    return forced < 0 ? BestLevel() : SimdLevel(std::min(forced, int(BestLevel())));
}

void ForceSimdLevel(SimdLevel level)
{
    g_forced.store(int(level), std::memory_order_relaxed);
}

void ClearForcedSimdLevel()
{
    g_forced.store(-1, std::memory_order_relaxed);
}

}  // namespace Platform

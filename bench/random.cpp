// Draws per second of the library's random generators, side by side with the standard
// library's MT19937 in the same run.
#include "engine/core/CRand.h"
#include "engine/core/Random.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Many draws per iteration keep the benchmark loop's own overhead small beside the generator's
// cost.
constexpr int kDrawsPerIteration = 1024;

void BM_BriskRngNext(benchmark::State& state)
{
    Brisk::Rand::RNG rng;
    // Seeded once outside the loop, so set-up isn't timed and the sequence runs on across
    // iterations.
    rng.Seed(5489);
    for (auto _ : state) {
        for (int i = 0; i < kDrawsPerIteration; ++i)
            benchmark::DoNotOptimize(rng.Next());
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_BriskRngNext);

void BM_BriskRngRange(benchmark::State& state)
{
    // Same seed and draw count as BM_BriskRngNext, so the two rates compare directly.
    Brisk::Rand::RNG rng;
    rng.Seed(5489);
    for (auto _ : state) {
        for (int i = 0; i < kDrawsPerIteration; ++i)
            benchmark::DoNotOptimize(rng.Range(-100, 100));
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_BriskRngRange);

void BM_StdMt19937(benchmark::State& state)
{
    // 1,024 draws go through MT19937's 624-word state more than once, so the cost of renewing it
    // is part of the average.
    std::mt19937 rng(5489);
    for (auto _ : state) {
        for (int i = 0; i < kDrawsPerIteration; ++i)
            benchmark::DoNotOptimize(rng());
    }
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_StdMt19937);

void BM_CRandNext(benchmark::State& state)
{
    Brisk::CRand rng(1);
    for (auto _ : state) {
        for (int i = 0; i < kDrawsPerIteration; ++i)
            benchmark::DoNotOptimize(rng.Next());
    }
    // Reported in draws: 1,000 iterations count as 1,024,000 items.
    state.SetItemsProcessed(state.iterations() * kDrawsPerIteration);
}
BENCHMARK(BM_CRandNext);

}  // namespace

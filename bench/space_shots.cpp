// One fixed step of a crowded system's shots: 300 shots of every hit class stepped
// against 500 space objects (planets and stations as fixed bodies, ships and turrets
// as targets), once by the plain scan of the session's lists, each shot looking at
// every object, and once through the grid index of the lists built for the step (the
// build counted in). Both end the step exactly alike (tests/space/weapons/
// ShotTargetIndexTest compares them).
#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "tests/space/ShotFixtures.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kObjects = 500;
constexpr int kShots = 300;
constexpr float kStep = 1.0f / 60.0f;

void RunStep(benchmark::State& state, bool indexed)
{
    KvTest::ShotWorld world;
    world.starRadius = 0.0f;
    Brisk::ScopedService<const ObjectRoles> installed(world.roles);
    KvTest::CrowdedSystem system(world, 11, kObjects, kShots);
    size_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Brisk::SharedCRand().Seed(11);
        system.Reset();
        state.ResumeTiming();
        if (indexed)
            world.UseIndex();
        system.Step(kStep);
        removed = world.removed.size();
    }
    state.counters["shots_ended"] = static_cast<double>(removed);
    state.SetItemsProcessed(state.iterations() * kShots);
}

// The reference: every shot scans the session's lists object by object.
void BM_ShotStepPlain(benchmark::State& state)
{
    RunStep(state, false);
}
BENCHMARK(BM_ShotStepPlain)->Unit(benchmark::kMicrosecond);

// The index of the lists, built for the step, then every shot through it.
void BM_ShotStepIndexed(benchmark::State& state)
{
    RunStep(state, true);
}
BENCHMARK(BM_ShotStepIndexed)->Unit(benchmark::kMicrosecond);

}  // namespace

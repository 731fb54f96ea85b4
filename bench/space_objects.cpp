// One fixed step's hit tests of a crowded system: every shot tested against every
// object, by circle and by segment, through the space objects' virtual hit tests,
// beside the same circle test over plain arrays; and one tick of every object.
#include "engine/core/CRand.h"
#include "space/GObj.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 400;
constexpr int kShots = 300;
constexpr float kArea = 10000.0f;

struct Scene {
    std::vector<std::unique_ptr<GObj>> objects;
    std::vector<Brisk::Vector2> shots;
    std::vector<Brisk::Vector2> shotEnds;

    Scene()
    {
        Brisk::CRand rand(7);
        auto coordinate = [&rand] { return static_cast<float>(rand.Next()) / 32767.0f * kArea - kArea * 0.5f; };
        for (int i = 0; i < kObjects; ++i) {
            auto object = std::make_unique<GObj>();
            object->SetPosition(coordinate(), coordinate());
            object->SetVelocity(static_cast<float>(rand.Next() % 400) - 200.0f, static_cast<float>(rand.Next() % 400) - 200.0f);
            objects.push_back(std::move(object));
        }
        for (int i = 0; i < kShots; ++i) {
            const Brisk::Vector2 start(coordinate(), coordinate());
            shots.push_back(start);
            // A shot covers about 10 ms of flight at 1500 units a second.
            shotEnds.push_back(start + Brisk::Vector2(15.0f, -4.0f));
        }
    }
};

void BM_CircleOverlapsStep(benchmark::State& state)
{
    Scene scene;
    const float radius = 6.0f;
    for (auto _ : state) {
        int hits = 0;
        for (const Brisk::Vector2& shot : scene.shots)
            for (const auto& object : scene.objects) {
                float depth = 0.0f;
                hits += object->CircleOverlaps(shot.x, shot.y, radius, &depth) ? 1 : 0;
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kShots * kObjects);
}
BENCHMARK(BM_CircleOverlapsStep);

// The same test over plain position arrays with the radius of a frameless object.
void BM_PlainCircleArraysStep(benchmark::State& state)
{
    Scene scene;
    std::vector<float> xs, ys;
    for (const auto& object : scene.objects) {
        xs.push_back(object->GetX());
        ys.push_back(object->GetY());
    }
    const float radius = 6.0f;
    for (auto _ : state) {
        int hits = 0;
        for (const Brisk::Vector2& shot : scene.shots)
            for (size_t i = 0; i < xs.size(); ++i) {
                const float dx = shot.x - xs[i];
                const float dy = shot.y - ys[i];
                hits += std::sqrt(dx * dx + dy * dy) - (32.0f + radius) < 0.0f ? 1 : 0;
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kShots * kObjects);
}
BENCHMARK(BM_PlainCircleArraysStep);

void BM_SegmentHitsStep(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        int hits = 0;
        for (size_t s = 0; s < scene.shots.size(); ++s)
            for (const auto& object : scene.objects) {
                Brisk::Vector2 entry;
                hits += SegmentHits(*object, scene.shots[s], scene.shotEnds[s], &entry, nullptr) ? 1 : 0;
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kShots * kObjects);
}
BENCHMARK(BM_SegmentHitsStep);

void BM_TickEveryObject(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        for (const auto& object : scene.objects)
            object->Tick(0.01);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TickEveryObject);

}  // namespace

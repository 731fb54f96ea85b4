// A frame of the front end's background at 1024 x 768: the splash picture copied to
// the back buffer with the star field plotted over it (the login window, drawn over
// them in the game, is left out), beside a plain copy of a 1024 x 768 back buffer, and
// one scroll step of the star field as the in-space view takes it every step.
#include "client/StarFieldBackground.h"
#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "engine/gfx/Bitmap.h"
#include "platform/Surface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Background {
    Background() : back(kWidth, kHeight)
    {
        Brisk::Reseed(7);
        Brisk::SharedCRand().Seed(7);
        splash.CreateSurface(kWidth, kHeight, Brisk::SurfaceOptions{.systemMemory = true});
        splash.Fill(0xFF141E46u);
        field.Init(Brisk::Rect{0, 0, kWidth, kHeight});
        field.Generate(3);
        field.Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    }

    Platform::Surface back;
    Brisk::Bitmap splash;
    StarFieldBackground field;
};

void BM_SplashWithStarField(benchmark::State& state)
{
    Background background;
    const Brisk::Rect clip{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        background.splash.Blit(0, 0, &background.back, nullptr, false);
        Platform::Surface::Lock lock;
        background.back.LockPixels(lock);
        background.field.DrawStars(lock.pixels, lock.pitch, kWidth, kHeight, clip);
        background.back.UnlockPixels();
        benchmark::DoNotOptimize(background.back.Pixel(kWidth / 2, kHeight / 2));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplashWithStarField)->Unit(benchmark::kMicrosecond);

void BM_PlainBackBufferCopy(benchmark::State& state)
{
    Platform::Surface source(kWidth, kHeight), back(kWidth, kHeight);
    source.FillAll(0xFF141E46u);
    for (auto _ : state) {
        back.Blit(0, 0, source, 0, 0, kWidth, kHeight, false);
        benchmark::DoNotOptimize(back.Pixel(kWidth / 2, kHeight / 2));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainBackBufferCopy)->Unit(benchmark::kMicrosecond);

void BM_StarFieldScroll(benchmark::State& state)
{
    Background background;
    for (auto _ : state) {
        background.field.Scroll(1.5f, -0.5f, 100.0f, 200.0f);
        benchmark::DoNotOptimize(background.field.Stars().data());
    }
    state.SetItemsProcessed(state.iterations() * StarFieldBackground::kStars);
}
BENCHMARK(BM_StarFieldScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

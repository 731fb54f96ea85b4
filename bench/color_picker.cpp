// The colour picker while the player drags a marker: each move draws the other plane
// again. `BM_SquareRender` draws the 360 x 360 saturation/value square for a new hue
// and `BM_StripRender` the 32 x 360 hue strip, both with their stretched copies
// rebuilt; `BM_FillSameArea` fills a picture of the square's size with one colour,
// the floor of any plane drawing. `BM_PickerDragStep` is one whole move: the colour
// picked, the three number fields, both planes, the swatch and the colour's name.
// Megapixels per second count the plane's pixels; the drag step counts moves.
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ColorOctree.h"
#include "engine/gfx/HsvTables.h"
#include "screens/player/ColorPickerWnd.h"
#include "screens/player/CoordinatePlaneWnd.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSide = 360;

void CountPixels(benchmark::State& state, int64_t perIteration)
{
    state.counters["MP/s"] = benchmark::Counter(double(state.iterations() * perIteration) / 1e6, benchmark::Counter::kIsRate);
}

void BM_SquareRender(benchmark::State& state)
{
    Brisk::BuildHSVTables();
    CoordinatePlaneWnd square(CoordinatePlaneWnd::kSquare, 0, 0, kSide, kSide);
    square.SetSaturation(50, false);
    square.SetValue(50, false);
    int32_t hue = 0;
    for (auto _ : state) {
        square.SetHue(hue = (hue + 7) % 361, false);
        square.Render();
        benchmark::DoNotOptimize(square.GetPlaneBitmap().GetSurface());
    }
    CountPixels(state, int64_t(kSide) * kSide);
}
BENCHMARK(BM_SquareRender);

void BM_StripRender(benchmark::State& state)
{
    Brisk::BuildHSVTables();
    CoordinatePlaneWnd strip(CoordinatePlaneWnd::kStrip, 0, 0, 32, kSide);
    strip.SetHue(0, false);
    int32_t value = 0;
    for (auto _ : state) {
        strip.SetSaturation(60, false);
        strip.SetValue(value = (value + 3) % 101, false);
        strip.Render();
        benchmark::DoNotOptimize(strip.GetPlaneBitmap().GetSurface());
    }
    CountPixels(state, int64_t(32) * kSide);
}
BENCHMARK(BM_StripRender);

void BM_FillSameArea(benchmark::State& state)
{
    Brisk::Bitmap bitmap;
    bitmap.CreateSurface(kSide, kSide, Brisk::SurfaceOptions{.systemMemory = true});
    uint32_t colour = 0xFF000000u;
    for (auto _ : state) {
        bitmap.Fill(colour += 0x010203);
        benchmark::DoNotOptimize(bitmap.GetSurface());
    }
    CountPixels(state, int64_t(kSide) * kSide);
}
BENCHMARK(BM_FillSameArea);

void BM_PickerDragStep(benchmark::State& state)
{
    Brisk::ColorLibraryInit();
    {
        ColorPickerWnd picker(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor, ColorPickerLayout::Standard(0, 0));
        picker.Refresh();
        int32_t step = 0;
        for (auto _ : state) {
            step = (step + 1) % 300;
            picker.GetSquare()->PickAt(13 + step, 32 + step);
        }
    }
    Brisk::ColorLibraryShutdown();
}
BENCHMARK(BM_PickerDragStep);

}  // namespace

// A frame of the front end's background at 1024 x 768: the splash picture copied to
// the back buffer with the star field plotted over it, beside a plain copy of a
// 1024 x 768 back buffer, and one scroll step of the star field as the in-space view
// takes it every step (the near stars moved by a fixed shift; at rest and in flight,
// for the game's 32,000 stars and twice as many). The whole log-in screen adds the log-in window (with the tests'
// flat skins) drawn over them and the back buffer presented, in a window of SDL's
// dummy video driver.
#include "client/StarFieldBackground.h"
#include "client/frontend/LoginWnd.h"
#include "engine/core/CRand.h"
#include "engine/core/Random.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"
#include "tests/client/LoginSkins.h"
#include "tests/ui/TestWndManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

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

    // The splash picture with the stars over it, into `target`.
    void Draw(Platform::Surface& target)
    {
        const Brisk::Rect clip{0, 0, kWidth, kHeight};
        splash.Blit(0, 0, &target, nullptr, false);
        Platform::Surface::Lock lock;
        target.LockPixels(lock);
        field.DrawStars(lock.pixels, lock.pitch, kWidth, kHeight, clip);
        target.UnlockPixels();
    }

    Platform::Surface back;
    Brisk::Bitmap splash;
    StarFieldBackground field;
};

void BM_SplashWithStarField(benchmark::State& state)
{
    Background background;
    for (auto _ : state) {
        background.Draw(background.back);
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
        back.Blit(0, 0, source, Platform::PixelRect{0, 0, kWidth, kHeight}, false);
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

// A field of `stars` stars over the front end's view, scrolled once at rest.
std::unique_ptr<StarFieldBackground> FieldOf(int stars)
{
    Brisk::Reseed(7);
    Brisk::SharedCRand().Seed(7);
    auto field = std::make_unique<StarFieldBackground>(stars);
    field->Init(Brisk::Rect{0, 0, kWidth, kHeight});
    field->Generate(3);
    field->Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    return field;
}

// A step with the ship at rest, for the game's 32,000 stars and twice as many: nothing
// moved, so the step costs the same for both.
void BM_StarFieldScrollAtRest(benchmark::State& state)
{
    std::unique_ptr<StarFieldBackground> field = FieldOf(int(state.range(0)));
    for (auto _ : state) {
        field->Scroll(0.0f, 0.0f, 0.0f, 0.0f);
        benchmark::DoNotOptimize(field->PictureVersion());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StarFieldScrollAtRest)->Arg(32000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// A step in flight: the ship circles the system's middle 4,500 units out at 6 units a
// step, so the flying area's edge runs through the field; the near stars stream.
void BM_StarFieldScrollInFlight(benchmark::State& state)
{
    std::unique_ptr<StarFieldBackground> field = FieldOf(int(state.range(0)));
    double angle = 0.0;
    constexpr double kRadius = 4500.0, kTurn = 6.0 / kRadius;
    for (auto _ : state) {
        const float x = float(kRadius * std::cos(angle)), y = float(kRadius * std::sin(angle));
        angle += kTurn;
        const float nextX = float(kRadius * std::cos(angle)), nextY = float(kRadius * std::sin(angle));
        field->Scroll(x - nextX, y - nextY, nextX, nextY);
        benchmark::DoNotOptimize(field->PictureVersion());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StarFieldScrollInFlight)->Arg(32000)->Arg(64000)->Unit(benchmark::kMicrosecond);

void BM_LoginScreenFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::WindowOptions options;
    options.title = "bench";
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    std::unique_ptr<Platform::Window> window = Platform::Window::Create(options, error);
    Brisk::DisplayDevice device;
    if (!window || device.Init(*window, kWidth, kHeight, false) != 0) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    {
        UiTest::SkinRegistry skins(ClientTest::LoginSkins());
        UiTest::TestWndManager manager(kWidth, kHeight);
        auto* login = new LoginWnd((kWidth - LoginWnd::kWidth) / 2, (kHeight - LoginWnd::kHeight) / 2, LoginWnd::kWidth, LoginWnd::kHeight);
        manager.List().Add(login, false);
        login->OnAttached();
        Background background;
        for (auto _ : state) {
            background.Draw(*device.BackSurface());
            // The stars move under the window each frame: every window is drawn again.
            manager.List().InvalidateAll();
            manager.List().Draw();
            benchmark::DoNotOptimize(device.Present());
        }
        state.SetItemsProcessed(state.iterations());
    }
    device.ReleaseSurfaces();
}
BENCHMARK(BM_LoginScreenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

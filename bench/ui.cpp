// The pointer over a screen of 500 windows: the time to deliver one pointer move
// through the window manager's input, which asks the windows from the top down until
// one takes the move and tells every window below that the pointer left it. The
// windows are 40 x 20 buttons on a grid of 25 x 20 over a 1024 x 768 screen, in one
// draw list; the pointer sweeps the screen so that most moves land on a button and
// enter one and leave another. Beside it the same sweep over plain windows, which
// only test the point, to show what the buttons' hover look and cursor add.
//
// A frame of the screen that holds every control (tests/ui/ControlsScreen.h) in a
// 640 x 400 window under SDL's dummy video driver, as the game's frames run it: the
// messages of the frame delivered, every window ticked, what changed redrawn and the
// back buffer presented. Idle, nothing changes between frames; with the pointer
// moving, one move a frame sweeps the screen and enters and leaves the controls.
#include "engine/draw/DrawList.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/video/Window.h"
#include "tests/ui/ControlsScreen.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/WndHelpers.h"
#include "ui/widgets/ButtonWnd.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kColumns = 25;
constexpr int kRows = 20;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 38;

// The button skin every button shares: four 40 x 20 frames.
class Skins {
public:
    Skins() : installed_(registry_)
    {
        registry_.Resize(1);
        Brisk::Sprite& sprite = *registry_.At(0);
        sprite.SetName("BlueButtonSmall");
        registry_.IndexName("BlueButtonSmall", 0);
        for (int f = 0; f < 4; ++f) {
            auto* frame = new Brisk::Bitmap();
            frame->CreateSurface(40, 20, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
            frame->Fill(0xFF204060u + uint32_t(f));
            sprite.AddFrame(frame, false);
        }
    }

private:
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_;
};

template <typename MakeWindow>
void SweepPointer(benchmark::State& state, MakeWindow make)
{
    UiTest::TestWndManager manager(1024, 768);
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            Wnd* wnd = make(column * kCellWidth + 4, row * kCellHeight + 4);
            wnd->SetZ(1000 + row * kColumns + column, false);
            manager.List().Add(wnd, false);
        }
    Platform::Message move;
    move.kind = Platform::MessageKind::MouseMove;
    uint32_t now = 1000000;
    int step = 0;
    for (auto _ : state) {
        // A diagonal sweep in 7-pixel steps, wrapping at the screen's edges.
        move.x = (step * 7) % 1024;
        move.y = (step * 3) % 768;
        ++step;
        benchmark::DoNotOptimize(manager.Deliver(move, now += 16));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PointerOver500Buttons(benchmark::State& state)
{
    Skins skins;
    SweepPointer(state, [](int x, int y) { return new ButtonWnd(x, y, 40, 20, "BlueButtonSmall", ButtonLook::kSkinSprite, false); });
}
BENCHMARK(BM_PointerOver500Buttons);

void BM_PointerOver500PlainWindows(benchmark::State& state)
{
    SweepPointer(state, [](int x, int y) { return new Wnd(x, y, 40, 20, -1.0); });
}
BENCHMARK(BM_PointerOver500PlainWindows);

using Every = UiTest::ControlsScreen;

// The screen of every control in a window of the dummy video driver, drawn once.
class EveryControlWindow {
public:
    EveryControlWindow()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Platform::WindowOptions options;
        options.title = "bench";
        options.width = Every::kWidth;
        options.height = Every::kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        if (!window_ || device_.Init(*window_, Every::kWidth, Every::kHeight, false) != 0)
            return;
        manager_ = std::make_unique<UiTest::TestWndManager>(Every::kWidth, Every::kHeight);
        screen_ = UiTest::BuildControlsScreen(*manager_);
        hints_ = std::make_unique<UiTest::RecordingTooltipHost>(manager_->Input());
        manager_->List().InvalidateAll();
        Frame();
    }
    ~EveryControlWindow()
    {
        hints_.reset();
        manager_.reset();
        device_.ReleaseSurfaces();
    }

    bool Ready() const { return manager_ != nullptr; }
    UiTest::TestWndManager& Manager() { return *manager_; }

    // One frame after the messages were delivered; answers the present's result.
    int32_t Frame()
    {
        Platform::Message message;
        while (window_->TakeMessage(message))
            manager_->Deliver(message, UiTickMs());
        manager_->List().Update(0.016);
        manager_->List().Draw();
        return device_.Present();
    }

private:
    UiTest::SkinRegistry skins_{UiTest::ControlSkins()};
    UiTest::RecordingUiSounds sounds_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    std::unique_ptr<UiTest::TestWndManager> manager_;
    std::unique_ptr<UiTest::RecordingTooltipHost> hints_;
    UiTest::ControlsScreen screen_;
};

void BM_EveryControlIdleFrame(benchmark::State& state)
{
    EveryControlWindow screen;
    if (!screen.Ready()) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.Frame());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EveryControlIdleFrame);

void BM_EveryControlPointerMovingFrame(benchmark::State& state)
{
    EveryControlWindow screen;
    if (!screen.Ready()) {
        state.SkipWithError("no window under the dummy video driver");
        return;
    }
    Platform::Message move;
    move.kind = Platform::MessageKind::MouseMove;
    int step = 0;
    for (auto _ : state) {
        move.x = (step * 7) % Every::kWidth;
        move.y = (step * 3) % Every::kHeight;
        ++step;
        screen.Manager().Deliver(move, UiTickMs());
        benchmark::DoNotOptimize(screen.Frame());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EveryControlPointerMovingFrame);

}  // namespace

// The pointer over a screen of 500 windows: the time to deliver one pointer move
// through the window manager's input, which asks the windows from the top down until
// one takes the move and tells every window below that the pointer left it. The
// windows are 40 x 20 buttons on a grid of 25 x 20 over a 1024 x 768 screen, in one
// draw list; the pointer sweeps the screen so that most moves land on a button and
// enter one and leave another. Beside it the same sweep over plain windows, which
// only test the point, to show what the buttons' hover look and cursor add.
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "tests/ui/TestWndManager.h"
#include "ui/ButtonWnd.h"

#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace

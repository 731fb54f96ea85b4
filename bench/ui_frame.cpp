// A full redraw of a full-size screen frame with its border map: the shared 840 x 576
// background painted again (the plasma picture, then every tile of a border map whose
// 17 x 12 cells are all filled) and taken into the frame's picture, and then the whole
// window redrawn, as after a screen
// was built or the display was restored: the frame, its title and its three buttons
// drawn into the back buffer of a 960 x 640 window under SDL's dummy video driver and
// presented. Pixels per second count the background's area.
#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/video/Window.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/InterfaceScreen.h"
#include "ui/widgets/TiledBackdrop.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 960, kHeight = 640;

// A border map with every cell filled, in a temporary installation for the run.
class FullBorderMap {
public:
    FullBorderMap() : folder_(std::filesystem::temp_directory_path() / "bench_ui_frame")
    {
        std::filesystem::create_directories(folder_ / "data" / "Interface" / "defs");
        std::string text;
        for (int row = 0; row < TiledBackdrop::kRows; ++row) {
            for (int column = 0; column < TiledBackdrop::kColumns; ++column)
                text += char('B' + (row + column) % 11);
            text += "\r\n";
        }
        std::ofstream(folder_ / "data" / "Interface" / "defs" / "full.def", std::ios::binary) << text;
    }
    ~FullBorderMap() { std::filesystem::remove_all(folder_); }
    std::string GamePath() const { return (folder_ / "data" / "Interface" / "defs" / "full.def").string(); }

private:
    std::filesystem::path folder_;
};

// The screen in a window of the dummy video driver, drawn once.
class ScreenFrameWindow {
public:
    ScreenFrameWindow()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Platform::WindowOptions options;
        options.title = "bench";
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        if (!window_ || device_.Init(*window_, kWidth, kHeight, false) != 0)
            return;
        manager_ = std::make_unique<UiTest::TestWndManager>(kWidth, kHeight);
        screen_ = new InterfaceScreen("Galactic Bank", map_.GamePath(), true, false);
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        Redraw();
    }
    ~ScreenFrameWindow()
    {
        manager_.reset();
        device_.ReleaseSurfaces();
    }

    bool Ready() const { return manager_ != nullptr && screen_->GetBorderMap() != nullptr; }
    InterfaceScreen& Screen() { return *screen_; }
    int32_t Redraw()
    {
        manager_->List().InvalidateAll();
        manager_->List().Draw();
        return device_.Present();
    }

private:
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, 0xFF182848u},
                                 {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, 0xFF707070u},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36}}};
    UiTest::RecordingGraphicsHost host_;
    FullBorderMap map_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    std::unique_ptr<UiTest::TestWndManager> manager_;
    InterfaceScreen* screen_ = nullptr;
};

void CountPixels(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(double(InterfaceScreen::kWidth * InterfaceScreen::kHeight) * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

void BM_ScreenFrameBackground(benchmark::State& state)
{
    ScreenFrameWindow window;
    if (!window.Ready()) {
        state.SkipWithError("no window under the dummy video driver, or no border map");
        return;
    }
    for (auto _ : state) {
        window.Screen().RenderBackground();
        benchmark::ClobberMemory();
    }
    CountPixels(state);
}
BENCHMARK(BM_ScreenFrameBackground)->Unit(benchmark::kMicrosecond);

void BM_ScreenFrameFullRedraw(benchmark::State& state)
{
    ScreenFrameWindow window;
    if (!window.Ready()) {
        state.SkipWithError("no window under the dummy video driver, or no border map");
        return;
    }
    for (auto _ : state) {
        window.Screen().RenderBackground();
        benchmark::DoNotOptimize(window.Redraw());
    }
    CountPixels(state);
}
BENCHMARK(BM_ScreenFrameFullRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

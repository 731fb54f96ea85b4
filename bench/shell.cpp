// The main loop's own cost: a pump step that finds no message and no frame due (the
// idle tick, without its 1 ms pause), a whole frame of a client with nothing to draw
// (the update, the draw pass over an empty root draw list and the present of what
// changed, which is nothing) beside the draw list's own idle tick, the start-up to
// the first frame on the sample installation, under SDL's dummy video driver, beside
// the floor of a bare SDL2 program's window and first frame, and a second start that
// ends at the instance lock.
#include "client/sound/SoundManager.h"
#include "engine/core/Library.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/system/Process.h"
#include "platform/system/SingleInstanceLock.h"
#include "platform/video/Window.h"
#include "shell/startup/ClientProgram.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/host/DisplayMode.h"
#include "shell/startup/MainLoop.h"
#include "shell/startup/MainWindow.h"
#include "shell/startup/SystemInfo.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A client at the game size in a temporary installation folder, past its start-up.
class IdleClient {
public:
    IdleClient()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = std::filesystem::temp_directory_path() / ("bench_shell_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
        // Port 1: the front end's connect attempt reaches nobody.
        std::string config = "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nscreenwidth=1024\nscreenheight=768\n";
        std::FILE* file = std::fopen("client.cfg", "wb");
        std::fwrite(config.data(), 1, config.size(), file);
        std::fclose(file);

        Brisk::LibraryInit();
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        client_->Startup().ReadConfig();
        Platform::WindowOptions options;
        options.title = "bench";
        options.width = 1024;
        options.height = 768;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        Brisk::GetDisplayDevice().Init(*window_, 1024, 768, false);
        Brisk::GlobalScreenLayout().Update();
        client_->Init();
        loop_ = std::make_unique<MainLoop>(*window_, *client_, nullptr);
        client_->Startup().LoadGameData();
        // Past the intro and the loading screen's fade, the front end's windows and its
        // connection closed: nothing is left to draw.
        for (int second = 0; second < 30; ++second)
            client_->Update(1.0);
        client_->Effects().CloseSplashWnd();
        client_->Front().CloseNewUserWnd();
        client_->Front().CloseLoginWnd();
        client_->Front().DeleteLoginSocket();
        client_->Update(1.0);
    }

    ~IdleClient()
    {
        loop_.reset();
        Brisk::GetDisplayDevice().ReleaseSurfaces();
        window_.reset();
        client_.reset();
        Brisk::LibraryShutdown();
        std::filesystem::current_path(folder_.parent_path());
        std::filesystem::remove_all(folder_);
    }

    KVClient& Client() { return *client_; }
    MainLoop& Loop() { return *loop_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<MainLoop> loop_;
};

void BM_IdleTick(benchmark::State& state)
{
    IdleClient idle;
    GetSystemInfo().frameInterval = 1.0e9;  // never a frame
    idle.Loop().SetTickSleep(0);
    for (auto _ : state)
        idle.Loop().PumpMessage();
}
BENCHMARK(BM_IdleTick);

void BM_FrameWithNothingToDraw(benchmark::State& state)
{
    IdleClient idle;
    for (auto _ : state) {
        idle.Client().Update(0.0166);
        idle.Client().Draw();
        idle.Client().Effects().DrawFrameRate();
        idle.Client().AfterDraw();
        idle.Client().PresentFrame();
    }
}
BENCHMARK(BM_FrameWithNothingToDraw)->Unit(benchmark::kMicrosecond);

// The reference for the frame above: the root draw list's own idle tick of the same
// scene (its update and a draw pass that finds nothing dirty), without the client
// and the present around it.
void BM_DrawListIdleTick(benchmark::State& state)
{
    IdleClient idle;
    Brisk::DrawList& list = *idle.Client().RootDrawList();
    for (auto _ : state) {
        list.Update(0.0166);
        list.Draw();
    }
}
BENCHMARK(BM_DrawListIdleTick)->Unit(benchmark::kMicrosecond);

// The program's start on the sample installation (written by the build's
// tools/sample-data beside this program's folder) until `reached` holds: the
// program-wide objects, "client.cfg", the window, the display device, the client's
// second stage and the start-up loading, whose pumping runs the first frames.
void RunStartup(benchmark::State& state, const std::function<bool(const MainLoop&, const KVClient&)>& reached)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench_startup_" + std::to_string(::getpid()));
    const std::string write = (bin.parent_path() / "tools" / "sample-data").string() + " " + folder.string() + " >/dev/null";
    if (std::system(write.c_str()) != 0) {
        state.SkipWithError("the sample installation could not be written (build tools/sample-data)");
        return;
    }
    // The front end opens once loading is done, without waiting for the intro.
    std::ofstream(folder / "client.cfg", std::ios::app) << "ShowIntro=false\n";
    std::filesystem::current_path(folder);
    Brisk::LibraryInit();
    for (auto _ : state) {
        // The program's own pacing (the idle tick's benchmark turns frames off).
        GetSystemInfo().frameInterval = FrameIntervalFor(60);
        GetSystemInfo().running = true;
        auto sprites = std::make_unique<Brisk::SpriteRegistry>();
        auto sound = std::make_unique<SoundManager>();
        auto client = std::make_unique<KVClient>(sound.get(), sprites.get());
        client->Startup().UseDesktopSize();
        client->Startup().ReadConfig();
        std::unique_ptr<Platform::Window> window = MainWindow::Create(false);
        const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        Brisk::GetDisplayDevice().SetFullscreen(false);
        Brisk::GetDisplayDevice().Init(*window, layout.width, layout.height, false);
        Brisk::GlobalScreenLayout().Update();
        client->Init();
        client->Display().AttachWindow(window.get());
        MainLoop loop(*window, *client, nullptr);
        client->SetHooks(KVClient::Hooks{[&loop] { loop.PumpWhileBusy(); }, [&loop] { loop.PostQuit(); }});
        loop.StartFrameClock();
        client->Startup().LoadGameData();
        while (!reached(loop, *client))
            loop.PumpMessage();

        state.PauseTiming();
        client->SetHooks({});
        client->Display().AttachWindow(nullptr);
        Brisk::GetDisplayDevice().ReleaseSurfaces();
        window.reset();
        client.reset();
        sound.reset();
        sprites.reset();
        state.ResumeTiming();
    }
    Brisk::LibraryShutdown();
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
}

// The floor for the start-up: a bare SDL2 program at the game's size, from starting
// the video subsystem to its first presented frame (a window, its surface filled and
// shown), and its end.
void BM_BareSdlFirstFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_Window* window = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768, 0);
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 64));
        SDL_UpdateWindowSurface(window);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Up to the first presented frame (a frame is run after the loading when none was due
// during it).
void BM_StartupToFirstFrame(benchmark::State& state)
{
    RunStartup(state, [](const MainLoop& loop, const KVClient&) { return loop.FramesRun() > 0; });
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Up to the front end's first window (the log-in window, or the new-account window on
// a machine's first days), as the player waits for it.
void BM_StartupToLoginWindow(benchmark::State& state)
{
    RunStartup(state, [](const MainLoop&, const KVClient& client) { return client.Front().IsFrontEndWindowOpen(); });
}
BENCHMARK(BM_StartupToLoginWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// A start of the client program while another copy holds the instance lock (this
// process holds it here): the program loading, the lock check and the exit, which
// must stay well under a second. The program is the build's own bin/KVClient.
void BM_SecondStart(benchmark::State& state)
{
    const std::filesystem::path program =
        std::filesystem::path(Platform::ProgramPath("bench_shell")).parent_path().parent_path() / "bin" / "KVClient";
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("bin/KVClient is not built");
        return;
    }
    // The program checks for a display before the lock; the dummy driver passes it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Platform::SingleInstanceLock first(kClientInstanceId);
    if (!first.IsFirstInstance()) {
        state.SkipWithError("a client is running");
        return;
    }
    for (auto _ : state) {
        int error = 0;
        if (Platform::RunProcess(program.string(), {}, error) != 0) {
            state.SkipWithError("the second start did not end with 0");
            return;
        }
    }
}
BENCHMARK(BM_SecondStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

// The main loop's own cost: a pump step that finds no message and no frame due (the
// idle tick, without its 1 ms pause), and a whole frame of a client with nothing to
// draw (the update, the draw pass over an empty root draw list and the present of
// the back buffer), under SDL's dummy video driver.
#include "engine/core/Library.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/Window.h"
#include "shell/KVClient.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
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
        client_->UseDesktopSize();
        client_->ReadConfig();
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
        client_->LoadGameData();
        // Past the intro and the loading screen's fade, the front end's windows and its
        // connection closed: nothing is left to draw.
        for (int second = 0; second < 30; ++second)
            client_->Update(1.0);
        client_->CloseSplashWnd();
        client_->CloseNewUserWnd();
        client_->CloseLoginWnd();
        client_->DeleteLoginSocket();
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
        Brisk::GetDisplayDevice().Present();
    }
}
BENCHMARK(BM_FrameWithNothingToDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

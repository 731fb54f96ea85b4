#pragma once

#include "platform/Window.h"
#include "shell/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"
#include "tests/support/SdlEventFeed.h"

#include <memory>
#include <string>

class KeyMap;

namespace ShellTest {

// The client object as the program runs it, on a real window of SDL's dummy driver:
// the "client.cfg" of the current folder read, the second stage run, the program's
// main loop over the window (no pause between its steps) with the client's pump and
// quit hooks, and an input router over the root draw list that hands what no window
// takes to the session and the chat line. The feed puts events into the window's
// queue as a video driver would. A start that failed says why in `Failure`; the
// parts go in reverse, the game world first.
class LoopedClient {
public:
    LoopedClient(const std::string& title, int width, int height, KeyMap* keyMap = nullptr)
    {
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->UseDesktopSize();
        if (!client_->ReadConfig()) {
            failure_ = "client.cfg was not read";
            return;
        }
        client_->Init();
        Platform::WindowOptions options;
        options.title = title;
        options.width = width;
        options.height = height;
        window_ = Platform::Window::Create(options, failure_);
        if (!window_)
            return;
        loop_ = std::make_unique<MainLoop>(*window_, *client_, keyMap);
        loop_->SetTickSleep(0);
        client_->SetHooks(KVClient::Hooks{[this] { loop_->PumpMessage(); }, [this] { loop_->PostQuit(); }});
        InputRouter::Hooks hooks;
        hooks.session = [this] { return client_->World().Arena(); };
        hooks.chat = [this] { return client_->HudChat(); };
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), std::move(hooks));
        client_->AttachInputRouter(router_.get());
        feed_ = std::make_unique<KvTest::SdlEventFeed>(window_->Native());
        GetSystemInfo().running = true;
        loop_->StartFrameClock();
    }
    ~LoopedClient()
    {
        if (client_) {
            client_->World().LeaveWorld();
            client_->AttachInputRouter(nullptr);
            client_->SetHooks({});
        }
        router_.reset();
        loop_.reset();
    }
    LoopedClient(const LoopedClient&) = delete;
    LoopedClient& operator=(const LoopedClient&) = delete;

    // Empty once the client runs in its loop.
    const std::string& Failure() const { return failure_; }

    KVClient& Client() { return *client_; }
    MainLoop& Loop() { return *loop_; }
    InputRouter& Router() { return *router_; }
    Platform::Window& Window() { return *window_; }
    const KvTest::SdlEventFeed& Feed() const { return *feed_; }

private:
    std::string failure_;
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<MainLoop> loop_;
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<KvTest::SdlEventFeed> feed_;
};

}  // namespace ShellTest

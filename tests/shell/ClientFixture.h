#pragma once

#include "engine/gfx/DisplayDevice.h"
#include "shell/InputRouter.h"
#include "shell/screens/ScreenHost.h"
#include "shell/kvclient/KVClient.h"
#include "tests/support/TempDir.h"
#include "ui/ScreenHistory.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>

namespace ShellTest {

// The input router's hooks as the program gives them, without a window (no cursor
// picture is shown): the session, the chat line, the window commands and the screen
// flag reach the client object.
inline InputRouter::Hooks ProgramRouterHooks(KVClient& client)
{
    InputRouter::Hooks hooks;
    hooks.showCursor = [](int32_t) { return false; };
    hooks.isFullScreen = [&client] { return client.IsFullScreen(); };
    hooks.toggleFrameRate = [&client] { client.ToggleFrameRate(); };
    hooks.session = [&client] { return client.World().Arena(); };
    hooks.chat = [&client] { return client.HudChat(); };
    hooks.windowCommand = [&client](const ScreenHistoryEntry& entry) { client.Screens().HandleWindowCommand(entry, true); };
    hooks.screenOpenChanged = [&client](bool open) { client.OnScreenOpenChanged(open); };
    return hooks;
}

// A client object started in a fresh folder without a window, as the start-up makes
// it: "client.cfg" read, the second stage run, its services installed, and the input
// router over its root draw list attached with the program's hooks (no window: no
// cursor picture is shown). Its "debug.log" is read back to see what a front-end
// window that is not open would have shown.
class ClientFixture : public ::testing::Test {
protected:
    ~ClientFixture() override
    {
        // The router goes first: the game world it was handed to leaves with it.
        if (client_)
            client_->AttachInputRouter(nullptr);
        router_.reset();
    }

    void SetUp() override
    {
        // The program's screen history outlives a client: a test starts with it empty.
        GlobalScreenHistory().Clear();
        KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
        Brisk::GetDisplayDevice().SetFullscreen(false);
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->UseDesktopSize();
        ASSERT_TRUE(client_->ReadConfig());
        client_->Init();
        client_->SetHooks({{}, [this] { ++quitRequests_; }});
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), ProgramRouterHooks(*client_));
        client_->AttachInputRouter(router_.get());
    }

    // Frames of 16 ms until the condition holds; false after 10 s. Each is a pass of
    // the program's loop: the session's controls sampled, then the frame.
    bool RunUntil(const std::function<bool()>& condition)
    {
        for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10); !condition();) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            client_->World().SampleArenaControls();
            client_->Update(0.016);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::string DebugLog() const { return KvTest::PathExists("debug.log") ? KvTest::ReadFile("debug.log") : std::string(); }

    KvTest::TempDir folder_ { true };
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<InputRouter> router_;
    int quitRequests_ = 0;
};

} // namespace ShellTest

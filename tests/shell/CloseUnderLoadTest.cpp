#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/Window.h"
#include "shell/kvclient/KVClient.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"
#include "tests/support/SdlEventFeed.h"
#include "tests/support/TempDir.h"

namespace {

// The client's loop over a real window of SDL's dummy driver, with a close request
// waiting behind a run of other messages, as a busy window manager and pointer leave
// them: each message used to cost a whole tick, so the close waited for all of them.
TEST(CloseUnderLoadTest, ACloseRequestEndsTheLoopInTheNextStepWhateverWaitsBeforeIt)
{
    KvTest::TempDir folder(true);
    KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
    KVClient client(nullptr, nullptr);
    client.UseDesktopSize();
    ASSERT_TRUE(client.ReadConfig());
    client.Init();
    std::string error;
    Platform::WindowOptions options;
    options.title = "close under load";
    options.width = 320;
    options.height = 200;
    std::unique_ptr<Platform::Window> window = Platform::Window::Create(options, error);
    ASSERT_TRUE(window) << error;
    MainLoop loop(*window, client, nullptr);
    loop.SetTickSleep(0);
    client.SetHooks(KVClient::Hooks{[&loop] { loop.PumpMessage(); }, [&loop] { loop.PostQuit(); }});
    // In the game world every tick samples the controls for the session.
    client.EnterWorld();
    ASSERT_TRUE(client.IsInWorld());
    GetSystemInfo().running = true;

    const KvTest::SdlEventFeed feed(window->Native());
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(feed.Motion(i % 300, i % 180));
    ASSERT_TRUE(feed.WindowEvent(SDL_WINDOWEVENT_CLOSE));

    int steps = 0;
    const int64_t framesBefore = loop.FramesRun();
    while (GetSystemInfo().running && steps < 400) {
        loop.PumpMessage();
        ++steps;
    }
    EXPECT_FALSE(GetSystemInfo().running);
    EXPECT_EQ(steps, 1) << "the close request waited behind the other messages";
    EXPECT_EQ(loop.FramesRun() - framesBefore, 0) << "no frame is drawn after the close";

    // The messages before it were not lost; the close is not answered twice.
    GetSystemInfo().running = true;
    Platform::Message message;
    int moves = 0;
    while (window->TakeMessage(message)) {
        EXPECT_NE(message.kind, Platform::MessageKind::Close);
        moves += message.kind == Platform::MessageKind::MouseMove;
    }
    EXPECT_EQ(moves, 200);
    client.SetHooks({});
}

}  // namespace

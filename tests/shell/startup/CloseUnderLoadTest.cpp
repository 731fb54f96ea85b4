#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "tests/shell/fixtures/LoopedClient.h"
#include "tests/support/TempDir.h"

namespace {

// The client's loop over a real window of SDL's dummy driver, with a close request
// waiting behind a run of other messages, as a busy window manager and pointer leave
// them: each message used to cost a whole tick, so the close waited for all of them.
TEST(CloseUnderLoadTest, ACloseRequestEndsTheLoopInTheNextStepWhateverWaitsBeforeIt)
{
    KvTest::TempDir folder(true);
    KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
    ShellTest::LoopedClient looped("close under load", 320, 200);
    ASSERT_EQ(looped.Failure(), "");
    KVClient& client = looped.Client();
    MainLoop& loop = looped.Loop();
    // In the game world every tick samples the controls for the session.
    client.World().EnterWorld();
    ASSERT_TRUE(client.World().IsInWorld());

    const KvTest::SdlEventFeed& feed = looped.Feed();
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
    while (looped.Window().TakeMessage(message)) {
        EXPECT_NE(message.kind, Platform::MessageKind::Close);
        moves += message.kind == Platform::MessageKind::MouseMove;
    }
    EXPECT_EQ(moves, 200);
}

}  // namespace

// A login server whose name cannot be resolved, through the program's loop on a real
// window of SDL's dummy driver: the player types a name and a password into the log-in
// window and presses Enter; the window says it is connecting, the frames go on while
// the name is looked up and the connect is tried again and again, and once the
// connect's 20 s of frames are over the window says that the server cannot be reached.
// The name lies under the reserved "invalid" domain, so no network is asked.
#include "client/frontend/LoginWnd.h"
#include "tests/shell/fixtures/LoopedClient.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace FileUnreachableLoginHostTest {
namespace {

TEST(UnreachableLoginHostTest, TheLogInWindowSaysTheServerCannotBeReachedAndTheFramesGoOn)
{
    KvTest::TempDir folder(true);
    KvTest::WriteFile("client.cfg", "LoginServer=login.korvane.invalid\nFullscreen=false\nShowIntro=off\n");
    ShellTest::LoopedClient looped("unreachable login host", 1024, 768);
    ASSERT_EQ(looped.Failure(), "");
    KVClient& client = looped.Client();
    MainLoop& loop = looped.Loop();
    const auto runUntil = [&loop](const std::function<bool()>& condition) {
        return KvTest::StepUntil(std::chrono::seconds(60), std::chrono::milliseconds(1), [&loop] { loop.PumpMessage(); }, condition);
    };

    client.Front().OpenLoginWnd();
    LoginWnd* login = client.Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    const KvTest::SdlEventFeed& feed = looped.Feed();
    ASSERT_TRUE(feed.Text("Pilot"));
    ASSERT_TRUE(feed.Tap(SDL_SCANCODE_RETURN, SDLK_RETURN));
    ASSERT_TRUE(feed.Text("secret"));
    ASSERT_TRUE(feed.Tap(SDL_SCANCODE_RETURN, SDLK_RETURN));
    ASSERT_TRUE(runUntil([&] { return login->GetMessage() == "Connecting to server..."; })) << login->GetMessage();
    EXPECT_TRUE(login->GetEnterButton()->IsSelected());
    const int64_t framesConnecting = loop.FramesRun();

    ASSERT_TRUE(runUntil([&] { return login->GetMessage().find("Could not connect") != std::string::npos; }))
        << "still \"" << login->GetMessage() << "\"";
    EXPECT_NE(login->GetMessage().find("Could not connect to the Wharfhold server."), std::string::npos) << login->GetMessage();
    EXPECT_NE(login->GetMessage().find("open port 7000 "), std::string::npos) << "the login server's port: " << login->GetMessage();
    EXPECT_FALSE(login->GetEnterButton()->IsSelected());
    // The connect's time is counted in frames of at most a second each: the frames
    // went on all along.
    EXPECT_GE(loop.FramesRun() - framesConnecting, 20);
    EXPECT_EQ(client.Front().GetLoginWnd(), login);
}

}  // namespace
}  // namespace FileUnreachableLoginHostTest

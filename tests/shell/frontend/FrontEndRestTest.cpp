// The log-in window at rest, through the program's loop on a real window of SDL's dummy
// driver: with nothing moving the client answers no deadline, or the caret's next
// blink while the field with the typing blinks; and the loop's rest, lengthened here to
// ten minutes so nothing else can end it, ends at once on a key, on a message arriving
// from the login server over loopback, and at the caret's blink, never before it.
#include "client/frontend/LoginWnd.h"
#include "shell/startup/ClientStartup.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawListElement.h"
#include "tests/shell/fixtures/LoopedClient.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tools/servers/LoginServer.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace FileFrontEndRestTest {
namespace {

using Clock = std::chrono::steady_clock;
using TestServers::ScriptAction;

// Far longer than a test may take: a rest that ran its length shows as a slow step.
constexpr double kLongRest = 600.0;
// How long the one step that rests may take: a rest that did not end on what the test
// sent lasts ten minutes.
constexpr auto kAtOnce = std::chrono::seconds(60);

class FrontEndRestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(login_.IsListening());
        login_.SetScript({});
        KvTest::WriteFile("client.cfg",
            "LoginServer=127.0.0.1\nLoginPort=" + std::to_string(login_.Port()) + "\nFullscreen=false\nShowIntro=off\n");
        // A player of long standing: the start ends in the log-in window.
        const uint32_t firstRun = uint32_t(Brisk::GetUnixTime() - 30 * 86400);
        KvTest::WriteFile(ClientStartup::kFirstRunName,
            std::string{char(firstRun), char(firstRun >> 8), char(firstRun >> 16), char(firstRun >> 24)});
        looped_ = std::make_unique<ShellTest::LoopedClient>("front end at rest", 1024, 768);
        ASSERT_EQ(looped_->Failure(), "");
        Client().Startup().LoadGameData();
        login_wnd_ = Client().Front().GetLoginWnd();
        ASSERT_NE(login_wnd_, nullptr);
        // The start's intro and fades play out (an update counts a second at most), and
        // the window's own first events (shown, focus) are taken before the test's.
        for (int second = 0; second < 30; ++second)
            Client().Update(1.0);
        ASSERT_TRUE(Settle(0.0));
        Loop().SetLongestRest(kLongRest);
    }

    KVClient& Client() { return looped_->Client(); }
    MainLoop& Loop() { return looped_->Loop(); }

    TextEditWnd* TypingField() const
    {
        return login_wnd_->GetNameEdit()->HasFocus() ? login_wnd_->GetNameEdit() : login_wnd_->GetPasswordEdit();
    }

    // Steps of the loop with no pause until one ran a frame after which the client has
    // nothing to do for more than `atLeast` seconds.
    bool Settle(double atLeast)
    {
        Loop().SetTickSleep(0);
        int64_t framesBefore = 0;
        const bool settled = KvTest::StepUntil(
            std::chrono::seconds(60), std::chrono::milliseconds(1),
            [&] {
                framesBefore = Loop().FramesRun();
                Loop().PumpMessage();
            },
            [&] { return Loop().FramesRun() > framesBefore && Client().NextUpdateDueIn() > atLeast; });
        Loop().SetTickSleep(1);
        return settled;
    }

    // One step of the loop with no rest after it: what came during a rest is handled.
    void StepWithoutRest()
    {
        Loop().SetTickSleep(0);
        Loop().PumpMessage();
        Loop().SetTickSleep(1);
    }

    // One step of the loop that ends in a rest: how long it took.
    Clock::duration RestingStep()
    {
        const Clock::time_point start = Clock::now();
        Loop().PumpMessage();
        return Clock::now() - start;
    }

    KvTest::TempDir folder_{true};
    ShellTest::ServerThread<TestServers::LoginServer> login_;
    std::unique_ptr<ShellTest::LoopedClient> looped_;
    LoginWnd* login_wnd_ = nullptr;
};

TEST_F(FrontEndRestTest, AtRestTheClientAnswersTheCaretsNextBlinkOrNoDeadline)
{
    Client().Input().OnActivate(true);
    ASSERT_TRUE(Settle(0.0));
    ASSERT_TRUE(TypingField()->HasFocus());
    const double blink = Client().NextUpdateDueIn();
    EXPECT_GT(blink, 0.0);
    EXPECT_LE(blink, 0.501) << "the caret blinks every half second";

    // Out of the foreground the caret stands still: nothing is due until an event.
    Client().Input().OnActivate(false);
    ASSERT_TRUE(Settle(0.0));
    EXPECT_EQ(Client().NextUpdateDueIn(), Brisk::DrawListElement::kNoTickDue);
}

TEST_F(FrontEndRestTest, TheRestEndsAtOnceOnAKeyWhichTheNextStepHandles)
{
    Client().Input().OnActivate(false);
    ASSERT_TRUE(Settle(kLongRest));
    TextEditWnd* field = TypingField();
    ASSERT_EQ(field->GetText(), "");

    std::thread typist([feed = &looped_->Feed()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        feed->Text("V");
    });
    const Clock::duration rested = RestingStep();
    typist.join();
    EXPECT_LT(rested, kAtOnce) << "the rest went on past the key";
    EXPECT_EQ(field->GetText(), "") << "the key came during the rest, after the step's messages";
    StepWithoutRest();
    EXPECT_EQ(field->GetText(), "V");
}

TEST_F(FrontEndRestTest, TheRestEndsAtOnceOnAMessageFromTheLoginServerWhichTheNextStepReads)
{
    Client().Input().OnActivate(false);
    Client().Login().SetCredentials("Vega", "secret");
    Client().Front().ConnectLoginServerForLogin();
    ASSERT_TRUE(KvTest::StepUntil(
        std::chrono::seconds(60), std::chrono::milliseconds(1), [&] { StepWithoutRest(); },
        [&] { return login_.HasReceived(TestServers::LoginServer::kLoginRequest); }));
    // An answer ends the wait for one, and the accepted log-in the resending: the
    // connection stays up with no timer of its own.
    ASSERT_TRUE(login_.Locked<bool>([](TestServers::LoginServer& s) { return s.Perform(0, {ScriptAction::Send(1, {1})}); }));
    ASSERT_TRUE(KvTest::StepUntil(
        std::chrono::seconds(60), std::chrono::milliseconds(1), [&] { StepWithoutRest(); },
        [&] { return login_wnd_->GetMessage() == "Username or password not recognized."; }))
        << login_wnd_->GetMessage();
    Client().Front().OnLoginServerLoginOK();
    ASSERT_TRUE(Settle(kLongRest));
    ASSERT_TRUE(Client().Front().IsLoginServerConnected());
    const uint64_t received = Client().Front().LoginConnection()->MessagesReceived();

    std::thread server([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        login_.Locked<bool>([](TestServers::LoginServer& s) { return s.Perform(0, {ScriptAction::Send(1, {2})}); });
    });
    const Clock::duration rested = RestingStep();
    server.join();
    EXPECT_LT(rested, kAtOnce) << "the rest went on past the login server's message";
    StepWithoutRest();
    EXPECT_EQ(Client().Front().LoginConnection()->MessagesReceived(), received + 1);
    EXPECT_EQ(login_wnd_->GetMessage().rfind("This account has been banned.", 0), 0u) << login_wnd_->GetMessage();
}

TEST_F(FrontEndRestTest, TheRestEndsAtTheCaretsBlinkAndTheNextStepBlinksIt)
{
    Client().Input().OnActivate(true);
    ASSERT_TRUE(Settle(0.0));
    TextEditWnd* field = TypingField();
    ASSERT_TRUE(field->HasFocus());
    for (int blink = 0; blink < 3; ++blink) {
        // The frames that repaint the last blink come first.
        ASSERT_TRUE(Settle(0.0));
        const Clock::duration rested = RestingStep();
        EXPECT_LT(rested, kAtOnce) << "the rest went on past the blink";
        // The rest did not end early: the blink is due now.
        EXPECT_EQ(field->NextTickDueIn(), 0.0) << "blink " << blink;
        const bool shown = field->IsCaretShown();
        StepWithoutRest();
        EXPECT_NE(field->IsCaretShown(), shown) << "blink " << blink;
    }
}

}  // namespace
}  // namespace FileFrontEndRestTest

/*
 * Checks who gets the click or character that arrives while the intro plays. Input enters through
 * the client, which either spends it on skipping the intro or hands it on through the attached
 * router to the windows. A recording window over the root list writes down what gets through, so
 * an empty log means the input was swallowed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/frontend/LoginWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "shell/input/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "tests/shell/fixtures/RecordingWnd.h"
#include "tests/support/TempDir.h"
#include "ui/text/TextEditWnd.h"

namespace {

using ShellTest::Log;
using ShellTest::RecordingWnd;

// A client playing its intro, with its input router and a window over the whole
// root list that writes down what reaches it.
class IntroClickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Thirty days back, stored as four bytes with the lowest first: 0x01020304 is written as
        // 04 03 02 01.
        const uint32_t stamp = uint32_t(Brisk::GetUnixTime() - 30 * 86400);
        KvTest::WriteFile(ClientStartup::kFirstRunName, std::string{char(stamp), char(stamp >> 8), char(stamp >> 16), char(stamp >> 24)});
        KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=on\n");
        Brisk::GetDisplayDevice().SetFullscreen(true);
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        client_->Init();
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), InputRouter::Hooks{});
        client_->Input().AttachInputRouter(router_.get());
        // 70 frames of 16 ms make 1.12 s, enough for the intro to be playing and its splash window
        // to be open before the recording window is added.
        for (int frame = 0; frame < 70; ++frame)
            client_->Update(0.016);
        // Over the splash picture the intro opened.
        auto* wnd = new RecordingWnd(log_, "window", 0, 0, 4000, 4000);
        client_->RootDrawList()->Add(wnd, true);
    }
    void TearDown() override
    {
        // The router refers to the client's draw list and options, and the client points back at
        // the router, so it is detached first, then destroyed, then the client. Resetting the
        // client here also ends it while log_ still exists; by member order log_ would go first.
        // client_ is null if SetUp stopped early.
        if (client_)
            client_->Input().AttachInputRouter(nullptr);
        router_.reset();
        client_.reset();
    }

    KvTest::TempDir folder_{true};
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<InputRouter> router_;
    Log log_;
};

TEST_F(IntroClickTest, TheClickThatSkipsTheIntroReachesNoWindowAndTheNextOneDoes)
{
    client_->Input().OnLButtonDown(10, 10);
    client_->Input().OnLButtonUp(10, 10);
    // The release belongs to the skipping click, so it must be swallowed along with the press.
    EXPECT_TRUE(log_.empty());
    client_->Startup().OnSpritesLoaded();
    EXPECT_NE(client_->Front().GetLoginWnd(), nullptr) << "the intro was skipped";

    client_->Input().OnLButtonDown(10, 10);
    client_->Input().OnLButtonUp(10, 10);
    EXPECT_EQ(log_, (Log{"window ldown", "window lup"}));
}

TEST_F(IntroClickTest, TheCharacterThatSkipsTheIntroReachesNoWindow)
{
    client_->Input().OnChar('x');
    client_->Input().OnChar('y');
    // Only the first character is spent on the skip; 'y' gets through although the sprites have
    // not been reported loaded.
    EXPECT_EQ(log_, (Log{"window char y"}));
}

TEST_F(IntroClickTest, OnceTheFrontEndIsUpTheFirstCharacterIsTheWindowsEvenWhileTheIntroPlays)
{
    // As with the intro option off: the log-in window opens over the playing intro.
    client_->ShowFrontEnd(false, false);
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    client_->Input().OnChar('x');
    EXPECT_EQ(login->GetNameEdit()->GetText(), "x");
}

}  // namespace

/*
 * Plays the client's start-up on simulated time and checks which front-end window opens, and when.
 * Start() writes the first-run stamp and the configuration, then builds and initialises the
 * client; the tests then feed it frames and report loading as done at a moment of their choosing.
 * Three things decide the outcome: whether loading is finished, whether the intro is over or
 * skipped, and how long ago the game first ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/SplashWnd.h"
#include "engine/core/Clock.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/startup/SystemInfo.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::WriteFile;

// A client in a fresh folder, started up without a window: "FirstTimeRan.dat" says
// how long ago the game first ran.
class StartupSequenceTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, because the intro setting and the age of the
    // first run differ. Both files must be in place before ReadConfig and Init run.
    void Start(const std::string& introSetting, int64_t firstRunSecondsAgo)
    {
        const uint32_t stamp = uint32_t(Brisk::GetUnixTime() - firstRunSecondsAgo);
        WriteFile(ClientStartup::kFirstRunName, std::string{char(stamp), char(stamp >> 8), char(stamp >> 16), char(stamp >> 24)});
        WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=" + introSetting + "\n");
        Brisk::GetDisplayDevice().SetFullscreen(true);
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        client_->Init();
    }

    // Frames of 16 ms for the given seconds.
    void RunFor(double seconds)
    {
        // The last frame may overshoot: 0.1 s takes 7 frames, or 0.112 s. Checks therefore keep
        // well clear of the exact moment of a change.
        for (double t = 0.0; t < seconds; t += 0.016)
            client_->Update(0.016);
    }

    // The front-end windows the client opened so far, each new one counted once.
    std::vector<std::string> Opened()
    {
        // A window counts when its pointer is neither null nor the one seen last time. Seeing null
        // resets the memory, so a window that closed and opened again counts twice. One that opens
        // and closes between two calls goes unnoticed.
        auto note = [&](const void* wnd, const void*& last, const char* name) {
            if (wnd && wnd != last)
                opened_.push_back(name);
            last = wnd;
        };
        note(client_->Front().GetLoginWnd(), lastLoginWnd_, "login");
        note(client_->Front().GetNewUserWnd(), lastNewUserWnd_, "new account");
        return opened_;
    }

    KvTest::TempDir folder_{true};
    std::unique_ptr<KVClient> client_;
    std::vector<std::string> opened_;
    // Only compared, never dereferenced, so they may outlive their windows.
    const void* lastLoginWnd_ = nullptr;
    const void* lastNewUserWnd_ = nullptr;
};

// Well past the seven days in which the new account window would open instead of the log-in
// window.
constexpr int64_t kLongAgo = 30 * 86400;

TEST_F(StartupSequenceTest, WithTheIntroOffTheLoginWindowOpensWhenLoadingFinishes)
{
    Start("off", kLongAgo);
    RunFor(0.1);
    EXPECT_TRUE(Opened().empty()) << "nothing before loading";
    client_->Startup().LoadGameData();
    EXPECT_TRUE(client_->Startup().IsLoadingFinished());
    // No frame runs between loading and this check: the end of loading itself opens the window.
    EXPECT_EQ(Opened(), std::vector<std::string>{"login"});
    RunFor(1.0);
    EXPECT_EQ(Opened().size(), 1u) << "opened once";
}

TEST_F(StartupSequenceTest, WithTheIntroOnTheLoginWindowWaitsForTheIntrosEnd)
{
    Start("yes", kLongAgo);
    RunFor(0.1);
    client_->Startup().LoadGameData();
    // About 20.1 s have now passed, short of the intro's 21.5 s; the two seconds below carry it
    // past the end.
    RunFor(20.0);
    EXPECT_TRUE(Opened().empty()) << "the intro still plays";
    RunFor(2.0);
    EXPECT_EQ(Opened(), std::vector<std::string>{"login"}) << "20 s + 1.5 s of intro";
}

TEST_F(StartupSequenceTest, AKeyDuringTheIntroOpensTheFrontEndOnceTheSpritesAreIn)
{
    Start("on", kLongAgo);
    RunFor(1.0);
    client_->Input().OnChar('x');
    EXPECT_TRUE(Opened().empty()) << "the sprites are not loaded yet";
    // Skipping alone opens nothing; the front end waits for this call, but not for the whole of
    // LoadGameData.
    client_->Startup().OnSpritesLoaded();
    EXPECT_EQ(Opened(), std::vector<std::string>{"login"});
}

TEST_F(StartupSequenceTest, WithinSevenDaysOfTheFirstRunTheNewAccountWindowOpens)
{
    // Six days is 518400 s, inside the limit of 604800 s.
    Start("off", 6 * 86400);
    client_->Startup().LoadGameData();
    EXPECT_EQ(Opened(), std::vector<std::string>{"new account"});
}

TEST_F(StartupSequenceTest, ALongFrameCountsAsOneSecond)
{
    Start("on", kLongAgo);
    RunFor(0.1);
    client_->Startup().LoadGameData();
    // Ten-second frames: uncapped, the third would pass the intro's end.
    for (int frame = 0; frame < 3; ++frame)
        client_->Update(10.0);
    EXPECT_TRUE(Opened().empty());
    // Counted as one second each, the three frames above reached about 3.1 s; these twenty bring
    // it to about 23.1 s, past the end. The cap slows the intro but must not stall it.
    for (int frame = 0; frame < 20; ++frame)
        client_->Update(10.0);
    EXPECT_EQ(Opened(), std::vector<std::string>{"login"});
}

TEST_F(StartupSequenceTest, TheSplashWindowOpensWithTheIntroUnderEverythingAndClosesWithIt)
{
    Start("on", kLongAgo);
    // Init alone does not open the splash window; the first frames do.
    EXPECT_EQ(client_->Effects().GetSplashWnd(), nullptr);
    RunFor(0.1);
    SplashWnd* splash = client_->Effects().GetSplashWnd();
    ASSERT_NE(splash, nullptr);
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    EXPECT_EQ(splash->GetZ(), ScreenEffects::kSplashWndZ);
    EXPECT_EQ(splash->GetWidth(), layout.width);
    EXPECT_EQ(splash->GetHeight(), layout.height);
    client_->Startup().LoadGameData();
    RunFor(22.0);
    ASSERT_NE(client_->Front().GetLoginWnd(), nullptr);
    // Both windows exist here: the splash window stays open beneath the log-in window after the
    // intro's time has run out.
    EXPECT_LT(splash->GetZ(), client_->Front().GetLoginWnd()->GetZ());
    // Entering the world ends the intro and its window.
    client_->World().EnterWorld();
    EXPECT_EQ(client_->Effects().GetSplashWnd(), nullptr);
    // A few more frames check that updating still works once the splash window is gone.
    RunFor(0.1);
}

}  // namespace


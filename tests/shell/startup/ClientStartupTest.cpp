/*
 * Drives the start-up of a client object inside the test process: how "client.cfg" is read,
 * replaced by defaults or set aside, how the first run's stamp is handled, and how the loading
 * screen fades off the intro. Read prepares the global desktop state, builds a new client and has
 * it read the configuration; the stamp tests then call Init before asking about the player. File
 * names are relative, so the tests and the client must share the current folder. What cannot be
 * read is expected under a ".bad" name, unless that name is blocked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/host/DisplayMode.h"
#include "shell/startup/SystemInfo.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"
#include "tests/engine/SampleInstall.h"
#include "tests/shell/fixtures/WindowedClient.h"
#include "client/frontend/SplashWnd.h"
#include "engine/gfx/Bitmap.h"

namespace {

using KvTest::ReadFile;
using KvTest::WriteFile;

// The start-up of a client object in a fresh installation folder on a desktop of a
// given size: "client.cfg" and the first run's stamp.
class ClientStartupTest : public ::testing::Test {
protected:
    // The system information, the display device and the layout are global and outlive a client.
    // Resetting them here keeps the sizes of one Read out of the next. Full screen is the starting
    // state, so a windowed result has to come from the configuration.
    void SetUpDesktop(int width, int height)
    {
        SystemInfo& info = GetSystemInfo();
        info.desktopCopyWidth = info.desktopWidth = width;
        info.desktopCopyHeight = info.desktopHeight = height;
        Brisk::GetDisplayDevice().SetFullscreen(true);
        Brisk::GlobalScreenLayout() = Brisk::ScreenLayout{};
    }

    // Reads `config` (none when empty) the way the start-up does.
    bool Read(const std::string& config, int width = 1920, int height = 1080)
    {
        SetUpDesktop(width, height);
        // An empty text leaves whatever stands at "client.cfg", so a test can plant a folder, a
        // pipe or an oversized file there first and then call Read("").
        if (!config.empty())
            WriteFile("client.cfg", config);
        // The new client is built before the assignment destroys the previous one. A test that
        // must not have both at once resets client_ first.
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        return client_->Startup().ReadConfig();
    }

    const Brisk::ScreenLayout& Layout() const { return Brisk::GlobalScreenLayout(); }

    // Declared before client_ and so destroyed after it: the folder is still there while the
    // client shuts down.
    KvTest::TempDir folder_{true};
    std::unique_ptr<KVClient> client_;
};

TEST_F(ClientStartupTest, AFirstStartWritesTheDefaultsAndRunsFullScreenAtTheDesktopSize)
{
    ASSERT_TRUE(Read(""));
    const std::string written = ReadFile("client.cfg");
    EXPECT_NE(written.find(std::string("loginserver=") + ClientStartup::kDefaultLoginServer), std::string::npos) << written;
    EXPECT_NE(written.find("fullscreen=true"), std::string::npos) << written;
    EXPECT_TRUE(client_->Display().IsFullScreen());
    EXPECT_EQ(Layout().width, 1920);
    EXPECT_EQ(Layout().height, 1080);
    EXPECT_EQ(client_->Front().LoginServer(), ClientStartup::kDefaultLoginServer);
}

TEST_F(ClientStartupTest, WindowedTheGameSizeFollowsTheDesktop)
{
    struct Case {
        int desktopWidth, desktopHeight, width, height;
    };
    // Two of the desktops are 900 high and differ in width alone, yet get different game sizes, so
    // the width has to count: 1600 x 900 gives 1280 x 800, 1440 x 900 gives 1024 x 768.
    const Case cases[] = {{1920, 1080, 1600, 900}, {1600, 900, 1280, 800}, {1440, 900, 1024, 768}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Read("LoginServer=127.0.0.1\nFullscreen=false\n", c.desktopWidth, c.desktopHeight));
        EXPECT_FALSE(client_->Display().IsFullScreen());
        EXPECT_EQ(Layout().width, c.width) << c.desktopWidth << " x " << c.desktopHeight;
        EXPECT_EQ(Layout().height, c.height) << c.desktopWidth << " x " << c.desktopHeight;
    }
}

TEST_F(ClientStartupTest, KeysOverrideTheSizeAndPositionWithinTheirDomains)
{
    // The 1920 x 1080 desktop gives a 1600 x 900 window to start from. The width 5 is refused and
    // 1600 stays, while 700 replaces 900: a bad key does not spoil its neighbours.
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\nscreenwidth=5\nscreenheight=700\nWindowX=off\nWindowY=120\nlogging=true\n"));
    EXPECT_EQ(Layout().width, 1600) << "5 is out of range";
    EXPECT_EQ(Layout().height, 700);
    EXPECT_EQ(Layout().windowX, 40) << "off leaves the position";
    EXPECT_EQ(Layout().windowY, 120);
    EXPECT_TRUE(client_->Startup().IsLogging());

    // A second Read starts from a reset layout and a new client, so neither the position nor the
    // logging of the first may show here.
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\nscreenwidth=1280\nWindowX=-1\n"));
    EXPECT_EQ(Layout().width, 1280);
    EXPECT_EQ(Layout().windowX, 40) << "-1 leaves the position";
    EXPECT_FALSE(client_->Startup().IsLogging());
}

TEST_F(ClientStartupTest, AConfigurationThatCannotBeReadIsKeptAsBadAndTheDefaultsWritten)
{
    using KvTest::NonRegular;
    for (const NonRegular kind : KvTest::kNonRegularKinds) {
        SCOPED_TRACE(KvTest::NameOf(kind));
        // The round before leaves a fresh file here and the planted object under the ".bad" name.
        // remove_all takes folders with their content, and removes a link without touching its
        // target.
        std::filesystem::remove_all("client.cfg");
        std::filesystem::remove_all("client.cfg.bad");
        KvTest::MakeNonRegular("client.cfg", kind);
        ASSERT_TRUE(Read(""));
        const std::filesystem::file_type kept = kind == NonRegular::kFolder ? std::filesystem::file_type::directory
                                                : kind == NonRegular::kPipe ? std::filesystem::file_type::fifo
                                                                            : std::filesystem::file_type::symlink;
        // symlink_status looks at the link itself; status would follow it and report the type of
        // its target.
        EXPECT_EQ(std::filesystem::symlink_status("client.cfg.bad").type(), kept);
        EXPECT_NE(ReadFile("client.cfg").find("loginserver="), std::string::npos);
        EXPECT_NE(ReadFile("debug.log").find("client.cfg.bad"), std::string::npos);
    }
    // Larger than any settings file: read as unreadable, kept whole.
    std::filesystem::remove_all("client.cfg.bad");
    WriteFile("client.cfg", "LoginServer=mine\n");
    // truncate lengthens the file to 64 MiB by adding zero bytes, so the text stays at its front;
    // the 17 characters compared below are that line with its line break.
    ASSERT_EQ(::truncate("client.cfg", 64 * 1024 * 1024), 0);
    ASSERT_TRUE(Read(""));
    EXPECT_EQ(std::filesystem::file_size("client.cfg.bad"), 64u * 1024 * 1024);
    EXPECT_EQ(ReadFile("client.cfg.bad").substr(0, 17), "LoginServer=mine\n");
}

TEST_F(ClientStartupTest, AConfigurationThatCanBeNeitherReadNorMovedAsideEndsTheStartUntouched)
{
    ASSERT_EQ(::mkdir("client.cfg", 0755), 0);
    WriteFile("client.cfg/inside", "kept");
    ASSERT_EQ(::mkdir("client.cfg.bad", 0755), 0);
    // The file inside matters: a rename can replace an empty folder, but not one that holds
    // something.
    WriteFile("client.cfg.bad/older", "kept");
    EXPECT_FALSE(Read(""));
    EXPECT_EQ(ReadFile("client.cfg/inside"), "kept");
}

TEST_F(ClientStartupTest, TheFirstRunTimeMakesANewPlayerForADay)
{
    struct Case {
        const char* what;
        int64_t secondsAgo;  // INT64_MIN: no file
        bool newPlayer;
    };
    // A stamp 3600 seconds old lies within the day of 86400 and makes a new player; 172800 seconds
    // lie beyond it. The negative value puts the stamp an hour ahead of the clock, which must not
    // count as new.
    const Case cases[] = {{"an hour ago", 3600, true}, {"two days ago", 2 * 86400, false}, {"in the future", -3600, false},
                          {"no file", INT64_MIN, false}};
    for (const Case& c : cases) {
        ::unlink(ClientStartup::kFirstRunName);
        // The marker has to be tested before the subtraction below, which would overflow with
        // INT64_MIN.
        if (c.secondsAgo != INT64_MIN) {
            const uint32_t stamp = uint32_t(Brisk::GetUnixTime() - c.secondsAgo);
            // Four bytes, lowest first: 0x01020304 is stored as 04 03 02 01.
            WriteFile(ClientStartup::kFirstRunName,
                      std::string{char(stamp), char(stamp >> 8), char(stamp >> 16), char(stamp >> 24)});
        }
        ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\n"));
        client_->Init();
        EXPECT_EQ(client_->Startup().IsNewPlayer(), c.newPlayer) << c.what;
        if (c.secondsAgo == INT64_MIN) {
            EXPECT_EQ(ReadFile(ClientStartup::kFirstRunName).size(), 4u) << "a missing file is created";
            // One is allowed besides zero, since the clock may tick between the writing of the
            // stamp and this question.
            EXPECT_LE(client_->Startup().AccountAge(), 1);
        }
        // The old client is gone before the next round changes the file, instead of ending in the
        // middle of the next Read.
        client_.reset();
    }
}

TEST_F(ClientStartupTest, TheFirstRunStampIsNeverWrittenThroughALinkAPipeOrOverAnUnreadableFile)
{
    const KvTest::TempDir outside;
    const std::string stamp = "\x01\x02\x03\x04";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::filesystem::file_type kept;  // what stands at the ".bad" name afterwards (none: not_found)
    };
    // These paths are declared before the cases because the lambdas hold them by reference.
    const std::string shortFile = outside / "short", longFile = outside / "long", stampFile = outside / "stamp";
    // Each case but the last gives something that is no usable stamp: too short, too long or a
    // pipe. The last link leads to four proper bytes, so it is read through and nothing is set
    // aside.
    const Case cases[] = {
        {"a link to a short file outside",
         [&] {
             WriteFile(shortFile, "ab");
             std::filesystem::create_symlink(shortFile, ClientStartup::kFirstRunName);
         },
         std::filesystem::file_type::symlink},
        {"a link to a long file outside",
         [&] {
             WriteFile(longFile, std::string(5000, 'l'));
             std::filesystem::create_symlink(longFile, ClientStartup::kFirstRunName);
         },
         std::filesystem::file_type::symlink},
        {"a pipe", [] { KvTest::MakeNonRegular(ClientStartup::kFirstRunName, KvTest::NonRegular::kPipe); },
         std::filesystem::file_type::fifo},
        {"a file over 4096 bytes", [] { WriteFile(ClientStartup::kFirstRunName, std::string(5000, 's')); },
         std::filesystem::file_type::regular},
        {"a link to a stamp outside",
         [&] {
             WriteFile(stampFile, stamp);
             std::filesystem::create_symlink(stampFile, ClientStartup::kFirstRunName);
         },
         std::filesystem::file_type::not_found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link and not the file it leads to, and is no error when the name is free, as
        // in the first round.
        std::filesystem::remove(ClientStartup::kFirstRunName);
        std::filesystem::remove(std::string(ClientStartup::kFirstRunName) + ".bad");
        c.make();
        ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\n"));
        client_->Init();  // a pipe that blocked the start would hang here
        client_.reset();
        EXPECT_EQ(std::filesystem::symlink_status(std::string(ClientStartup::kFirstRunName) + ".bad").type(), c.kept);
        if (c.kept != std::filesystem::file_type::not_found) {
            EXPECT_EQ(ReadFile(ClientStartup::kFirstRunName).size(), 4u) << "a fresh stamp in its place";
        }
    }
    // The files outside were read at most, never written.
    EXPECT_EQ(ReadFile(shortFile), "ab");
    EXPECT_EQ(ReadFile(longFile), std::string(5000, 'l'));
    EXPECT_EQ(ReadFile(stampFile), stamp);
}

TEST_F(ClientStartupTest, AnUnreadableFirstRunStampThatCannotBeMovedAsideIsLeftAlone)
{
    ASSERT_EQ(::mkdir(ClientStartup::kFirstRunName, 0755), 0);
    const std::string bad = std::string(ClientStartup::kFirstRunName) + ".bad";
    ASSERT_EQ(::mkdir(bad.c_str(), 0755), 0);
    // With content in it the ".bad" folder cannot be replaced by a rename, so the folder at the
    // stamp's name has nowhere to go.
    WriteFile(bad + "/older", "x");
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\n"));
    // Init must get past the stamp it can neither read nor replace; the player then counts as not
    // new, as with no file at all.
    client_->Init();
    EXPECT_TRUE(std::filesystem::is_directory(ClientStartup::kFirstRunName));
    EXPECT_FALSE(client_->Startup().IsNewPlayer());
}

// The loading and the intro drawn in a client started up windowed.
class ClientStartupWindowedTest : public ShellTest::WindowedClientTest {};

// A loading that outlasts the intro's animation: the intro's splash picture is still
// (no longer repainted) when the loading screen fades out over it. Once faded, no
// trace of the loading pictures may stay on the splash picture.
TEST_F(ClientStartupWindowedTest, TheLoadingScreenFadesOffTheIntrosStillSplashPicture)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    // A point inside the bar: half the width across, and 12 pixels below four fifths of the
    // height. For a height of 768 that is 614 + 12 = 626.
    const int barX = layout.width / 2, barY = int(0.8 * layout.height) + 12;
    bool pastTheAnimation = false;
    uint32_t barDuringLoading = 0;
    // LoadGameData calls this hook while it works. The first call plays ten seconds of frames in
    // steps of 0.05, longer than the intro's animation, and then takes the bar's pixel while
    // loading is still under way. The flag is set before the frames, so later calls return at
    // once.
    client_->SetHooks(KVClient::Hooks{[&] {
                                          if (pastTheAnimation)
                                              return;
                                          pastTheAnimation = true;
                                          for (double t = 0.0; t < 10.0; t += 0.05)
                                              Frame(0.05);
                                          barDuringLoading = Back().Pixel(barX, barY);
                                      },
        {}});
    client_->Startup().LoadGameData();
    ASSERT_TRUE(pastTheAnimation) << "the loading pumped no frames";
    ASSERT_TRUE(client_->Startup().IsLoadingFinished());
    // The mask drops the top byte and compares colour alone; zero would be black, with no bar
    // drawn.
    EXPECT_NE(barDuringLoading & 0xFFFFFF, 0u) << "the bar shows over the splash picture while loading";

    // The splash picture's pixel under the bar, as the intro paints it when nothing covers it.
    for (double t = 0.0; t < 2.0; t += 0.05)
        Frame(0.05);
    ASSERT_TRUE(client_->Effects().GetSplashWnd() && client_->Effects().GetSplashWnd()->GetBitmap());
    // The picture's own pixel is the reference, read at the same coordinates as the screen's, so
    // the expected colour does not depend on an earlier capture.
    const uint32_t splash = client_->Effects().GetSplashWnd()->GetBitmap()->GetPixel(barX, barY);
    // A black reference would let an empty screen pass the comparison below.
    EXPECT_GT(splash & 0xFFFFFF, 0u);
    EXPECT_EQ(Back().Pixel(barX, barY) & 0xFFFFFF, splash & 0xFFFFFF);
    // The hook refers to locals of this test, while client_ belongs to the fixture and lives on
    // after they are gone.
    client_->SetHooks({});
}

}  // namespace

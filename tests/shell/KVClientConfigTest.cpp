/*
 * Checks how a client start reads, repairs or creates its two files on disk, the settings and the
 * first-run stamp. A test prepares files in a fresh folder, Read sets up a desktop and a new
 * client and reads the settings, and Init, where it is called, deals with the stamp. Results are
 * read from the client, from the files left behind and from the global screen layout. That layout
 * and the system information are shared by the whole process, so Read sets them anew each time.
 * Files that cannot be used are expected to be moved to a ".bad" name, not overwritten.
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
#include "shell/SystemInfo.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::ReadFile;
using KvTest::WriteFile;

// A client object in a fresh installation folder on a desktop of a given size.
class KVClientConfigTest : public ::testing::Test {
protected:
    // Puts the globals back to a known start. Without the new layout, a size or position from an
    // earlier Read in the same test would carry over and hide a key that was ignored.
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
        // An empty config writes nothing and also removes nothing, so a test can put its own pipe,
        // folder or oversized file at this name and call Read("").
        if (!config.empty())
            WriteFile("client.cfg", config);
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->UseDesktopSize();
        return client_->ReadConfig();
    }

    const Brisk::ScreenLayout& Layout() const { return Brisk::GlobalScreenLayout(); }

    // Declared before the client, so the client is destroyed while the folder still exists.
    KvTest::TempDir folder_{true};
    std::unique_ptr<KVClient> client_;
};

TEST_F(KVClientConfigTest, AFirstStartWritesTheDefaultsAndRunsFullScreenAtTheDesktopSize)
{
    ASSERT_TRUE(Read(""));
    const std::string written = ReadFile("client.cfg");
    // Keys are written in lower case, so the search uses that spelling.
    EXPECT_NE(written.find(std::string("loginserver=") + KVClient::kDefaultLoginServer), std::string::npos) << written;
    EXPECT_NE(written.find("fullscreen=true"), std::string::npos) << written;
    EXPECT_TRUE(client_->IsFullScreen());
    EXPECT_EQ(Layout().width, 1920);
    EXPECT_EQ(Layout().height, 1080);
    EXPECT_EQ(client_->Front().LoginServer(), KVClient::kDefaultLoginServer);
}

TEST_F(KVClientConfigTest, WindowedTheGameSizeFollowsTheDesktop)
{
    struct Case {
        int desktopWidth, desktopHeight, width, height;
    };
    // The game size is smaller than the desktop: 1600 x 900 gives 1280 x 800. It is not simply the
    // largest that fits, since 1440 x 900 could hold 1280 x 800 too but gets 1024 x 768.
    const Case cases[] = {{1920, 1080, 1600, 900}, {1600, 900, 1280, 800}, {1440, 900, 1024, 768}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Read("LoginServer=127.0.0.1\nFullscreen=false\n", c.desktopWidth, c.desktopHeight));
        EXPECT_FALSE(client_->IsFullScreen());
        EXPECT_EQ(Layout().width, c.width) << c.desktopWidth << " x " << c.desktopHeight;
        EXPECT_EQ(Layout().height, c.height) << c.desktopWidth << " x " << c.desktopHeight;
    }
}

TEST_F(KVClientConfigTest, KeysOverrideTheSizeAndPositionWithinTheirDomains)
{
    // Each key is judged by itself: the width of 5 is refused and the 1600 for this desktop stays,
    // while the height of 700 beside it is taken.
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\nscreenwidth=5\nscreenheight=700\nWindowX=off\nWindowY=120\nlogging=true\n"));
    EXPECT_EQ(Layout().width, 1600) << "5 is out of range";
    EXPECT_EQ(Layout().height, 700);
    EXPECT_EQ(Layout().windowX, 40) << "off leaves the position";
    EXPECT_EQ(Layout().windowY, 120);
    EXPECT_TRUE(client_->IsLogging());

    // A new client and a new layout, so neither the height of 700 nor the logging flag from the
    // first file remains.
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\nscreenwidth=1280\nWindowX=-1\n"));
    EXPECT_EQ(Layout().width, 1280);
    EXPECT_EQ(Layout().windowX, 40) << "-1 leaves the position";
    EXPECT_FALSE(client_->IsLogging());
}

TEST_F(KVClientConfigTest, AConfigurationThatCannotBeReadIsKeptAsBadAndTheDefaultsWritten)
{
    using KvTest::NonRegular;
    for (const NonRegular kind : KvTest::kNonRegularKinds) {
        SCOPED_TRACE(KvTest::NameOf(kind));
        // remove_all also takes away a folder with its contents, so nothing from the previous
        // round stands in the way of the next.
        std::filesystem::remove_all("client.cfg");
        std::filesystem::remove_all("client.cfg.bad");
        KvTest::MakeNonRegular("client.cfg", kind);
        ASSERT_TRUE(Read(""));
        const std::filesystem::file_type kept = kind == NonRegular::kFolder ? std::filesystem::file_type::directory
                                                : kind == NonRegular::kPipe ? std::filesystem::file_type::fifo
                                                                            : std::filesystem::file_type::symlink;
        // symlink_status looks at the link itself and not at its target, so this shows that the
        // very object was moved and not a copy of what it led to.
        EXPECT_EQ(std::filesystem::symlink_status("client.cfg.bad").type(), kept);
        EXPECT_NE(ReadFile("client.cfg").find("loginserver="), std::string::npos);
        EXPECT_NE(ReadFile("debug.log").find("client.cfg.bad"), std::string::npos);
    }
    // Larger than any settings file: read as unreadable, kept whole.
    std::filesystem::remove_all("client.cfg.bad");
    WriteFile("client.cfg", "LoginServer=mine\n");
    // Lengthens the file to 64 MiB; the added part reads as zero bytes. The 17 bytes of the first
    // line stay in front and are compared below.
    ASSERT_EQ(::truncate("client.cfg", 64 * 1024 * 1024), 0);
    ASSERT_TRUE(Read(""));
    EXPECT_EQ(std::filesystem::file_size("client.cfg.bad"), 64u * 1024 * 1024);
    EXPECT_EQ(ReadFile("client.cfg.bad").substr(0, 17), "LoginServer=mine\n");
}

TEST_F(KVClientConfigTest, AConfigurationThatCanBeNeitherReadNorMovedAsideEndsTheStartUntouched)
{
    ASSERT_EQ(::mkdir("client.cfg", 0755), 0);
    WriteFile("client.cfg/inside", "kept");
    // A folder that is not empty cannot be replaced by a rename, so the move aside must fail and
    // the start has to give up without touching either one.
    ASSERT_EQ(::mkdir("client.cfg.bad", 0755), 0);
    WriteFile("client.cfg.bad/older", "kept");
    EXPECT_FALSE(Read(""));
    EXPECT_EQ(ReadFile("client.cfg/inside"), "kept");
}

TEST_F(KVClientConfigTest, TheFirstRunTimeMakesANewPlayerForADay)
{
    struct Case {
        const char* what;
        // Subtracted from the present time, so a negative number gives a stamp in the future.
        int64_t secondsAgo;  // INT64_MIN: no file
        bool newPlayer;
    };
    // A day is 86400 seconds: 3600 lies within it and 172800 does not. A stamp from the future
    // does not count as new, and neither does a missing file, although the start then writes one.
    const Case cases[] = {{"an hour ago", 3600, true}, {"two days ago", 2 * 86400, false}, {"in the future", -3600, false},
                          {"no file", INT64_MIN, false}};
    for (const Case& c : cases) {
        ::unlink(KVClient::kFirstRunName);
        if (c.secondsAgo != INT64_MIN) {
            // The stamp is the Unix time in 32 bits, stored as four bytes with the lowest first.
            const uint32_t stamp = uint32_t(Brisk::GetUnixTime() - c.secondsAgo);
            WriteFile(KVClient::kFirstRunName,
                      std::string{char(stamp), char(stamp >> 8), char(stamp >> 16), char(stamp >> 24)});
        }
        ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\n"));
        client_->Init();
        EXPECT_EQ(client_->IsNewPlayer(), c.newPlayer) << c.what;
        if (c.secondsAgo == INT64_MIN) {
            EXPECT_EQ(ReadFile(KVClient::kFirstRunName).size(), 4u) << "a missing file is created";
            EXPECT_LE(client_->AccountAge(), 1);
        }
        client_.reset();
    }
}

TEST_F(KVClientConfigTest, TheFirstRunStampIsNeverWrittenThroughALinkAPipeOrOverAnUnreadableFile)
{
    const KvTest::TempDir outside;
    const std::string stamp = "\x01\x02\x03\x04";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::filesystem::file_type kept;  // what stands at the ".bad" name afterwards (none: not_found)
    };
    // The lambdas below capture these paths by reference, so they must live as long as the table.
    const std::string shortFile = outside / "short", longFile = outside / "long", stampFile = outside / "stamp";
    const Case cases[] = {
        {"a link to a short file outside",
         [&] {
             WriteFile(shortFile, "ab");
             std::filesystem::create_symlink(shortFile, KVClient::kFirstRunName);
         },
         std::filesystem::file_type::symlink},
        {"a link to a long file outside",
         [&] {
             WriteFile(longFile, std::string(5000, 'l'));
             std::filesystem::create_symlink(longFile, KVClient::kFirstRunName);
         },
         std::filesystem::file_type::symlink},
        {"a pipe", [] { KvTest::MakeNonRegular(KVClient::kFirstRunName, KvTest::NonRegular::kPipe); },
         std::filesystem::file_type::fifo},
        {"a file over 4096 bytes", [] { WriteFile(KVClient::kFirstRunName, std::string(5000, 's')); },
         std::filesystem::file_type::regular},
        {"a link to a stamp outside",
         [&] {
             // The one case where the link is accepted: its target has the four bytes of a stamp,
             // so it is read through the link and nothing is moved aside.
             WriteFile(stampFile, stamp);
             std::filesystem::create_symlink(stampFile, KVClient::kFirstRunName);
         },
         std::filesystem::file_type::not_found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes a link itself and not its target, so the files outside last until the final
        // checks.
        std::filesystem::remove(KVClient::kFirstRunName);
        std::filesystem::remove(std::string(KVClient::kFirstRunName) + ".bad");
        c.make();
        ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\n"));
        client_->Init();  // a pipe that blocked the start would hang here
        // Destroyed before the checks, so they also cover whatever the client does to the files on
        // its way out.
        client_.reset();
        // For a missing path symlink_status reports not_found instead of throwing, so the last
        // case needs no branch of its own.
        EXPECT_EQ(std::filesystem::symlink_status(std::string(KVClient::kFirstRunName) + ".bad").type(), c.kept);
        if (c.kept != std::filesystem::file_type::not_found) {
            EXPECT_EQ(ReadFile(KVClient::kFirstRunName).size(), 4u) << "a fresh stamp in its place";
        }
    }
    // The files outside were read at most, never written.
    EXPECT_EQ(ReadFile(shortFile), "ab");
    EXPECT_EQ(ReadFile(longFile), std::string(5000, 'l'));
    // This file was reached through a link that was accepted, so it shows that even a good stamp
    // is not written back.
    EXPECT_EQ(ReadFile(stampFile), stamp);
}

TEST_F(KVClientConfigTest, AnUnreadableFirstRunStampThatCannotBeMovedAsideIsLeftAlone)
{
    // A folder can never be read as a stamp, and the filled folder at the ".bad" name blocks the
    // move.
    ASSERT_EQ(::mkdir(KVClient::kFirstRunName, 0755), 0);
    const std::string bad = std::string(KVClient::kFirstRunName) + ".bad";
    ASSERT_EQ(::mkdir(bad.c_str(), 0755), 0);
    WriteFile(bad + "/older", "x");
    // Unlike a blocked settings file, a blocked stamp does not end the start: reading succeeds,
    // Init returns and the player is simply not new.
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\n"));
    client_->Init();
    EXPECT_TRUE(std::filesystem::is_directory(KVClient::kFirstRunName));
    EXPECT_FALSE(client_->IsNewPlayer());
}

}  // namespace

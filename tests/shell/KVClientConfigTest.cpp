#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/KVClient.h"
#include "shell/SystemInfo.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::ReadFile;
using KvTest::WriteFile;

// A client object in a fresh installation folder on a desktop of a given size.
class KVClientConfigTest : public ::testing::Test {
protected:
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
        if (!config.empty())
            WriteFile("client.cfg", config);
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->UseDesktopSize();
        return client_->ReadConfig();
    }

    const Brisk::ScreenLayout& Layout() const { return Brisk::GlobalScreenLayout(); }

    KvTest::TempDir folder_{true};
    std::unique_ptr<KVClient> client_;
};

TEST_F(KVClientConfigTest, AFirstStartWritesTheDefaultsAndRunsFullScreenAtTheDesktopSize)
{
    ASSERT_TRUE(Read(""));
    const std::string written = ReadFile("client.cfg");
    EXPECT_NE(written.find(std::string("loginserver=") + KVClient::kDefaultLoginServer), std::string::npos) << written;
    EXPECT_NE(written.find("fullscreen=true"), std::string::npos) << written;
    EXPECT_TRUE(client_->IsFullScreen());
    EXPECT_EQ(Layout().width, 1920);
    EXPECT_EQ(Layout().height, 1080);
    EXPECT_EQ(client_->LoginServer(), KVClient::kDefaultLoginServer);
}

TEST_F(KVClientConfigTest, WindowedTheGameSizeFollowsTheDesktop)
{
    struct Case {
        int desktopWidth, desktopHeight, width, height;
    };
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
    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\nscreenwidth=5\nscreenheight=700\nWindowX=off\nWindowY=120\nlogging=true\n"));
    EXPECT_EQ(Layout().width, 1600) << "5 is out of range";
    EXPECT_EQ(Layout().height, 700);
    EXPECT_EQ(Layout().windowX, 40) << "off leaves the position";
    EXPECT_EQ(Layout().windowY, 120);
    EXPECT_TRUE(client_->IsLogging());

    ASSERT_TRUE(Read("LoginServer=a\nFullscreen=false\nscreenwidth=1280\nWindowX=-1\n"));
    EXPECT_EQ(Layout().width, 1280);
    EXPECT_EQ(Layout().windowX, 40) << "-1 leaves the position";
    EXPECT_FALSE(client_->IsLogging());
}

TEST_F(KVClientConfigTest, AConfigurationThatCanBeNeitherReadNorWrittenEndsTheStart)
{
    ASSERT_EQ(::mkdir("client.cfg", 0755), 0);
    EXPECT_FALSE(Read(""));
}

TEST_F(KVClientConfigTest, TheFirstRunTimeMakesANewPlayerForADay)
{
    struct Case {
        const char* what;
        int64_t secondsAgo;  // INT64_MIN: no file
        bool newPlayer;
    };
    const Case cases[] = {{"an hour ago", 3600, true}, {"two days ago", 2 * 86400, false}, {"in the future", -3600, false},
                          {"no file", INT64_MIN, false}};
    for (const Case& c : cases) {
        ::unlink(KVClient::kFirstRunName);
        if (c.secondsAgo != INT64_MIN) {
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

}  // namespace

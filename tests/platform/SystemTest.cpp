#include "platform/system/System.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <set>

#include "platform/video/Window.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"

namespace {

using namespace Platform;

TEST(SystemTest, OsVersionIsTenWithABuild)
{
    OsVersion version = GetOsVersion();
    EXPECT_EQ(version.major, 10);
    EXPECT_NE(version.build, 0);
}

TEST(SystemTest, MachineIdComesFromTheMachineIdFile)
{
    KvTest::TempDir dir;
    auto idOf = [&](const std::string& content) {
        KvTest::WriteFile(dir / "machine-id", content);
        return MachineIdFromFile(dir / "machine-id");
    };
    const std::string id = "3d1219c7c4c5404aaa1f6d2a48adfda4";
    uint32_t value = idOf(id + "\n");
    EXPECT_NE(value, 0u);
    EXPECT_EQ(idOf(id), value);
    EXPECT_EQ(idOf("3D1219C7C4C5404AAA1F6D2A48ADFDA4\n"), value);
    EXPECT_NE(value, 0x3d1219c7u);  // the id itself is not handed out

    std::set<uint32_t> others;
    for (char last : std::string("0123456789abcdef"))
        others.insert(idOf(id.substr(0, 31) + last + "\n"));
    EXPECT_EQ(others.size(), 16u);

    for (const char* bad : {"", "\n", "uninitialized\n", "3d1219c7c4c5404aaa1f6d2a48adfda\n", "3d1219c7c4c5404aaa1f6d2a48adfda44\n",
                            "3d1219c7-c4c5-404a-aa1f-6d2a48adfda4\n", "3d1219c7c4c5404aaa1f6d2a48adfdaz\n"})
        EXPECT_EQ(idOf(bad), 0u) << bad;
    EXPECT_EQ(MachineIdFromFile(dir / "missing"), 0u);
}

TEST(SystemTest, MachineIdIsStable)
{
    uint32_t first = MachineId();
    EXPECT_EQ(MachineId(), first);
    uint32_t fromEtc = MachineIdFromFile("/etc/machine-id");
    if (fromEtc != 0) {
        EXPECT_EQ(first, fromEtc);
    }
}

TEST(SystemTest, MessageBoxUnderTheDummyDriverReportsAndReturns)
{
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    // Before any window: the box must not need one.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Fatal", "Could not open \xAB" "sprites.def\xBB", MessageBoxIcon::Error).outcome,
              MessageBoxResult::Outcome::kNoScreen);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fatal: Could not open \xC2\xAB" "sprites.def\xC2\xBB\n");

    WindowOptions options;
    std::string error;
    auto window = Window::Create(options, error);
    ASSERT_TRUE(window) << error;
    testing::internal::CaptureStderr();
    ShowMessageBox("Error", "Owned", MessageBoxIcon::None, window.get());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Owned\n");
}

TEST(SystemTest, MessageBoxWithoutAnyDisplayReportsAndReturns)
{
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    KvTest::ScopedEnv display("DISPLAY", std::nullopt);
    KvTest::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessageBox("Error", "No screen", MessageBoxIcon::Information).outcome, MessageBoxResult::Outcome::kNoScreen);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: No screen\n");
}

// A display that is named but does not answer (a server that went away, or one not
// yet up) must not leave a start that failed waiting in a box nobody can see; that no
// box came is said, with the reason.
TEST(SystemTest, MessageBoxOnAnUnreachableDisplayReportsAndReturns)
{
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    KvTest::ScopedEnv display("DISPLAY", ":65001");
    KvTest::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    testing::internal::CaptureStderr();
    const MessageBoxResult box = ShowMessageBox("Fatal error!", "Unable to create the main window", MessageBoxIcon::Error);
    EXPECT_EQ(box.outcome, MessageBoxResult::Outcome::kFailed);
    EXPECT_TRUE(box.failure.starts_with("the display cannot be reached: ")) << box.failure;
    EXPECT_GT(box.failure.size(), std::string("the display cannot be reached: ").size()) << "SDL's own reason follows";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Fatal error!: Unable to create the main window\nThe message box could not be shown: " + box.failure + "\n");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// An X server without the core fonts SDL's box draws with (a desktop or CI machine
// without them installed): the box fails, and the program says so with SDL's error
// rather than leaving a screen without a box unexplained.
TEST(SystemTest, MessageBoxOnAServerWithoutCoreFontsSaysItWasNotShown)
{
    if (!KvTest::XvfbServer::Available())
        GTEST_SKIP() << "Xvfb is not installed";
    KvTest::XvfbServer server;
    ASSERT_TRUE(server.Start(800, 600, "built-ins")) << "Xvfb did not start";
    ASSERT_EQ(KvTest::CountX11Fonts(server.DisplayName(), KvTest::kSdlMessageBoxFontPattern), 0);
    // SDL would first try a box drawn by zenity, where that is installed.
    KvTest::TempDir noPrograms;
    KvTest::ScopedEnv path("PATH", noPrograms.Path());
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    testing::internal::CaptureStderr();
    const MessageBoxResult box = ShowMessageBox("Error", "Could not read/write client.cfg!", MessageBoxIcon::Error);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(box.outcome, MessageBoxResult::Outcome::kFailed);
    EXPECT_FALSE(box.failure.empty());
    EXPECT_EQ(said, "Error: Could not read/write client.cfg!\nThe message box could not be shown: " + box.failure + "\n");
    EXPECT_TRUE(KvTest::FindX11WindowsNamed(server.DisplayName(), "Error").empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace

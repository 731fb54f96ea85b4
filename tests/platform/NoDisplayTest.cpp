/*
 * Checks that nothing runs unseen: without a usable display, or a video driver asked for by name,
 * the programs and the video system refuse with a message. The input is the environment, which
 * each test sets through scoped objects and which the started programs inherit. Two tests call the
 * platform's functions in this process; the other two run the built programs, read their output
 * and expect exit code 1.
 */
#include "platform/system/System.h"
#include "platform/video/VideoSystem.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbServer.h"

namespace {

// An empty optional stands for a variable that is not set and an empty string for one set to
// nothing; the first two cases expect the same answer for both.
struct DisplayCase {
    std::optional<std::string> display;
    std::optional<std::string> waylandDisplay;
    std::optional<std::string> videoDriver;
    bool available;
};

TEST(NoDisplayTest, ADisplayOrAVideoDriverAskedForByNameIsNeeded)
{
    const DisplayCase cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false},
        {"", "", "", false},
        {":99", std::nullopt, std::nullopt, true},
        {std::nullopt, "wayland-0", std::nullopt, true},
        {std::nullopt, std::nullopt, "dummy", true},
        {std::nullopt, std::nullopt, "x11", true},
    };
    for (const DisplayCase& c : cases) {
        KvTest::ScopedEnv display("DISPLAY", c.display);
        KvTest::ScopedEnv wayland("WAYLAND_DISPLAY", c.waylandDisplay);
        KvTest::ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
        EXPECT_EQ(Platform::DisplayAvailable(), c.available)
            << c.display.value_or("-") << " " << c.waylandDisplay.value_or("-") << " " << c.videoDriver.value_or("-");
    }
}

// Without a display SDL would fall back to an off-screen driver and the programs
// would run unseen; they say so and end instead.
TEST(NoDisplayTest, TheProgramsEndAtOnceSayingThatThereIsNoDisplay)
{
    KvTest::ScopedEnv display("DISPLAY", std::nullopt);
    KvTest::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    for (const char* program : {"KVClient", "launcher"}) {
        KvTest::ChildProcess child;
        // The program's path arrives as $0, so the shell does not parse it. With exec the program
        // takes the shell's place, so the exit status is its own, and its error output joins the
        // standard output that is read.
        ASSERT_TRUE(child.Start({"/bin/sh", "-c", "exec \"$0\" 2>&1", std::string(KV_BINARY_DIR "/bin/") + program}, true, false));
        // The output is read before the wait, since a child that fills the pipe would block and
        // not end.
        std::string said = child.ReadAll(20000);
        int status = 0;
        ASSERT_TRUE(child.WaitForExit(20000, status)) << program << " ran on without a display";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << program << " " << status;
        EXPECT_NE(said.find(std::string(program) + ": no display"), std::string::npos) << said;
        EXPECT_NE(said.find("SDL_VIDEODRIVER=dummy"), std::string::npos) << said;
    }
}

// A DISPLAY that names no running X server: SDL would quietly run on its off-screen
// driver. Video starts only on a driver that shows windows, or one named on purpose.
TEST(NoDisplayTest, VideoStartsOnlyOnADriverThatShowsWindowsOrWasNamed)
{
    KvTest::ScopedEnv display("DISPLAY", ":65001");
    KvTest::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    {
        // This guard ends with the inner block, so the failing start sees no named driver and the
        // one below sees "dummy" under the same DISPLAY.
        KvTest::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
        std::string error;
        EXPECT_FALSE(Platform::VideoSystem::Start(error));
        EXPECT_NE(error.find("DISPLAY is :65001"), std::string::npos) << error;
    }
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    std::string error;
    const auto video = Platform::VideoSystem::Start(error);
    ASSERT_TRUE(video) << error;
    EXPECT_EQ(video->Driver(), "dummy");
}

TEST(NoDisplayTest, TheClientEndsSayingSoWhenTheNamedDisplayIsNotThere)
{
    KvTest::TempDir runtime;
    KvTest::ScopedEnv lockFolder("XDG_RUNTIME_DIR", runtime.Path());
    KvTest::WriteFile(runtime / "lsan.supp", KvTest::kSdlX11LeakSuppressions);
    // LeakSanitizer, in a build that has it, ends a program that leaks with an exit code of its
    // own, which would hide the 1 expected below.
    KvTest::ScopedEnv leaks("LSAN_OPTIONS", "suppressions=" + (runtime / "lsan.supp"));
    KvTest::ScopedEnv display("DISPLAY", ":65001");
    KvTest::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", std::nullopt);
    KvTest::ChildProcess child;
    ASSERT_TRUE(child.Start({"/bin/sh", "-c", "exec \"$0\" 2>&1", std::string(KV_BINARY_DIR "/bin/KVClient")}, true, false));
    const std::string said = child.ReadAll(60000);
    int status = 0;
    ASSERT_TRUE(child.WaitForExit(60000, status)) << "the client ran on with no display to show it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(said.find("No display to show the game on"), std::string::npos) << said;
}

}  // namespace

/*
 * Runs the built launcher as a separate process against local test servers, once without a display
 * and once under a private X server. A server has to listen first, because its port goes into the
 * installation that the launcher is copied to. The launcher is then judged from outside: by its
 * exit status, the record of client starts, the version file and, under X, the pixels of its
 * window. The fixture's SetUp brings everything up to a visible dialog, and its test goes on from
 * there with a screenshot and a mouse click.
 */
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>

#include "launcher/Artwork.h"
#include "launcher/UpdateDialog.h"
#include "platform/video/Surface.h"
#include "tests/launcher/InstallationFixture.h"
#include "tests/launcher/RunningServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tools/servers/LoginServer.h"
#include "tools/update-server/UpdateServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Generous: the sanitizer build starts slowly on a loaded machine.
constexpr auto kPatience = std::chrono::seconds(60);

// The launcher program as built, copied into an installation, since it works in the
// folder it finds itself in.
std::string InstallLauncher(const KvTest::Installation& installation)
{
    std::string target = installation / "launcher";
    std::filesystem::copy_file(KV_BINARY_DIR "/bin/launcher", target, std::filesystem::copy_options::overwrite_existing);
    return target;
}

// The order of the conditions matters: the status is looked at after a wait that succeeded, and
// the exit code after WIFEXITED has confirmed a normal end. A launcher killed by a signal, or
// still running after 60000 ms, counts as a failure.
bool ExitsWithZero(KvTest::ChildProcess& program)
{
    int status = 0;
    return program.WaitForExit(static_cast<int>(std::chrono::milliseconds(kPatience).count()), status) && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0;
}

// Position and size are converted separately, so the right edge is the sum of two conversions, not
// the conversion of x + width.
Platform::PixelRect RectOf(int x, int y, int width, int height)
{
    return Platform::PixelRect{Platform::DialogUnitsToPixelsX(x), Platform::DialogUnitsToPixelsY(y), Platform::DialogUnitsToPixelsX(width),
                               Platform::DialogUnitsToPixelsY(height)};
}

TEST(LauncherProgramTest, RunsWithoutADisplayAndStartsTheClient)
{
    // SDL reads its video driver from this variable, so it has to be set before the launcher
    // process starts.
    KvTest::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    KvTest::RunningServer<TestServers::UpdateServer> server(TestServers::UpdateServer::Plan{438, {}, 1000});
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    KvTest::ChildProcess launcher;
    ASSERT_TRUE(launcher.Start({InstallLauncher(installation)}, false, false));
    EXPECT_TRUE(ExitsWithZero(launcher));
    EXPECT_EQ(installation.ClientStarts(), "0:\n");
}

// The launcher under a private X server, its dialog waiting on a login server that
// does not answer.
class LauncherUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(x_.Start(1024, 768)) << "Xvfb did not start";
        ASSERT_TRUE(server_.Listening());
        KvTest::WriteFile(installation_ / "lsan.supp", KvTest::kSdlX11LeakSuppressions);
        KvTest::ScopedEnv leaks("LSAN_OPTIONS", "suppressions=" + (installation_ / "lsan.supp"));
        ASSERT_TRUE(launcher_.Start({InstallLauncher(installation_)}, false, false));
        // The wait ends when the window is found, the launcher has exited or the time is up.
        // xdotool prints one window id per line, and the first is taken.
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline && launcher_.Running() && windowId_.empty();) {
            std::string found;
            KvTest::RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Wharfhold: Korvane$"}, found);
            windowId_ = found.substr(0, found.find('\n'));
            if (windowId_.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_FALSE(windowId_.empty()) << "the update dialog did not appear";
    }

    // The dialog as the X server shows it, once it shows the picture and the status
    // text (its very first frame has neither).
    std::vector<uint32_t> Screenshot(const Platform::Surface& artwork)
    {
        std::vector<uint32_t> pixels;
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
            pixels = KvTest::CaptureX11Window(x_.DisplayName(), std::stoul(windowId_), kWidth, kHeight);
            // Emptiness is tested first because At indexes without a check. When the time runs
            // out, the last capture is returned as it is, perhaps empty, so the caller has to
            // check its size.
            if (!pixels.empty() && At(pixels, 5, 5) == (artwork.Pixel(5, 5) & 0xFFFFFF) && InkIn(pixels, RectOf(21, 121, 275, 18)) > 30)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return pixels;
    }

    // Rows lie one after another, kWidth pixels each: (5, 5) is element 5 * 480 + 5 = 2405.
    static uint32_t At(const std::vector<uint32_t>& pixels, int x, int y) { return pixels[static_cast<size_t>(y) * kWidth + x]; }

    // Dark pixels (text) inside a rectangle.
    static int InkIn(const std::vector<uint32_t>& pixels, const Platform::PixelRect& rect)
    {
        // A pixel counts when its two lower colour bytes are both below 0x60, so 0x202020 is ink
        // while the panel's 0xF0F0F0 and the button's 0xE1E1E1 are not.
        int ink = 0;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                ink += (At(pixels, x, y) & 0xFF) < 0x60 && ((At(pixels, x, y) >> 8) & 0xFF) < 0x60;
        return ink;
    }

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 301;

    // The declaration order matters: installation_ asks server_ for its port while being built,
    // and launcher_ is destroyed before the servers it talks to.
    KvTest::XvfbServer x_;
    KvTest::RunningServer<TestServers::LoginServer> server_;
    KvTest::Installation installation_{server_.Port(), "438"};
    KvTest::ChildProcess launcher_;
    std::string windowId_;
};

TEST_F(LauncherUnderXvfb, ShowsTheDialogAndCancelEndsItWithoutTheClient)
{
    Platform::Surface artwork(kWidth, RectOf(0, 0, 320, 186).height);
    PaintArtwork(artwork);
    std::vector<uint32_t> shot = Screenshot(artwork);
    ASSERT_EQ(shot.size(), static_cast<size_t>(kWidth * kHeight));

    // The artwork fills the dialog where no control lies.
    for (auto [x, y] : {std::pair{5, 5}, {400, 100}, {120, 60}, {470, 295}})
        EXPECT_EQ(At(shot, x, y), artwork.Pixel(x, y) & 0xFFFFFF) << x << "," << y;

    // The status text is written on its panel.
    Platform::PixelRect status = RectOf(21, 121, 275, 18);
    EXPECT_GT(InkIn(shot, status), 30);
    // One pixel inside the corner lies clear of the text and shows the panel's own colour.
    EXPECT_EQ(At(shot, status.x + 1, status.y + 1), 0xF0F0F0u);

    // The progress bar is framed and still empty.
    Platform::PixelRect bar = RectOf(20, 143, 277, 14);
    // The leftmost column at half height is the frame; the centre of the bar would be filled from
    // 50 percent on.
    EXPECT_EQ(At(shot, bar.x, bar.y + bar.height / 2), 0xBCBCBCu);
    EXPECT_EQ(At(shot, bar.x + bar.width / 2, bar.y + bar.height / 2), 0xE6E6E6u);

    // Cancel is a button with its caption.
    Platform::PixelRect cancel = RectOf(140, 165, 50, 14);
    EXPECT_EQ(At(shot, cancel.x + 3, cancel.y + 3), 0xE1E1E1u);
    EXPECT_GT(InkIn(shot, cancel), 10);

    std::string ignored;
    // The coordinates are relative to the window, so the place of the dialog on the screen does
    // not matter.
    KvTest::RunProgram({"xdotool", "mousemove", "--window", windowId_, std::to_string(cancel.x + cancel.width / 2),
                        std::to_string(cancel.y + cancel.height / 2), "click", "1"},
                       ignored);
    EXPECT_TRUE(ExitsWithZero(launcher_));
    EXPECT_EQ(installation_.ClientStarts(), "");
    EXPECT_EQ(KvTest::ReadFile(installation_ / "version.dat"), "438");
}

}  // namespace

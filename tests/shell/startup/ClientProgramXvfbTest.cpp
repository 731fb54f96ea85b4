#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbScreen.h"
#include "tests/support/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;

// Generous: the sanitizer build of a program starts slowly on a loaded machine.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr int kGameWidth = 1024;
constexpr int kGameHeight = 768;

std::vector<std::string> FindWindows()
{
    std::string found;
    KvTest::RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Wharfhold: Korvane$"}, found);
    std::vector<std::string> ids;
    for (size_t start = 0, end; (end = found.find('\n', start)) != std::string::npos; start = end + 1)
        if (end > start)
            ids.push_back(found.substr(start, end - start));
    return ids;
}

// The loading bar's fill is green; darkened while it fades out it stays green.
bool ShowsTheLoadingBar(const std::vector<uint32_t>& pixels)
{
    if (pixels.size() != size_t(kGameWidth) * kGameHeight)
        return false;
    const int barTop = int(0.8 * kGameHeight);
    const uint32_t p = pixels[size_t(barTop + 12) * kGameWidth + 300];
    const int red = int(p >> 16 & 255), green = int(p >> 8 & 255), blue = int(p & 255);
    return green > 40 && green > red + 30 && green > blue + 30;
}

// A sample installation with the client program copied in (the client works in its
// own folder), under a private X server.
class ClientProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(server_.Start(1280, 1024)) << "Xvfb did not start";
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
        std::filesystem::copy_file(KV_BINARY_DIR "/bin/KVClient", folder_ / "KVClient");
        KvTest::WriteFile(folder_ / "lsan.supp", KvTest::kSdlX11LeakSuppressions);
    }

    // Starts a client; the first one's window is waited for. Its standard error comes
    // with the test's output, so a start that fails says why.
    bool StartClient(KvTest::ChildProcess& client)
    {
        KvTest::ScopedEnv leaks("LSAN_OPTIONS", "suppressions=" + (folder_ / "lsan.supp"));
        KvTest::ScopedEnv runtime("XDG_RUNTIME_DIR", runtime_.Path());
        return client.Start({folder_ / "KVClient"}, false, false);
    }

    // The same with the client's standard error written to a file.
    bool StartClientWritingErrorsTo(KvTest::ChildProcess& client, const std::string& errors)
    {
        KvTest::ScopedEnv leaks("LSAN_OPTIONS", "suppressions=" + (folder_ / "lsan.supp"));
        KvTest::ScopedEnv runtime("XDG_RUNTIME_DIR", runtime_.Path());
        return client.Start({"/bin/sh", "-c", "exec \"$0\" 2>\"$1\"", folder_ / "KVClient", errors}, false, false);
    }

    std::string WaitForWindow(KvTest::ChildProcess& client)
    {
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline && client.Running();) {
            const std::vector<std::string> ids = FindWindows();
            if (!ids.empty())
                return ids.front();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return {};
    }

    // True once debug.log holds the text.
    bool WaitForLog(const std::string& text)
    {
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
            if (KvTest::PathExists(folder_ / "debug.log") && KvTest::ReadFile(folder_ / "debug.log").find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // Presses the close button until the client ends; true for exit code 0.
    bool EndsOnTheCloseButton(KvTest::ChildProcess& client, const std::string& window)
    {
        int status = 0;
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
            KvTest::SendX11CloseRequest(server_.DisplayName(), std::stoul(window));
            if (client.WaitForExit(1000, status))
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        return false;
    }

    KvTest::XvfbServer server_;
    KvTest::TempDir folder_;
    KvTest::TempDir runtime_;
};

TEST_F(ClientProgramTest, LoadsUnderTheLoadingScreenAndEndsOnTheCloseButton)
{
    KvTest::WriteFile(folder_ / "client.cfg", KvTest::ReadFile(folder_ / "client.cfg") + "ShowIntro=false\n");
    // A machine that first ran the game a month ago: the front end opens with the log-in
    // window, which leaves the loading bar's place free (the new-account window's
    // password field lies right over it).
    const uint32_t monthAgo = uint32_t(std::time(nullptr) - 30 * 86400);
    KvTest::WriteFile(folder_ / ClientStartup::kFirstRunName,
        std::string{char(monthAgo & 255), char(monthAgo >> 8 & 255), char(monthAgo >> 16 & 255), char(monthAgo >> 24 & 255)});
    KvTest::ChildProcess client;
    ASSERT_TRUE(StartClient(client));

    // The loading screen shows for as long as the loading takes (a fraction of a
    // second) and its fade, and a busy machine can let that pass between two looks:
    // from its start the client runs in short slices, each followed, while it is
    // stopped, by a look for its window and then by a capture. The patience counts the
    // client's slices, not the looks: on a loaded machine a look can take ten times a
    // slice, and a wall-clock deadline would stop the loading short of its bar.
    std::string window;
    std::vector<uint32_t> shown;
    bool barSeen = false;
    constexpr auto kSlice = std::chrono::milliseconds(20);
    for (auto ran = Clock::duration::zero(); ran < kPatience && !barSeen && client.Running(); ran += kSlice) {
        ASSERT_EQ(::kill(client.Pid(), SIGSTOP), 0);
        if (window.empty()) {
            const std::vector<std::string> ids = FindWindows();
            if (!ids.empty())
                window = ids.front();
        }
        if (!window.empty()) {
            shown = KvTest::CaptureX11Window(server_.DisplayName(), std::stoul(window), kGameWidth, kGameHeight);
            barSeen = ShowsTheLoadingBar(shown);
        }
        ASSERT_EQ(::kill(client.Pid(), SIGCONT), 0);
        std::this_thread::sleep_for(kSlice);
    }
    ASSERT_FALSE(window.empty()) << "the client's window did not appear";
    const std::string screenshot = KvTest::WritePngScreenshot({shown, kGameWidth, kGameHeight}, "shell-loading-screen");
    EXPECT_TRUE(barSeen) << "no loading bar on the screen; last capture in " << screenshot;

    // The window shows the installation's icon.
    std::string icon;
    if (!KvTest::FindProgram("xprop").empty()) {
        KvTest::RunProgram({"xprop", "-display", server_.DisplayName(), "-id", window, "_NET_WM_ICON"}, icon);
        EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 200);
    }

    // With the intro off the front end's first window opens once loading is done.
    EXPECT_TRUE(WaitForLog("Opened the log-in window."));
    EXPECT_TRUE(EndsOnTheCloseButton(client, window));
    EXPECT_TRUE(FindWindows().empty());
    // A clean end wrote the settings the singletons keep.
    EXPECT_TRUE(KvTest::PathExists(folder_ / "options.dat"));
    EXPECT_TRUE(KvTest::PathExists(folder_ / "keymap.cfg"));
}

TEST_F(ClientProgramTest, WithoutClientCfgTheDefaultsAreWrittenAndItRunsFullScreen)
{
    ::unlink((folder_ / "client.cfg").c_str());
    KvTest::ChildProcess client;
    ASSERT_TRUE(StartClient(client));
    const std::string window = WaitForWindow(client);
    ASSERT_FALSE(window.empty()) << "the client's window did not appear";
    const std::string config = KvTest::ReadFile(folder_ / "client.cfg");
    EXPECT_NE(config.find("loginserver="), std::string::npos) << config;
    EXPECT_NE(config.find("fullscreen=true"), std::string::npos) << config;
    std::string geometry;
    KvTest::RunProgram({"xdotool", "getwindowgeometry", window}, geometry);
    EXPECT_NE(geometry.find("1280x1024"), std::string::npos) << "full screen covers the desktop: " << geometry;
    EXPECT_TRUE(EndsOnTheCloseButton(client, window));
}

// A start whose "client.cfg" is missing, a folder, a link to /dev/zero or garbage:
// the defaults apply (a file that was there is kept aside, or read for what it holds),
// and the front end opens the log-in window as on any start, its login server being
// the default one that no test can reach. The player's Escape skips the intro and, in
// the log-in window, ends the program; that window alone writes "KVserver.dat" as it
// closes. A warning box about the settings set aside, where the machine can show one,
// is closed as the player would.
TEST_F(ClientProgramTest, AStartWithAnUnreadableClientCfgReachesTheLogInWindow)
{
    // A machine that first ran the game a month ago: the log-in window comes first.
    const uint32_t monthAgo = uint32_t(std::time(nullptr) - 30 * 86400);
    KvTest::WriteFile(folder_ / ClientStartup::kFirstRunName,
        std::string{char(monthAgo & 255), char(monthAgo >> 8 & 255), char(monthAgo >> 16 & 255), char(monthAgo >> 24 & 255)});
    // Every byte value, line breaks and "=" among them.
    std::string garbage(4096, '\0');
    for (size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 151 + 7) & 255);
    enum class State { Missing, Folder, LinkToDevZero, Garbage };
    const std::pair<State, const char*> states[] = {
        {State::Missing, "missing"}, {State::Folder, "a folder"}, {State::LinkToDevZero, "a link to /dev/zero"}, {State::Garbage, "garbage"}};
    const std::string config = folder_ / "client.cfg";
    for (const auto& [state, name] : states) {
        SCOPED_TRACE(name);
        for (const char* left : {"client.cfg", "client.cfg.bad", "KVserver.dat"})
            std::filesystem::remove_all(folder_ / left);
        if (state == State::Folder)
            std::filesystem::create_directories(config);
        else if (state == State::LinkToDevZero)
            std::filesystem::create_symlink("/dev/zero", config);
        else if (state == State::Garbage)
            KvTest::WriteFile(config, garbage);

        KvTest::ChildProcess client;
        ASSERT_TRUE(StartClient(client));
        int status = 0;
        bool ended = false;
        for (auto deadline = Clock::now() + kPatience; !ended && Clock::now() < deadline;) {
            for (unsigned long box : KvTest::FindX11WindowsNamed(server_.DisplayName(), "Warning"))
                KvTest::SendX11CloseRequest(server_.DisplayName(), box);
            std::string ignored;
            KvTest::RunProgram({"xdotool", "key", "Escape"}, ignored);
            ended = client.WaitForExit(200, status);
        }
        ASSERT_TRUE(ended) << "no log-in window took the Escape key";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        EXPECT_TRUE(KvTest::PathExists(folder_ / "KVserver.dat")) << "the program ended, but not from the log-in window";

        std::error_code error;
        if (state == State::Garbage) {
            EXPECT_EQ(KvTest::ReadFile(config), garbage) << "read for what it holds, and left as it was";
            continue;
        }
        const std::string written = KvTest::ReadFile(config);
        EXPECT_NE(written.find("loginserver=login.korvane.example"), std::string::npos) << written;
        EXPECT_NE(written.find("fullscreen=true"), std::string::npos) << written;
        if (state == State::Folder)
            EXPECT_TRUE(std::filesystem::is_directory(folder_ / "client.cfg.bad", error)) << "the folder is kept aside";
        if (state == State::LinkToDevZero)
            EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "client.cfg.bad", error)) << "the link is kept aside";
    }
}

// Every file below a folder with its size and time of last change.
std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> FolderState(const std::string& folder)
{
    std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            state[entry.path().string()] = {entry.file_size(), entry.last_write_time()};
    return state;
}

// The second copy must end at its first check, before it makes any object: it
// touches no file of the installation (no log line, no settings written) and opens no
// window. How long that takes is measured by bench_shell's BM_SecondStart.
TEST_F(ClientProgramTest, ASecondStartEndsAtOnceAndLeavesOneWindow)
{
    KvTest::ChildProcess first;
    ASSERT_TRUE(StartClient(first));
    const std::string window = WaitForWindow(first);
    ASSERT_FALSE(window.empty()) << "the client's window did not appear";

    // Stopped, the first client writes nothing while the second runs; its lock stays held.
    ASSERT_EQ(::kill(first.Pid(), SIGSTOP), 0);
    const auto before = FolderState(folder_.Path());
    KvTest::ChildProcess second;
    ASSERT_TRUE(StartClient(second));
    int status = 0;
    const bool ended = second.WaitForExit(30000, status);
    const bool untouched = FolderState(folder_.Path()) == before;
    ::kill(first.Pid(), SIGCONT);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(untouched) << "the second start changed the installation's files";
    EXPECT_EQ(FindWindows().size(), 1u);
    EXPECT_TRUE(EndsOnTheCloseButton(first, window));
}

// The processes whose parent is `parent`, read from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent)
{
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = KvTest::ReadFile(entry.path() / "stat");
        // "pid (command) state ppid ...": the command may hold blanks and brackets.
        const size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int ppid = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent)
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}

// True while the process exists and has not ended (a zombie waiting for its reaper
// has ended).
bool IsAlive(pid_t pid)
{
    const std::string stat = KvTest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z' && stat[close + 2] != 'X';
}

// Why no box appeared, from what the client said and what the X server lacks.
std::string NoBoxCause(const std::string& said, const std::string& display)
{
    std::string cause = "no error box appeared; the client said:\n" + said;
    if (KvTest::CountX11Fonts(display, KvTest::kSdlMessageBoxFontPattern) == 0)
        cause += "The X server has no core font SDL's box can draw with (" + std::string(KvTest::kSdlMessageBoxFontPattern)
                 + "): scripts/install.sh installs them (xfonts-base).\n";
    return cause;
}

// A start that fails with an error box: SIGTERM ends the program, and neither the
// box nor a process of the box (SDL shows it from a child it forks) is left. The
// client says when it could not show its box, so a missing box is told apart from
// a slow one.
TEST_F(ClientProgramTest, AnErrorBoxEndsOnSigtermAndLeavesNoProcessBehind)
{
    // A "client.cfg" that can be neither read nor moved aside ends the start in a box.
    std::filesystem::remove(folder_ / "client.cfg");
    std::filesystem::create_directories(folder_ / "client.cfg");
    std::filesystem::create_directories(folder_ / "client.cfg.bad");
    KvTest::WriteFile(folder_ / "client.cfg.bad/older", "x");
    KvTest::ChildProcess client;
    {
        KvTest::ScopedEnv leaks("LSAN_OPTIONS", "suppressions=" + (folder_ / "lsan.supp"));
        KvTest::ScopedEnv runtime("XDG_RUNTIME_DIR", runtime_.Path());
        ASSERT_TRUE(client.Start({"/bin/sh", "-c", "exec \"$0\" 2>&1", folder_ / "KVClient"}, true, false));
    }
    auto boxes = [this] { return KvTest::FindX11WindowsNamed(server_.DisplayName(), "Error"); };
    bool shown = false;
    bool failed = false;
    std::string said;
    for (auto deadline = Clock::now() + kPatience; !shown && !failed && Clock::now() < deadline && client.Running();) {
        shown = !boxes().empty();
        // The wait between two looks for the box.
        if (const std::string line = client.ReadLine(50); !line.empty())
            said += line + "\n";
        failed = said.find("The message box could not be shown") != std::string::npos;
    }
    // What is still in the pipe: the box's text is written before the box shows.
    said += client.ReadAll(shown ? 200 : 2000);
    ASSERT_TRUE(shown) << NoBoxCause(said, server_.DisplayName());
    EXPECT_NE(said.find("Error: Could not read/write client.cfg!"), std::string::npos) << said;
    ASSERT_TRUE(client.Running()) << "the program ended while its box showed";
    const std::vector<pid_t> boxProcesses = ChildrenOf(client.Pid());

    ASSERT_EQ(::kill(client.Pid(), SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(client.WaitForExit(30000, status)) << "the box kept the program from ending";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    bool gone = false;
    for (auto deadline = Clock::now() + std::chrono::seconds(30); !gone && Clock::now() < deadline;) {
        gone = boxes().empty();
        for (pid_t pid : boxProcesses)
            gone = gone && !IsAlive(pid);
        if (!gone)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(gone) << "the box outlived the program";
}

// A pipe in place of "debug.log" with no reader once froze the client at its first log
// line, where it no longer heard SIGTERM. The client now leaves the pipe alone, says so
// once on standard error and goes on; SIGTERM ends it. The deadlines are about the
// program going on and ending at all.
TEST_F(ClientProgramTest, APipeInPlaceOfTheDebugLogNeitherHoldsTheClientNorGetsALine)
{
    KvTest::WriteFile(folder_ / "client.cfg", KvTest::ReadFile(folder_ / "client.cfg") + "ShowIntro=false\n");
    ASSERT_EQ(::mkfifo((folder_ / "debug.log").c_str(), 0600), 0);
    const std::string errors = folder_ / "errors.txt";
    KvTest::ChildProcess client;
    ASSERT_TRUE(StartClientWritingErrorsTo(client, errors));
    ASSERT_FALSE(WaitForWindow(client).empty()) << "the client's window did not appear";
    const std::string refusal = "debug.log is not a regular file";
    bool said = false;
    for (auto deadline = Clock::now() + kPatience; !said && Clock::now() < deadline && client.Running();) {
        said = KvTest::ReadFile(errors).find(refusal) != std::string::npos;
        if (!said)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(said) << "no log line was tried, or it waited on the pipe; standard error: " << KvTest::ReadFile(errors);

    ASSERT_EQ(::kill(client.Pid(), SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(client.WaitForExit(60000, status)) << "SIGTERM did not end the client";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    struct stat info {};
    ASSERT_EQ(::lstat((folder_ / "debug.log").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
    const std::string text = KvTest::ReadFile(errors);
    size_t lines = 0;
    for (size_t at = text.find(refusal); at != std::string::npos; at = text.find(refusal, at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << text;
}

}  // namespace

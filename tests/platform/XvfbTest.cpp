#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>

#include "platform/Display.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"

extern "C" const char* __lsan_default_suppressions()
{
    return KvTest::kSdlX11LeakSuppressions;
}

namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;

// Generous: the sanitizer build of a program starts slowly on a loaded machine.
constexpr auto kPatience = std::chrono::seconds(30);

class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start(1280, 1024)) << "Xvfb did not start";
    }

    KvTest::XvfbServer server_;
};

void DrawPattern(Surface& s)
{
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.Row(y)[x] = (uint32_t(x + y) << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t((x * y) & 0xFF);
}

int Mismatches(const Surface& back, const std::vector<uint32_t>& shown)
{
    if (shown.size() != static_cast<size_t>(back.Width()) * back.Height())
        return back.Width() * back.Height();
    int count = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            count += shown[static_cast<size_t>(y) * back.Width() + x] != (back.Pixel(x, y) & 0xFFFFFF);
    return count;
}

// Presents until the X server shows the frame: the window maps a moment after it
// is made, and what is drawn before that is not kept.
int PresentUntilShown(Window& window, Display& display, const Surface& back, const std::string& displayName)
{
    unsigned long xWindow = KvTest::X11WindowOf(window.Native());
    int mismatches = -1;
    for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
        Message message;
        while (window.TakeMessage(message)) {
        }
        if (!display.Present(back))
            return -1;
        mismatches = Mismatches(back, KvTest::CaptureX11Window(displayName, xWindow, back.Width(), back.Height()));
        if (mismatches == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return mismatches;
}

TEST_F(XvfbTest, PresentedFrameOnTheXServerEqualsTheBackBuffer)
{
    WindowOptions options;
    options.title = "Present";
    options.x = 40;
    options.y = 30;
    options.width = 256;
    options.height = 200;
    std::string error;
    auto window = Window::Create(options, error);
    ASSERT_TRUE(window) << error;
    ASSERT_NE(KvTest::X11WindowOf(window->Native()), 0u);
    auto display = Display::Create(*window, error);
    ASSERT_TRUE(display) << error;

    Surface back(256, 200);
    DrawPattern(back);
    EXPECT_EQ(PresentUntilShown(*window, *display, back, server_.DisplayName()), 0);

    // Only a band is redrawn; the frame shows it over the last frame's pixels.
    back.Fill(16, 100, 200, 20, 0xFF00FF);
    EXPECT_EQ(PresentUntilShown(*window, *display, back, server_.DisplayName()), 0);
}

// Starts the client under the server, in a fresh folder, and waits for its window.
class ClientUnderXvfb : public XvfbTest {
protected:
    void SetUp() override
    {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed";
        KvTest::WriteFile(folder_ / "lsan.supp", KvTest::kSdlX11LeakSuppressions);
        KvTest::ScopedEnv leaks("LSAN_OPTIONS", "suppressions=" + (folder_ / "lsan.supp"));
        ASSERT_TRUE(client_.Start({KV_BINARY_DIR "/bin/KVClient"}, false, false)) << "KVClient could not start";
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline && client_.Running() && windowId_.empty();) {
            std::string found;
            KvTest::RunProgram({"xdotool", "search", "--onlyvisible", "--name", "^Wharfhold: Korvane$"}, found);
            windowId_ = found.substr(0, found.find('\n'));
            if (windowId_.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_FALSE(windowId_.empty()) << "the client's window did not appear";
    }

    // True when the client ended with exit code 0 within the time, `poke` being
    // repeated while it runs.
    template <typename Poke>
    bool EndsCleanly(Poke poke)
    {
        int status = 0;
        for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
            poke();
            if (client_.WaitForExit(1000, status))
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        return false;
    }

    KvTest::TempDir folder_{true};
    KvTest::ChildProcess client_;
    std::string windowId_;
};

TEST_F(ClientUnderXvfb, KVClientEndsCleanlyOnEscape)
{
    EXPECT_TRUE(EndsCleanly([&] {
        std::string ignored;
        KvTest::RunProgram({"xdotool", "windowfocus", windowId_}, ignored);
        KvTest::RunProgram({"xdotool", "key", "Escape"}, ignored);
    }));
}

TEST_F(ClientUnderXvfb, KVClientEndsCleanlyOnTheCloseButton)
{
    unsigned long xWindow = std::stoul(windowId_);
    EXPECT_TRUE(EndsCleanly([&] { KvTest::SendX11CloseRequest(server_.DisplayName(), xWindow); }));
}

}  // namespace

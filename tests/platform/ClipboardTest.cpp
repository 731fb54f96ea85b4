/*
 * Checks the conversion between the game's text and the system's, then copying and pasting through
 * a real window. The game side is Windows-1252 with CR LF line ends, the system side UTF-8 with LF
 * alone. The first two tests need no window; the last starts its own X server, copies a text out,
 * then pastes what another process offers.
 */
#include "platform/input/Clipboard.h"

#include <SDL.h>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/video/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XClipboard.h"
#include "tests/support/XvfbServer.h"

namespace {

using namespace Platform;

TEST(ClipboardTest, GameTextAndSystemTextConvertBothWays)
{
    // Each row is converted in both directions, so it must come back without loss: byte E9 becomes
    // C3 A9 and returns as E9. A CR with no LF after it stays as it is.
    struct Case {
        const char* game;
        const char* system;
    } cases[] = {
        {"plain", "plain"},
        {"one\r\ntwo\r\n", "one\ntwo\n"},
        {"caf\xE9 \x80 5", "caf\xC3\xA9 \xE2\x82\xAC 5"},
        {"lone\rcr", "lone\rcr"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipboardFromGameText(c.game), c.system) << c.game;
        EXPECT_EQ(GameTextFromClipboard(c.system), c.game) << c.system;
    }
    // What the code page cannot hold arrives as '?'.
    EXPECT_EQ(GameTextFromClipboard("\xE2\x98\x83 x"), "? x");
}

TEST(ClipboardTest, WithoutVideoNothingIsCopied)
{
    // Holds only while nothing earlier in the process has left SDL's video running.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_FALSE(SetClipboardText("x"));
    EXPECT_EQ(GetClipboardText(), "");
}

TEST(ClipboardTest, TextReachesTheXClipboardAndComesBackAsTheCodePage)
{
    if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xclip").empty())
        GTEST_SKIP() << "Xvfb or xclip is not installed";
    // Declared before the window, so it is destroyed after it.
    KvTest::XvfbServer server;
    ASSERT_TRUE(server.Start(320, 240));
    WindowOptions options;
    options.width = 64;
    options.height = 48;
    std::string error;
    auto window = Window::Create(options, error);
    ASSERT_TRUE(window) << error;

    ASSERT_TRUE(SetClipboardText("Caf\xE9 (12,7)\r\nline two \x80"));
    std::string shown;
    ASSERT_TRUE(KvTest::ReadXClipboard(shown));
    EXPECT_EQ(shown, "Caf\xC3\xA9 (12,7)\nline two \xE2\x82\xAC");

    // Another program owns the clipboard now; what it holds arrives as Windows-1252.
    KvTest::TempDir dir;
    KvTest::WriteFile(dir / "paste.txt", "na\xC3\xAFve\nsecond \xE2\x82\xAC");
    KvTest::ChildProcess owner;
    ASSERT_TRUE(owner.Start({"xclip", "-selection", "clipboard", "-i", "-quiet", dir / "paste.txt"}, true, true));
    std::string pasted;
    // xclip takes the selection at some later moment, so the read is repeated every 50 ms until it
    // brings something other than the text copied above.
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         pasted.empty() && std::chrono::steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pasted = GetClipboardText();
        if (pasted == "Caf\xE9 (12,7)\r\nline two \x80")
            pasted.clear();  // xclip has not taken the selection yet
    }
    EXPECT_EQ(pasted, "na\xEFve\r\nsecond \x80");
}

}  // namespace

/*
 * Switches a windowed client to full screen and back and checks what has to follow: the window's
 * style and size, the saved setting, the surfaces, a new root draw list and a request to the
 * server. A recording channel takes the place of the real request channel for the length of a
 * test, so the frames sent can be compared byte by byte. The toggle replaces the root list, so
 * whatever held the old list or its windows must be moved over or cleared, which the second test
 * checks on an attached input router.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/BuildPacket.h"
#include "protocol/requests/RequestChannel.h"
#include "shell/input/InputRouter.h"
#include "tests/shell/fixtures/WindowedClient.h"
#include "ui/Wnd.h"

namespace FileDisplayModeTest {
namespace {

using KvTest::ReadFile;

// Keeps every frame the request senders finish.
class RecordingChannel : public RequestChannel {
public:
    // Finishes the packet before copying it, so that the stored bytes are the complete frame, and
    // reports success so that the sender carries on as if connected.
    bool Send(BuildPacket& packet) override
    {
        packet.Finish();
        frames.emplace_back(packet.Data(), packet.Data() + packet.Size());
        return true;
    }
    uint32_t NextViewRequestNumber() override { return 0; }

    std::vector<std::vector<uint8_t>> frames;
};

// The full-screen toggle of a client started up windowed.
class DisplayModeTest : public ShellTest::WindowedClientTest {};

// Goes both ways in one test: first by a request that the next frame carries out, then by a direct
// call whose effects are checked with no frame in between.
TEST_F(DisplayModeTest, TheFullScreenToggleMakesTheWindowAndTheSurfacesAgain)
{
    RecordingChannel channel;
    // Declared after the channel and so destroyed before it: the service never refers to a channel
    // that is gone.
    Brisk::ScopedService<RequestChannel> requests(channel);
    // Kept only to compare addresses. The list is replaced by the toggle, so this pointer must not
    // be followed afterwards.
    const Brisk::DrawList* oldList = client_->RootDrawList();
    ASSERT_FALSE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS);

    client_->Display().RequestFullScreenToggle();
    Frame(0.02);
    EXPECT_TRUE(client_->Display().IsFullScreen());
    EXPECT_TRUE(display_.IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS);
    EXPECT_NE(ReadFile("client.cfg").find("fullscreen=true"), std::string::npos) << ReadFile("client.cfg");
    ASSERT_TRUE(display_.IsInitialised());
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    EXPECT_EQ(Back().Width(), layout.width);
    EXPECT_EQ(Back().Height(), layout.height);
    ASSERT_NE(client_->RootDrawList(), nullptr);
    EXPECT_NE(client_->RootDrawList(), oldList);
    EXPECT_TRUE(client_->Display().IsReentryAfterTogglePending());
    // The toggle itself is over within the frame, while the re-entry it asked for is still
    // pending; the two states are separate.
    EXPECT_FALSE(client_->Display().IsFullScreenToggleRunning());
    // The server is asked to put the player back where they were.
    const std::vector<uint8_t> leave = {14, 0, 6, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    ASSERT_EQ(channel.frames.size(), 1u);
    EXPECT_EQ(channel.frames[0], leave);
    EXPECT_NE(ReadFile("debug.log").find("Toggle fullscreen called."), std::string::npos);

    client_->Display().ToggleFullScreen();
    EXPECT_FALSE(client_->Display().IsFullScreen());
    EXPECT_FALSE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS);
    EXPECT_EQ(window_->ClientWidth(), layout.width);
    EXPECT_EQ(window_->ClientHeight(), layout.height);
    int x = -1, y = -1;
    SDL_GetWindowPosition(window_->Native(), &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_NE(ReadFile("client.cfg").find("fullscreen=false"), std::string::npos);
    // The way back sends a request of its own, which makes two frames in all, one for each toggle.
    EXPECT_EQ(channel.frames.size(), 2u);
}

TEST_F(DisplayModeTest, AfterTheToggleTheInputRouterWorksOnTheNewRootListAndHoldsNoOldWindow)
{
    RecordingChannel channel;
    Brisk::ScopedService<RequestChannel> requests(channel);
    // The router is built on the root list of this moment. The toggle makes another, so the router
    // has to be pointed at it, as GetDrawList() shows below.
    InputRouter router(*client_->RootDrawList(), *client_->Options(), {});
    client_->Input().AttachInputRouter(&router);
    auto* wnd = new Wnd(10, 10, 100, 100, 1.0);
    client_->RootDrawList()->Add(wnd, false);
    router.SetFocus(wnd);
    // Focus and capture are both set, since each is a separate pointer to a window of the old list
    // and each has to be cleared.
    router.SetCapture(wnd);
    ASSERT_EQ(router.GetFocus(), wnd);

    // From here on wnd belongs to a list that has been replaced, so the test no longer uses it.
    client_->Display().ToggleFullScreen();
    EXPECT_EQ(router.GetFocus(), nullptr);
    EXPECT_EQ(router.GetCapture(), nullptr);
    EXPECT_EQ(router.GetDrawList(), client_->RootDrawList());
    // Input now walks the new list without touching the old one's windows.
    EXPECT_TRUE(router.OnMouseMove(20, 20));
    // The router is a local, while the client belongs to the fixture and outlives the test's body,
    // so it is detached before it goes out of scope.
    client_->Input().AttachInputRouter(nullptr);
}

}  // namespace
}  // namespace FileDisplayModeTest

#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ButtonWnd.h"
#include "ui/TabWnd.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using UiTest::FrameColor;
constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr uint32_t kBackground = 0x102030;

// A two-tab strip and an auto-repeat button in a real window under a private X server,
// clicked with xdotool: the X server's pointer events come in as the game's messages,
// the strip switches tabs and tells its parent, and what the server shows is each
// tab's skin frame for its state (four frames: 0 pressed, 1 hovered, 2 normal, 3
// pressed and hovered).
class TabsAndButtonXvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(server_.Start(640, 480)) << "Xvfb did not start";
        Platform::WindowOptions options;
        options.x = 0;
        options.y = 0;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(device_.Init(*window_, kWidth, kHeight, false), 0);
        manager_ = std::make_unique<UiTest::TestWndManager>(kWidth, kHeight);
        parent_ = new UiTest::RecordingParentWnd();
        manager_->List().Add(parent_, false);
        xWindow_ = std::to_string(KvTest::X11WindowOf(window_->Native()));
    }
    void TearDown() override { manager_.reset(); }

    // Delivers what the server sent, draws and presents a frame; answers what the
    // server shows once it matches the frame, or an empty picture after 30 seconds.
    std::vector<uint32_t> Frame()
    {
        Platform::Message message;
        while (window_->TakeMessage(message))
            manager_->Deliver(message, UiTickMs());
        manager_->List().Update(0.016);
        device_.LockBackBuffer();
        device_.FillRect(device_.BackSurface(), Brisk::Rect{0, 0, kWidth, kHeight}, 0xFF000000u | kBackground);
        device_.UnlockBackBuffer();
        manager_->List().DrawAll();
        bool matched = false;
        UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
            *device_.BackSurface(), server_.DisplayName(), std::stoul(xWindow_), kWidth, kHeight,
            [&] { return device_.Present(); }, [] {}, matched);
        if (matched)
            return std::move(shown.pixels);
        return {};
    }
    // Runs frames until `done` holds (at most 30 seconds).
    template <typename Done>
    bool FramesUntil(Done done)
    {
        for (auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline;) {
            Frame();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    void Xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::string ignored;
        ASSERT_TRUE(KvTest::RunProgram(argv, ignored));
    }
    static uint32_t At(const std::vector<uint32_t>& shown, int x, int y) { return shown[size_t(y) * kWidth + size_t(x)]; }

    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"TabLeft", 4, 16, 16}, {"TabRight", 4, 16, 16}, {"Arrow", 4, 24, 24}}};
    std::unique_ptr<UiTest::TestWndManager> manager_;
    UiTest::RecordingParentWnd* parent_ = nullptr;
    std::string xWindow_;
};

TEST_F(TabsAndButtonXvfbTest, TabsSwitchAndAHeldButtonRepeatsUnderTheRealPointer)
{
    auto* tabs = new TabWnd(20, 20, 200, 30, "TabLeft", "TabRight", "Inbox", "Sent", true, 6);
    tabs->SetID(61);
    parent_->AttachChild(tabs, Wnd::kNextChildSlot, nullptr, false);
    auto* arrow = new ButtonWnd(20, 100, 0, 0, "Arrow", ButtonLook::kSkinSprite, false);
    arrow->SetID(62);
    arrow->SetAutoRepeat(true);
    parent_->AttachChild(arrow, Wnd::kNextChildSlot, nullptr, false);

    std::vector<uint32_t> shown = Frame();
    ASSERT_FALSE(shown.empty()) << "the server never showed the frame";
    // The left tab lit (frame 0), the right one normal (frame 2); a corner has no text.
    EXPECT_EQ(At(shown, 22, 22), FrameColor(0) & 0xFFFFFF);
    EXPECT_EQ(At(shown, 122, 22), FrameColor(2) & 0xFFFFFF);
    EXPECT_EQ(At(shown, 22, 102), FrameColor(2) & 0xFFFFFF);

    // A click on the right tab: it is lit (and hovered: frame 3), the left one normal.
    Xdotool({"mousemove", "--window", xWindow_, "170", "35", "click", "1"});
    ASSERT_TRUE(FramesUntil([&] { return !parent_->log.empty(); })) << "the click never arrived";
    EXPECT_EQ(parent_->log, (std::vector<std::string>{"command 61"}));
    EXPECT_FALSE(tabs->IsFirstTabSelected());
    shown = Frame();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(At(shown, 122, 22), FrameColor(3) & 0xFFFFFF);
    EXPECT_EQ(At(shown, 22, 22), FrameColor(2) & 0xFFFFFF);
    // The label of a lit tab is drawn too: some pixel of the tab is neither skin colour.
    int label = 0;
    for (int y = 20; y < 50; ++y)
        for (int x = 120; x < 220; ++x)
            label += At(shown, x, y) != (FrameColor(3) & 0xFFFFFF);
    EXPECT_GT(label, 20);

    // The button held down: one command at once, then repeats from 618 ms on.
    parent_->log.clear();
    Xdotool({"mousemove", "--window", xWindow_, "30", "110", "mousedown", "1"});
    ASSERT_TRUE(FramesUntil([&] { return arrow->IsButtonPressed(); }));
    shown = Frame();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(At(shown, 22, 102), FrameColor(3) & 0xFFFFFF);  // pressed and hovered
    EXPECT_TRUE(FramesUntil([&] { return parent_->log.size() >= 3; })) << parent_->log.size();
    Xdotool({"mouseup", "1"});
    ASSERT_TRUE(FramesUntil([&] { return !arrow->IsButtonPressed(); }));
    const size_t sent = parent_->log.size();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(parent_->log.size(), sent);  // the release and after: none
    for (const std::string& line : parent_->log)
        EXPECT_EQ(line, "command 62");
}

}  // namespace

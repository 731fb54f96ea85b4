#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ControlsScreen.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ListWnd.h"
#include "ui/ScrollBarWnd.h"
#include "ui/ThumbButtonWnd.h"
#include "ui/WndHelpers.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using S = UiTest::ControlsScreen;

uint32_t Rgb(uint32_t argb)
{
    return argb & 0xFFFFFF;
}

// The controls screen in a real window under a private X server, driven by xdotool
// as a player would: what reaches the controls is what the X server sent to the
// window, and what is checked is the controls' state and the pixels the server shows.
class ControlsUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(server_.Start(640, 480)) << "Xvfb did not start";
        Platform::WindowOptions options;
        options.x = 0;
        options.y = 0;
        options.width = S::kWidth;
        options.height = S::kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(device_.Init(*window_, S::kWidth, S::kHeight, false), 0);
        manager_ = std::make_unique<UiTest::TestWndManager>(S::kWidth, S::kHeight);
        screen_ = UiTest::BuildControlsScreen(*manager_);
        xWindow_ = std::to_string(KvTest::X11WindowOf(window_->Native()));
        device_.LockBackBuffer();
        device_.FillRect(device_.BackSurface(), Brisk::Rect{0, 0, S::kWidth, S::kHeight}, 0xFF000000u);
        device_.UnlockBackBuffer();
        manager_->List().InvalidateAll();
        Shown();  // mapped and drawn before the pointer moves
    }
    void TearDown() override { manager_.reset(); }

    void Xdo(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        std::string output;
        ASSERT_TRUE(KvTest::RunProgram(arguments, output)) << output;
    }
    void MoveTo(int x, int y) { Xdo({"mousemove", "--window", xWindow_, std::to_string(x), std::to_string(y)}); }

    // Delivers what the window receives, a frame at a time, until the condition holds.
    template <typename Condition> bool PumpUntil(Condition condition)
    {
        for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
            Platform::Message message;
            while (window_->TakeMessage(message))
                manager_->Deliver(message, UiTickMs());
            manager_->List().Update(0.016);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Redraws what changed, as the game's frames do (so a change the controls forgot
    // to mark shows as stale pixels), and answers what the X server shows once it
    // shows the frame.
    UiTest::ScreenPixels Shown()
    {
        manager_->List().Draw();
        bool matched = false;
        UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
            *device_.BackSurface(), server_.DisplayName(), std::stoul(xWindow_), S::kWidth, S::kHeight,
            [&] { return device_.Present(); },
            [&] {
                Platform::Message message;
                while (window_->TakeMessage(message))
                    manager_->Deliver(message, UiTickMs());
            },
            matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        return shown;
    }

    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    UiTest::SkinRegistry skins_{UiTest::ControlSkins()};
    std::unique_ptr<UiTest::TestWndManager> manager_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::ControlsScreen screen_;
    std::string xWindow_;
};

constexpr int kRowsLeft = S::kListX + S::kListMargin;
constexpr int kRowsTop = S::kListY + S::kListMargin;

TEST_F(ControlsUnderXvfb, AClickSelectsARowAndLightsIt)
{
    UiTest::ScreenPixels before = Shown();
    EXPECT_EQ(before.At(S::kListX + 2, S::kListY + 2), Rgb(S::kFrameColor));
    EXPECT_EQ(before.At(kRowsLeft + 1, kRowsTop + 3 * S::kRowHeight + 1), Rgb(S::kRowColor));
    UiTest::WriteScreenshot(before, "ui-controls-before.ppm");

    MoveTo(kRowsLeft + 60, kRowsTop + 3 * S::kRowHeight + 10);
    Xdo({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return screen_.list->GetSelectedIndex() == 3; }));
    EXPECT_EQ(screen_.owner->log, (std::vector<std::string>{"select 1 3"}));
    // The pointer leaves: the selected row stays lit, the others are not.
    MoveTo(S::kListX + S::kListWidth + 20, 200);
    ASSERT_TRUE(PumpUntil([&] { return manager_->Input().MouseX() == S::kListX + S::kListWidth + 20; }));
    UiTest::ScreenPixels after = Shown();
    UiTest::WriteScreenshot(after, "ui-controls-selected.ppm");
    const uint32_t lit = Rgb(UiTest::FrameColor(1, S::kRowColor));
    EXPECT_EQ(after.At(kRowsLeft + 1, kRowsTop + 3 * S::kRowHeight + 1), lit);
    EXPECT_EQ(after.At(kRowsLeft + 1, kRowsTop + 2 * S::kRowHeight + 1), Rgb(S::kRowColor));
    UiTest::InkBox lit3 = UiTest::Find(after, [&](uint32_t p) { return p == lit; });
    EXPECT_GE(lit3.top, kRowsTop + 3 * S::kRowHeight);
    EXPECT_LT(lit3.bottom, kRowsTop + 4 * S::kRowHeight);
    EXPECT_LT(lit3.right, S::kListX + S::kListWidth - S::kListMargin - S::kListBarWidth);  // the row stops at the list's bar
}

TEST_F(ControlsUnderXvfb, DraggingTheThumbMovesTheBarAndTheWheelSteps)
{
    ScrollBarWnd* bar = screen_.bar;
    ThumbButtonWnd* thumb = bar->GetThumb();
    const int thumbTop = thumb->GetY();
    const int travel = bar->GetTrackHeight() - thumb->GetHeight();
    MoveTo(S::kBarX + 12, thumbTop + 5);
    Xdo({"mousedown", "1"});
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetCapture() == thumb; }));
    MoveTo(S::kBarX + 12, thumbTop + 5 + 90);
    ASSERT_TRUE(PumpUntil([&] { return thumb->GetY() == thumbTop + 90; }));
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetCapture() == nullptr; }));
    const int expected = static_cast<int>(1800.0f * (90.0f / static_cast<float>(travel)) + 0.5f);
    EXPECT_EQ(bar->GetPosition(), expected);
    EXPECT_EQ(screen_.owner->log.back(), "scroll 2 " + std::to_string(expected / 1801.0f) + " v");
    UiTest::ScreenPixels dragged = Shown();
    UiTest::WriteScreenshot(dragged, "ui-controls-dragged.ppm");
    // Down the middle of the bar: the arrow, the track, the thumb where it was dragged, the track.
    int first = -1;
    int last = -1;
    for (int y = 0; y < S::kHeight; ++y)
        if (dragged.At(S::kBarX + 12, y) == Rgb(S::kThumbColor))
            last = y, first = first < 0 ? y : first;
    EXPECT_EQ(first, thumbTop + 90);
    EXPECT_EQ(last, thumbTop + 90 + thumb->GetHeight() - 1);
    EXPECT_EQ(dragged.At(S::kBarX + 12, S::kBarY + 2), Rgb(UiTest::FrameColor(1, S::kArrowColor)));  // two frames: 1 unlit
    EXPECT_EQ(dragged.At(S::kBarX + 12, thumbTop + 5), Rgb(S::kTrackColor));

    // A wheel notch toward the player over the owner's text area steps the bar once;
    // over the list it scrolls the list by one row.
    MoveTo(S::kListX + S::kListWidth + 20, 100);
    Xdo({"click", "5"});
    ASSERT_TRUE(PumpUntil([&] { return bar->GetPosition() == expected + 20; }));
    ScrollBarWnd* listBar = screen_.list->GetScrollBar();
    MoveTo(kRowsLeft + 60, 100);
    Xdo({"click", "5"});
    ASSERT_TRUE(PumpUntil([&] { return listBar->GetPosition() == S::kRowHeight; }));
    EXPECT_LT(screen_.list->GetScrollOffset(), 0);
    EXPECT_EQ(bar->GetPosition(), expected + 20);
    UiTest::ScreenPixels scrolled = Shown();
    UiTest::WriteScreenshot(scrolled, "ui-controls-scrolled.ppm");
    // The list's thumb left the top of its track.
    const int listThumbX = listBar->GetX() + S::kListBarWidth / 2;
    EXPECT_EQ(scrolled.At(listThumbX, listBar->GetY() + S::kListBarWidth + 1), Rgb(S::kTrackColor));
    EXPECT_EQ(scrolled.At(listThumbX, listBar->GetThumb()->GetY() + 1), Rgb(S::kThumbColor));
}

}  // namespace

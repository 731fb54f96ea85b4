#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/TabWnd.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileTabsAndButtonXvfbTest {
namespace {

using UiTest::FrameColor;
constexpr int kWidth = 320;
constexpr int kHeight = 160;
constexpr uint32_t kBackground = 0x102030;

// A two-tab strip and an auto-repeat button in a real window under a private X server,
// clicked with xdotool: the X server's pointer events come in as the game's messages,
// the strip switches tabs and tells its parent, and what the server shows is each
// tab's skin frame for its state (four frames: 0 pressed, 1 hovered, 2 normal, 3
// pressed and hovered).
class TabsAndButtonXvfbTest : public UiTest::XvfbWndFixture {
protected:
    TabsAndButtonXvfbTest() : XvfbWndFixture(640, 480, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        parent_ = new UiTest::RecordingParentWnd();
        manager_->List().Add(parent_, false);
    }

    // Delivers what the server sent, draws and presents a frame; answers what the
    // server shows once it matches the frame, or an empty picture after 30 seconds.
    KvTest::ScreenPixels Frame()
    {
        Pump();
        manager_->List().Update(0.016);
        xvfb_.Fill(0xFF000000u | kBackground);
        manager_->List().DrawAll();
        bool matched = false;
        KvTest::ScreenPixels shown = xvfb_.Show([] {}, matched);
        if (!matched)
            shown.pixels.clear();
        return shown;
    }
    // Runs frames until `done` holds (at most 30 seconds).
    template <typename Done> bool FramesUntil(Done done)
    {
        return KvTest::StepUntil(std::chrono::seconds(30), std::chrono::milliseconds(20), [&] { Frame(); }, done);
    }

    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"TabLeft", 4, 16, 16}, {"TabRight", 4, 16, 16}, {"Arrow", 4, 24, 24}}};
    UiTest::RecordingParentWnd* parent_ = nullptr;
};

TEST_F(TabsAndButtonXvfbTest, TabsSwitchAndAHeldButtonRepeatsUnderTheRealPointer)
{
    auto* tabs = new TabWnd({ .x = 20, .y = 20, .width = 200, .height = 30, .leftSkin = "TabLeft", .rightSkin = "TabRight", .leftText = "Inbox", .rightText = "Sent", .labelInsetY = 6 });
    tabs->SetID(61);
    parent_->AttachChild(tabs, Wnd::kNextChildSlot, nullptr, false);
    auto* arrow = new ButtonWnd(20, 100, 0, 0, "Arrow", ButtonLook::kSkinSprite, false);
    arrow->SetID(62);
    arrow->SetAutoRepeat(true);
    parent_->AttachChild(arrow, Wnd::kNextChildSlot, nullptr, false);

    KvTest::ScreenPixels shown = Frame();
    ASSERT_FALSE(shown.pixels.empty()) << "the server never showed the frame";
    // The left tab lit (frame 0), the right one normal (frame 2); a corner has no text.
    EXPECT_EQ(shown.At(22, 22), FrameColor(0) & 0xFFFFFF);
    EXPECT_EQ(shown.At(122, 22), FrameColor(2) & 0xFFFFFF);
    EXPECT_EQ(shown.At(22, 102), FrameColor(2) & 0xFFFFFF);

    // A click on the right tab: it is lit (and hovered: frame 3), the left one normal.
    Xdo({"mousemove", "--window", xvfb_.XWindowId(), "170", "35", "click", "1"});
    ASSERT_TRUE(FramesUntil([&] { return !parent_->log.empty(); })) << "the click never arrived";
    EXPECT_EQ(parent_->log, (std::vector<std::string>{"command 61"}));
    EXPECT_FALSE(tabs->IsFirstTabSelected());
    shown = Frame();
    ASSERT_FALSE(shown.pixels.empty());
    EXPECT_EQ(shown.At(122, 22), FrameColor(3) & 0xFFFFFF);
    EXPECT_EQ(shown.At(22, 22), FrameColor(2) & 0xFFFFFF);
    // The label of a lit tab is drawn too: some pixel of the tab is neither skin colour.
    int label = 0;
    for (int y = 20; y < 50; ++y)
        for (int x = 120; x < 220; ++x)
            label += shown.At(x, y) != (FrameColor(3) & 0xFFFFFF);
    EXPECT_GT(label, 20);

    // The button held down: one command at once, then repeats from 618 ms on.
    parent_->log.clear();
    Xdo({"mousemove", "--window", xvfb_.XWindowId(), "30", "110", "mousedown", "1"});
    ASSERT_TRUE(FramesUntil([&] { return arrow->IsButtonPressed(); }));
    shown = Frame();
    ASSERT_FALSE(shown.pixels.empty());
    EXPECT_EQ(shown.At(22, 102), FrameColor(3) & 0xFFFFFF);  // pressed and hovered
    EXPECT_TRUE(FramesUntil([&] { return parent_->log.size() >= 3; })) << parent_->log.size();
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(FramesUntil([&] { return !arrow->IsButtonPressed(); }));
    const size_t sent = parent_->log.size();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(parent_->log.size(), sent);  // the release and after: none
    for (const std::string& line : parent_->log)
        EXPECT_EQ(line, "command 62");
}

}  // namespace

}  // namespace FileTabsAndButtonXvfbTest

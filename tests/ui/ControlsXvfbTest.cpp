#include "tests/support/ScreenPixels.h"
#include "tests/ui/ControlsScreen.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/RadioButtonGroupWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/SliderThumb.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/TabWnd.h"
#include "ui/widgets/ThumbButtonWnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using KvTest::Rgb;
using S = UiTest::ControlsScreen;

// The controls screen in a real window under a private X server, driven by xdotool
// as a player would: what reaches the controls is what the X server sent to the
// window, and what is checked is the controls' state and the pixels the server shows.
class ControlsUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    ControlsUnderXvfb() : XvfbWndFixture(640, 480, S::kWidth, S::kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        screen_ = UiTest::BuildControlsScreen(*manager_);
        manager_->List().InvalidateAll();
        Shown();  // mapped and drawn before the pointer moves
    }

    UiTest::SkinRegistry skins_{UiTest::ControlSkins()};
    UiTest::RecordingUiSounds sounds_;
    UiTest::ControlsScreen screen_;
};

constexpr int kRowsLeft = S::kListX + S::kListMargin;
constexpr int kRowsTop = S::kListY + S::kListMargin;

TEST_F(ControlsUnderXvfb, AClickSelectsARowAndLightsIt)
{
    KvTest::ScreenPixels before = Shown();
    EXPECT_EQ(before.At(S::kListX + 2, S::kListY + 2), Rgb(S::kFrameColor));
    EXPECT_EQ(before.At(kRowsLeft + 1, kRowsTop + 3 * S::kRowHeight + 1), Rgb(S::kRowColor));
    KvTest::WriteScreenshot(before, "ui-controls-before.ppm");

    MoveTo(kRowsLeft + 60, kRowsTop + 3 * S::kRowHeight + 10);
    Xdo({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return screen_.list->GetSelectedIndex() == 3; }));
    EXPECT_EQ(screen_.owner->log, (std::vector<std::string>{"select 1 3"}));
    // The pointer leaves: the selected row stays lit, the others are not.
    MoveTo(S::kListX + S::kListWidth + 20, 200);
    ASSERT_TRUE(PumpUntil([&] { return manager_->Input().MouseX() == S::kListX + S::kListWidth + 20; }));
    KvTest::ScreenPixels after = Shown();
    KvTest::WriteScreenshot(after, "ui-controls-selected.ppm");
    const uint32_t lit = Rgb(UiTest::FrameColor(1, S::kRowColor));
    EXPECT_EQ(after.At(kRowsLeft + 1, kRowsTop + 3 * S::kRowHeight + 1), lit);
    EXPECT_EQ(after.At(kRowsLeft + 1, kRowsTop + 2 * S::kRowHeight + 1), Rgb(S::kRowColor));
    KvTest::InkBox lit3 = KvTest::Find(after, [&](uint32_t p) { return p == lit; });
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
    KvTest::ScreenPixels dragged = Shown();
    KvTest::WriteScreenshot(dragged, "ui-controls-dragged.ppm");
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
    KvTest::ScreenPixels scrolled = Shown();
    KvTest::WriteScreenshot(scrolled, "ui-controls-scrolled.ppm");
    // The list's thumb left the top of its track.
    const int listThumbX = listBar->GetX() + S::kListBarWidth / 2;
    EXPECT_EQ(scrolled.At(listThumbX, listBar->GetY() + S::kListBarWidth + 1), Rgb(S::kTrackColor));
    EXPECT_EQ(scrolled.At(listThumbX, listBar->GetThumb()->GetY() + 1), Rgb(S::kThumbColor));
}

bool Logged(const std::vector<std::string>& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// Each control of the column driven as a player would, one after the other on the
// same screen, so a control that takes what was meant for its neighbour shows.
TEST_F(ControlsUnderXvfb, EveryControlAnswersThePointerAndTheKeys)
{
    UiTest::RecordingTooltipHost hints(manager_->Input());
    std::vector<std::string>& log = screen_.owner->log;

    // The button: a click tells the owner; resting on it shows its hint after two
    // seconds, and leaving it hides the hint.
    ClickAt(S::kColumnX + S::kButtonWidth / 2, S::kButtonY + S::kButtonHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return Logged(log, "command " + std::to_string(S::kButtonId)); }));
    ASSERT_TRUE(PumpUntil([&] { return !hints.log.empty(); })) << "the hint never showed";
    EXPECT_EQ(hints.log.front().rfind("show ", 0), 0u) << hints.log.front();
    EXPECT_NE(hints.log.front().find(S::kButtonHint), std::string::npos) << hints.log.front();

    // The radio group: a click on the third button lights it alone.
    RadioButtonGroupWnd* radio = screen_.radio;
    ButtonWnd* high = radio->GetButtons().at(2);
    ClickAt(high->GetX() + high->GetWidth() / 2, high->GetY() + high->GetHeight() / 2);
    ASSERT_TRUE(PumpUntil([&] { return radio->GetSelectedIndex() == 2; }));
    EXPECT_EQ(hints.log.back(), "hide " + std::to_string(S::kButtonId));
    EXPECT_TRUE(Logged(log, "command " + std::to_string(S::kRadioId)));

    // The tab strip: a click on the unlit tab switches.
    ClickAt(S::kColumnX + S::kColumnWidth * 3 / 4, S::kTabsY + S::kTabsHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return !screen_.tabs->IsFirstTabSelected(); }));
    EXPECT_TRUE(Logged(log, "command " + std::to_string(S::kTabsId)));

    // The slider: its thumb dragged 100 pixels right; the value follows the thumb's centre.
    SliderWnd* slider = screen_.slider;
    Wnd* thumb = slider->GetThumb();
    const int thumbX = thumb->GetX();
    const int grabY = thumb->GetY() + thumb->GetHeight() / 2;
    MoveTo(thumbX + thumb->GetWidth() / 2, grabY);
    Xdo({"mousedown", "1"});
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetCapture() != nullptr; }));
    MoveTo(thumbX + thumb->GetWidth() / 2 + 100, grabY);
    ASSERT_TRUE(PumpUntil([&] { return thumb->GetX() == thumbX + 100; })) << thumb->GetX();
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetCapture() == nullptr; }));
    const float centre = static_cast<float>(thumb->GetX() + thumb->GetWidth() / 2 - S::kColumnX) / S::kColumnWidth;
    EXPECT_NEAR(slider->GetValue(), centre, 0.01f);
    ASSERT_FALSE(screen_.owner->sliderNotices.empty());
    EXPECT_EQ(screen_.owner->sliderNotices.back().sender, S::kSliderId);
    EXPECT_NE(screen_.owner->sliderNotices.back().flags & SliderWnd::kFinal, 0);

    // The drop-down: a click opens its list below it, a click on a row picks it.
    DropDownListWnd* drop = screen_.drop;
    ClickAt(S::kColumnX + S::kDropWidth / 2, S::kDropY + S::kDropHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return drop->GetOpenList() != nullptr; }));
    EXPECT_EQ(drop->GetOpenList()->GetY(), S::kDropY + S::kDropHeight);
    KvTest::ScreenPixels open = Shown();
    KvTest::WriteScreenshot(open, "ui-every-control-drop-open.ppm");
    ClickAt(S::kColumnX + S::kDropWidth / 2, S::kDropY + S::kDropHeight + 2 * 24 + 10);
    ASSERT_TRUE(PumpUntil([&] { return drop->GetOpenList() == nullptr; }));
    EXPECT_EQ(drop->GetSelectedIndex(), 2);
    EXPECT_EQ(drop->GetButton()->GetText(), "Sort: choice 2");
    EXPECT_TRUE(Logged(log, "select " + std::to_string(S::kDropId) + " 2"));

    // The wheel over the list scrolls it by a row, and leaves the controls alone.
    MoveTo(kRowsLeft + 60, 100);
    Xdo({"click", "5"});
    ASSERT_TRUE(PumpUntil([&] { return screen_.list->GetScrollBar()->GetPosition() == S::kRowHeight; }));
    EXPECT_EQ(drop->GetSelectedIndex(), 2);

    // The edit field: a click gives it the keys, and what is typed lands in it alone.
    ClickAt(S::kColumnX + 20, S::kEditY + S::kEditHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetFocus() == screen_.edit; }));
    ASSERT_TRUE(TakeKeyboard()) << "the window never got the X focus";
    Xdo({"type", "--delay", "20", "Pilot 7"});
    ASSERT_TRUE(PumpUntil([&] { return screen_.edit->GetText() == "Pilot 7"; })) << screen_.edit->GetText();
    EXPECT_EQ(screen_.owner->lastTextSender, S::kEditId);

    // The pointer rests on the owner's bare area; what the server shows is each
    // control's look for its new state.
    MoveTo(S::kListX + S::kListWidth + 20, 200);
    ASSERT_TRUE(PumpUntil([&] { return manager_->Input().MouseX() == S::kListX + S::kListWidth + 20; }));
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "ui-every-control.ppm");
    EXPECT_EQ(shown.At(S::kPanelX + 2, S::kPanelY + 2), Rgb(S::kPanelColor));
    // The closed list left nothing behind.
    EXPECT_EQ(shown.At(S::kColumnX + 5, S::kDropY + S::kDropHeight + 30), Rgb(S::kBackdropColor));
    // The tabs: the right one lit (frame 0), the left one normal (frame 2).
    EXPECT_EQ(shown.At(S::kColumnX + S::kColumnWidth / 2 + 2, S::kTabsY + 2), Rgb(UiTest::FrameColor(0, S::kTabColor)));
    EXPECT_EQ(shown.At(S::kColumnX + 2, S::kTabsY + 2), Rgb(UiTest::FrameColor(2, S::kTabColor)));
    // The radio group: the lit button looks unlike the two others, which look alike.
    auto corner = [&](const Wnd* w) { return shown.At(w->GetX() + 2, w->GetY() + 2); };
    const std::vector<ButtonWnd*>& buttons = radio->GetButtons();
    EXPECT_NE(corner(buttons[2]), corner(buttons[0]));
    EXPECT_EQ(corner(buttons[0]), corner(buttons[1]));
    // The slider's thumb where it was dropped.
    KvTest::InkBox thumbInk = KvTest::Find(shown, [&](uint32_t p) {
        return p == Rgb(S::kSliderThumbColor) || p == Rgb(UiTest::FrameColor(1, S::kSliderThumbColor));
    });
    EXPECT_EQ(thumbInk.left, thumb->GetX());
    EXPECT_EQ(thumbInk.right, thumb->GetX() + thumb->GetWidth() - 1);
    // The text window and the typed text are drawn: light ink in their boxes.
    auto inkIn = [&](int left, int top, int width, int height) {
        int ink = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                ink += (shown.At(x, y) & 0xFF) > 0x90;
        return ink;
    };
    EXPECT_GT(inkIn(S::kColumnX, S::kTextY, S::kTextWidth, S::kTextHeight), 20);
    EXPECT_GT(inkIn(S::kColumnX, S::kEditY, S::kEditWidth, S::kEditHeight), 20);
}

}  // namespace

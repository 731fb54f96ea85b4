/*
 * Drives a slider with button, motion and key events fed to a real window, and by direct calls,
 * then compares the thumb's centre, the slider's value and the notices its parent recorded. The
 * value is the centre's distance from the slider's left edge divided by the slider's width, so
 * positions and fractions can be worked out from each other. Moves by pointer or key reach the
 * parent with flags telling how they happened, while SetFraction and SetValue are silent. The
 * active look is tested along the way, and its timeout is reached by advancing clock_.
 */
#include "ui/widgets/SliderWnd.h"

#include "engine/draw/StretchSprite.h"
#include "platform/input/VirtualKeys.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/widgets/SliderThumb.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;
namespace VK = Platform::VirtualKey;

// Sliders under a parent (20, 20, 300, 150) in the manager's list of a real window,
// with two-frame thumb and track skins.
class SliderWndTest : public UiTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd(20, 20, 300, 150);
        manager_.List().Add(parent_, false);
    }
    // The default slider starts at x 50 and is 200 wide, so one pixel is 1/200 of the value; the
    // default id 5 is the sender expected in the notices.
    SliderWnd* AddSlider(int x = 50, int y = 60, int width = 200, int height = 30, int id = 5)
    {
        auto* slider = new SliderWnd({ .x = x,
            .y = y,
            .width = width,
            .height = height,
            .thumbSkin = "SliderThumb",
            .trackSkin = "SliderTrack",
            .scaledThumb = true,
            .activatable = true });
        slider->SetID(id);
        parent_->AttachChild(slider, Wnd::kNextChildSlot, nullptr, false);
        return slider;
    }
    // Halves are rounded down, which gives the middle pixel of an odd width: a 13-wide thumb at x
    // 4 has its centre at 4 + 6 = 10.
    static int CenterOf(const SliderWnd& slider) { return slider.GetThumb()->GetX() + slider.GetThumb()->GetWidth() / 2; }
    void Key(SDL_Scancode code)
    {
        feed_->Key(true, code, 0);
        feed_->Key(false, code, 0);
        Pump();
    }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"SliderThumb", 2, 8, 8}, {"SliderTrack", 2, 8, 8}}};
    RecordingParentWnd* parent_ = nullptr;
};

TEST_F(SliderWndTest, TheThumbIsSizedByWidthOrFixedAndSitsOnePixelAboveTheMiddle)
{
    struct Case {
        int width;
        bool scaled;
        int thumbWidth, thumbHeight;
    };
    // A scaled thumb follows the slider's width and is twice as high as wide; a fixed one stays 47
    // by 49, even though that is higher than the 30-pixel slider.
    for (const Case& c : {Case{220, true, 13, 26}, Case{120, true, 11, 22}, Case{220, false, 47, 49}, Case{120, false, 47, 49}}) {
        SliderWnd slider({ .x = 10,
            .y = 100,
            .width = c.width,
            .height = 30,
            .thumbSkin = "SliderThumb",
            .trackSkin = "SliderTrack",
            .scaledThumb = c.scaled,
            .activatable = true });
        EXPECT_EQ(slider.GetThumb()->GetWidth(), c.thumbWidth) << c.width;
        EXPECT_EQ(slider.GetThumb()->GetHeight(), c.thumbHeight) << c.width;
        // The middle is 115, so a 26-high thumb starts at 115 - 13 - 1 = 101 and a 49-high one at
        // 115 - 24 - 1 = 90.
        EXPECT_EQ(slider.GetThumb()->GetY(), 100 + 15 - c.thumbHeight / 2 - 1);
        EXPECT_EQ(CenterOf(slider), 10);  // at fraction 0 the centre is on the left edge
        // The 8-pixel track starts at 110 and has its centre at 114, the same line as the thumb's
        // centre.
        EXPECT_EQ(slider.GetTrack()->GetY(), 100 + 15 - 5);
        EXPECT_EQ(slider.GetTrack()->GetHeight(), 8);
    }
}

TEST_F(SliderWndTest, DraggingToEitherEndHoldsTheThumbThereAndSaysSo)
{
    SliderWnd* slider = AddSlider();
    const int grabY = slider->GetThumb()->GetY() + 5;
    // Grabbed 2 pixels right of its centre: the centre keeps that distance.
    feed_->Button(true, 52, grabY);
    Pump();
    EXPECT_EQ(manager_.GetCapture(), slider->GetThumb());
    MoveTo(102, grabY);
    // The pointer at 102 less the grab distance of 2 puts the centre at 100, which is (100 - 50) /
    // 200 = 0.25.
    EXPECT_EQ(CenterOf(*slider), 100);
    // One notice in all: the press alone sent none.
    ASSERT_EQ(parent_->sliderNotices.size(), 1u);
    EXPECT_EQ(parent_->sliderNotices[0].sender, 5);
    EXPECT_EQ(parent_->sliderNotices[0].flags, 0);
    EXPECT_FLOAT_EQ(parent_->sliderNotices[0].value, 50.0f / 200.0f);

    MoveTo(400, grabY);  // past the last pixel
    // The centre stops on the slider's last pixel, 50 + 199 = 249, so the value is 199/200 and
    // never reaches 1.
    EXPECT_EQ(CenterOf(*slider), 249);
    EXPECT_FLOAT_EQ(slider->GetValue(), 199.0f / 200.0f);
    EXPECT_EQ(parent_->sliderNotices.back().flags, SliderWnd::kAtEnd);

    MoveTo(0, grabY);  // left of the slider
    EXPECT_EQ(slider->GetValue(), 0.0f);
    EXPECT_EQ(parent_->sliderNotices.back().flags, SliderWnd::kAtStart);

    feed_->Button(false, 0, grabY);
    Pump();
    EXPECT_EQ(manager_.GetCapture(), nullptr);
    // The release sends a notice of its own that repeats the end flag along with kFinal, though
    // the thumb has not moved since the last one.
    EXPECT_EQ(parent_->sliderNotices.back().flags, SliderWnd::kFinal | SliderWnd::kAtStart);
    EXPECT_EQ(parent_->sliderNotices.back().sender, 5);
    EXPECT_TRUE(slider->IsActive(true));  // the drag that moved made it active
    EXPECT_FALSE(slider->IsChanged());
}

TEST_F(SliderWndTest, SetFractionOneStopsJustShortOfTheEnd)
{
    SliderWnd* slider = AddSlider(50, 60, 200);
    slider->SetFraction(1.0f);
    EXPECT_EQ(CenterOf(*slider), 50 + 199);
    EXPECT_EQ(slider->GetValue(), SliderWnd::kMostFraction);
    EXPECT_TRUE(parent_->sliderNotices.empty());  // placing sends nothing
    // Values out of range are limited, not refused: 5 ends below 1 and -1 ends at exactly 0.
    slider->SetValue(5.0f);
    EXPECT_LT(slider->GetValue(), 1.0f);
    slider->SetValue(-1.0f);
    EXPECT_EQ(slider->GetValue(), 0.0f);
}

TEST_F(SliderWndTest, AClickOnTheThumbWithoutAMoveSendsTheFinalNoticeAndSwitchesTheActiveLook)
{
    SliderWnd* slider = AddSlider();
    slider->SetFraction(0.5f);
    const int x = CenterOf(*slider), y = slider->GetThumb()->GetY() + 3;
    Click(x, y);
    ASSERT_EQ(parent_->sliderNotices.size(), 1u);
    EXPECT_EQ(parent_->sliderNotices[0].flags, SliderWnd::kFinal);
    EXPECT_FLOAT_EQ(parent_->sliderNotices[0].value, 0.5f);
    EXPECT_TRUE(slider->IsActive(true));
    // The track's frame is read after a Tick; frame 1 is the active look and frame 0 the plain
    // one.
    slider->Tick(0.1);
    EXPECT_EQ(slider->GetTrack()->GetStretchSprite().GetCurrentFrame(), 1);
    // A second click on the unmoved thumb switches the active state off again.
    Click(x, y);
    EXPECT_FALSE(slider->IsActive(true));
    slider->Tick(0.1);
    EXPECT_EQ(slider->GetTrack()->GetStretchSprite().GetCurrentFrame(), 0);
    EXPECT_TRUE(sounds_.played.empty());  // the thumb never clicks
}

TEST_F(SliderWndTest, AClickOnTheTrackMovesTheThumbThereAsAFinalMove)
{
    SliderWnd* slider = AddSlider();
    // The thumb starts with its centre at 50, so x 150 hits bare track. No grab distance applies:
    // the centre lands on the pointer, at 100/200 = 0.5.
    Click(150, slider->GetTrack()->GetY() + 3);
    EXPECT_EQ(CenterOf(*slider), 150);
    ASSERT_EQ(parent_->sliderNotices.size(), 1u);
    EXPECT_EQ(parent_->sliderNotices[0].flags, SliderWnd::kFinal);
    EXPECT_FLOAT_EQ(parent_->sliderNotices[0].value, 0.5f);
}

TEST_F(SliderWndTest, KeysStepTheThumbWhileHighlightedOrUnderThePointer)
{
    SliderWnd* slider = AddSlider();
    slider->SetFraction(0.5f);
    // Neither highlighted nor under the pointer: not taken.
    MoveTo(5, 5);
    EXPECT_FALSE(slider->OnKeyDown(VK::Right));
    EXPECT_TRUE(parent_->sliderNotices.empty());

    // The pointer stays at (5, 5), so only the highlight lets the next keys through.
    slider->SetHighlightFlag(true);
    Key(SDL_SCANCODE_RIGHT);
    // Without SetKeyStep a key moves the centre by one pixel, from 150 to 151.
    EXPECT_EQ(CenterOf(*slider), 151);
    ASSERT_EQ(parent_->sliderNotices.size(), 1u);
    EXPECT_EQ(parent_->sliderNotices[0].flags, SliderWnd::kKeyMove);
    EXPECT_TRUE(slider->IsActive(true));
    // Up is not taken even while highlighted, although Right is.
    EXPECT_FALSE(slider->OnKeyDown(VK::Up));

    // The treasury step: Right moves 3, Left 2.
    slider->SetKeyStep(3);
    Key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(CenterOf(*slider), 154);
    Key(SDL_SCANCODE_LEFT);
    // Left goes one pixel less than the step set: 154 - 2 = 152.
    EXPECT_EQ(CenterOf(*slider), 152);

    // Under the pointer, without the highlight.
    slider->SetHighlightFlag(false);
    // The thumb is near 152, so the pointer at 100 is over the slider but not over the thumb, and
    // that is enough.
    MoveTo(100, slider->GetY() + 2);
    EXPECT_TRUE(slider->OnKeyDown(VK::Left));

    // Two minutes later the active look ends.
    slider->Tick(0.1);
    EXPECT_EQ(slider->GetTrack()->GetStretchSprite().GetCurrentFrame(), 1);
    // The clock moves by exactly kActiveMs, so the active look has already ended when that time is
    // reached, not only after it.
    clock_.Advance(SliderWnd::kActiveMs);
    slider->Tick(0.1);
    EXPECT_FALSE(slider->IsActive(true));
    EXPECT_EQ(slider->GetTrack()->GetStretchSprite().GetCurrentFrame(), 0);
}

TEST_F(SliderWndTest, ActivityFollowsTheSettings)
{
    // Without activatable, neither a fresh timestamp nor forcing has any effect; both are applied
    // before the one check.
    SliderWnd plain({ .width = 100, .height = 20, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true });
    plain.TouchTimestamp();
    plain.SetForcedActive(true);
    EXPECT_FALSE(plain.IsActive(true));  // never active
    SliderWnd forced(
        { .width = 100, .height = 20, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true, .activatable = true });
    forced.SetForcedActive(true);
    // IsActive(false) counts only forcing, while IsActive(true) also counts recent use, as the
    // touched slider below shows.
    EXPECT_TRUE(forced.IsActive(false));
    forced.SetForcedActive(false);
    EXPECT_FALSE(forced.IsActive(true));
    forced.TouchTimestamp();
    EXPECT_TRUE(forced.IsActive(true));
    EXPECT_FALSE(forced.IsActive(false));
}

TEST_F(SliderWndTest, WithTheParentLimitTheThumbStaysInsideTheParent)
{
    SliderWnd* slider = AddSlider(20, 60, 200);  // left edge on the parent's
    slider->MoveToFraction(0.0f);
    // A centre at 20 would leave half the thumb outside the parent, so the thumb's left edge is
    // held at 20 instead. The slider still counts as being at its start.
    EXPECT_EQ(slider->GetThumb()->GetX(), 20);
    EXPECT_TRUE(slider->IsAtStart());
    EXPECT_GT(CenterOf(*slider), 20);
    slider->SetLimitToParent(false);
    slider->MoveToFraction(0.0f);
    EXPECT_EQ(CenterOf(*slider), 20);
}

TEST_F(SliderWndTest, ASliderWithoutAParentMovesAndKeepsItsValueSilently)
{
    SliderWnd slider(
        { .width = 100, .height = 20, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true, .activatable = true });
    // The slider sits at x 0 and is 100 wide, so a centre at 40 gives 0.4. The move succeeds with
    // no parent to notify.
    EXPECT_TRUE(slider.MoveThumbTo(40, 0, SliderWnd::kFinal));
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.4f);
    EXPECT_TRUE(slider.OnSliderChanged(-1, -1.0f, SliderWnd::kFinal));
    EXPECT_TRUE(slider.IsActive(true));
}

}  // namespace

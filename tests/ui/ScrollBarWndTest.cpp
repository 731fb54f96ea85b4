#include "ui/widgets/ScrollBarWnd.h"

#include "platform/input/VirtualKeys.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/ThumbButtonWnd.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;
namespace VK = Platform::VirtualKey;

constexpr int kArrow = 24;
constexpr int kBarX = 280;
constexpr int kBarY = 10;
constexpr int kTrack = 400;

// A vertical bar with a 400-pixel track beside an owner area (10, 10) - (280, 458),
// in the manager's list of a real window.
class ScrollBarWndTest : public UiTest::WindowFixture {
protected:
    ScrollBarWndTest() : WindowFixture(320, 480) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        owner_ = new RecordingParentWnd(10, 10, 270, kTrack + 2 * kArrow);
        owner_->SetSwallowsClicks(false, false);
        manager_.List().Add(owner_, false);
        bar_ = new ScrollBarWnd({ .x = kBarX,
            .y = kBarY,
            .width = kArrow,
            .height = kTrack + 2 * kArrow,
            .skins = ScrollBarWnd::BlueVertical(),
            .arrowSize = kArrow });
        bar_->SetID(31);
        owner_->AttachChild(bar_, 2, nullptr, false);
    }
    std::vector<std::string>& Log() { return owner_->log; }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"BlueScrollBarInteriorVert", 1, 8, 8}, {"BlueScrollBarThumbVert", 1, 8, 8},
        {"BlueUpArrowButton32", 2, 8, 8}, {"BlueDownArrowButton32", 2, 8, 8}} };
    RecordingParentWnd* owner_ = nullptr;
    ScrollBarWnd* bar_ = nullptr;
};

TEST_F(ScrollBarWndTest, TheRangeGivesTheMaximumPagesAndThumbLength)
{
    struct Case {
        int count, visible, step;
        int content, page, maximum, maximumSteps, pages, thumb;
    };
    const Case cases[] = {
        {100, 10, 20, 2000, 200, 1800, 90, 10, 40},  // a tenth of the track
        {100, 50, 20, 2000, 1000, 1000, 50, 2, 200},
        {5, 10, 20, 100, 100, 0, 0, 1, kTrack},  // everything shown: the thumb fills the track
        {1000, 10, 20, 20000, 200, 19800, 990, 100, 40},  // never below a tenth
    };
    EXPECT_EQ(bar_->GetTrackHeight(), kTrack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        bar_->SetRange(c.count, c.visible, c.step, false);
        EXPECT_EQ(bar_->GetContentSize(), c.content);
        EXPECT_EQ(bar_->GetPageSize(), c.page);
        EXPECT_EQ(bar_->GetMaximum(), c.maximum);
        EXPECT_EQ(bar_->GetMaximumSteps(), c.maximumSteps);
        EXPECT_EQ(bar_->GetPageCount(), c.pages);
        EXPECT_EQ(bar_->GetThumb()->GetHeight(), c.thumb);
    }
    EXPECT_TRUE(Log().empty());  // setting the range is no notice
}

TEST_F(ScrollBarWndTest, PositionsAreLimitedAndOnlyThePlayersMovesAreReported)
{
    bar_->SetRange(100, 10, 20, false);
    bar_->SetPosition(5000, true);
    EXPECT_EQ(bar_->GetPosition(), 1800);
    EXPECT_EQ(Log(), (std::vector<std::string>{"scroll 31 " + std::to_string(1800.0f / 1801.0f) + " v"}));
    EXPECT_FLOAT_EQ(bar_->GetScrollFraction(), 1800.0f / 1801.0f);
    // The thumb sits at the end of the track.
    EXPECT_EQ(bar_->GetThumb()->GetY(), kBarY + kArrow + kTrack - 40);
    EXPECT_TRUE(bar_->IsAtEnd());
    bar_->SetPosition(1799, false);
    EXPECT_TRUE(bar_->IsAtEnd());
    bar_->SetPosition(-5, false);
    EXPECT_EQ(bar_->GetPosition(), 0);
    EXPECT_EQ(bar_->GetThumb()->GetY(), kBarY + kArrow);
    // Home and End move without a notice; Page Down pages by page - step; Down steps.
    Log().clear();
    EXPECT_TRUE(bar_->OnKeyDown(VK::End));
    EXPECT_EQ(bar_->GetPosition(), 1800);
    EXPECT_TRUE(bar_->OnKeyDown(VK::Home));
    EXPECT_EQ(bar_->GetPosition(), 0);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(bar_->OnKeyDown(VK::PageUp));  // at the start: handled, nothing moves
    EXPECT_EQ(bar_->GetPosition(), 0);
    EXPECT_TRUE(bar_->OnKeyDown(VK::PageDown));
    EXPECT_EQ(bar_->GetPosition(), 180);
    EXPECT_FALSE(bar_->OnKeyDown(VK::Down));  // steps, and is still offered to others
    EXPECT_EQ(bar_->GetPosition(), 200);
    EXPECT_EQ(Log().size(), 2u);
    // A maximum of 0 sends nothing, and with one page every scroll key is passed on.
    bar_->SetRange(5, 10, 20, false);
    Log().clear();
    EXPECT_FALSE(bar_->OnKeyDown(VK::PageDown));
    EXPECT_FALSE(bar_->OnKeyDown(VK::End));
    bar_->SetPosition(40, true);
    EXPECT_TRUE(Log().empty());
}

TEST_F(ScrollBarWndTest, ArrowsTrackAndThumbMoveTheBar)
{
    bar_->SetRange(100, 10, 20, false);
    // The down arrow, held: one step at the first tick, none on release.
    feed_->Button(true, kBarX + 5, kBarY + kTrack + kArrow + 5);
    Pump();
    manager_.List().Update(0.016);
    feed_->Button(false, kBarX + 5, kBarY + kTrack + kArrow + 5);
    Pump();
    EXPECT_EQ(bar_->GetPosition(), 20);
    // A release over the track below the thumb pages forward, above it backward.
    Click(kBarX + 5, kBarY + 300);
    EXPECT_EQ(bar_->GetPosition(), 200);
    Click(kBarX + 5, kBarY + kArrow + 2);
    EXPECT_EQ(bar_->GetPosition(), 20);
    // Dragging the thumb to the middle of its travel: position 900 of 1800.
    const int thumbY = bar_->GetThumb()->GetY();
    const int travel = kTrack - 40;
    feed_->Button(true, kBarX + 5, thumbY + 5);
    Pump();
    EXPECT_EQ(manager_.GetCapture(), bar_->GetThumb());
    const int target = kBarY + kArrow + travel / 2;
    feed_->Motion(kBarX + 5, target + 5);
    feed_->Motion(kBarX + 100, target + 5);  // sideways: the capture keeps it
    feed_->Button(false, kBarX + 100, target + 5);
    Pump();
    EXPECT_EQ(manager_.GetCapture(), nullptr);
    EXPECT_EQ(bar_->GetThumb()->GetY(), target);
    EXPECT_EQ(bar_->GetPosition(), 900);
    EXPECT_EQ(Log().back(), "scroll 31 " + std::to_string(900.0f / 1801.0f) + " v");
    // Dragged far past the end: the thumb stops at the end, the position at the maximum.
    bar_->ThumbDraggedTo(0, 10000, true);
    EXPECT_EQ(bar_->GetPosition(), 1800);
}

TEST_F(ScrollBarWndTest, TheWheelStepsFasterOnLongRangesWhenTurnedQuickly)
{
    struct Case {
        int count;  // of steps of 1: GetStepCount(true) = count - 10
        int delta;
        uint32_t sinceLast;
        int steps;
    };
    const Case cases[] = {
        {110, -120, 90, 1},
        {110, -120, 200, 1},
        {110, -120, 30, 3},
        {160, -120, 30, 4},
        {160, 120, 30, -4},
        {110, -60, 500, 1},
        {110, -39, 500, 0},
        {50, -120, 30, 3},
    };
    MoveTo(100, 100);  // over the owner
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + std::to_string(c.delta) + " " + std::to_string(c.sinceLast));
        bar_->SetRange(c.count, 10, 1, false);
        bar_->SetPosition(20, false);
        EXPECT_TRUE(bar_->OnMouseWheel(-120));  // the notch before
        bar_->SetPosition(20, false);
        clock_.Advance(c.sinceLast);
        EXPECT_TRUE(bar_->OnMouseWheel(c.delta));
        EXPECT_EQ(bar_->GetPosition() - 20, c.steps);
        clock_.Advance(1000);
    }
}

TEST_F(ScrollBarWndTest, TheWheelActsOverItsAreaOnly)
{
    bar_->SetRange(100, 10, 20, false);
    // A real notch toward the player over the owner steps once.
    MoveTo(100, 100);
    feed_->Wheel(-1.0f);
    Pump();
    EXPECT_EQ(bar_->GetPosition(), 20);
    // Over the bar itself the owner's area does not hold: nothing without a hit rectangle.
    MoveTo(kBarX + 5, 200);
    EXPECT_FALSE(bar_->OnMouseWheel(-120));
    // With the hit rectangle of the owner's area it scrolls over both.
    bar_->SetHitRect(10, 10, kBarX, kBarY + kTrack + 2 * kArrow);
    clock_.Advance(1000);
    EXPECT_TRUE(bar_->OnMouseWheel(-120));
    EXPECT_EQ(bar_->GetPosition(), 40);
    MoveTo(305, 200);
    EXPECT_FALSE(bar_->OnMouseWheel(-120));
    // A moved bar takes its hit rectangle along; a hidden or wheel-disabled one ignores it.
    bar_->MoveTo(kBarX - 10, kBarY, false, true);
    clock_.Advance(1000);
    MoveTo(kBarX + 12, 200);
    EXPECT_TRUE(bar_->OnMouseWheel(-120));
    bar_->SetWheelDisabled(true);
    EXPECT_FALSE(bar_->OnMouseWheel(-120));
    bar_->SetWheelDisabled(false);
    bar_->Hide();
    EXPECT_FALSE(bar_->OnMouseWheel(-120));
}

TEST_F(ScrollBarWndTest, AShortBarHidesItsArrows)
{
    bar_->SetHeight(30);
    EXPECT_EQ(bar_->GetHeight(), 2 * kArrow);
    EXPECT_TRUE(bar_->GetFirstArrow()->IsHidden());
    EXPECT_TRUE(bar_->GetSecondArrow()->IsHidden());
    bar_->PlaceParts(kBarX, 40, 200);
    EXPECT_FALSE(bar_->GetFirstArrow()->IsHidden());
    EXPECT_EQ(bar_->GetTrackHeight(), 200 - 2 * kArrow);
    EXPECT_EQ(bar_->GetSecondArrow()->GetY(), 40 + 200 - kArrow);
    EXPECT_EQ(bar_->GetTrack()->GetY(), 40 + kArrow);
}

}  // namespace

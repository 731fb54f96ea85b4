/*
 * Checks a strip of two tabs that behaves like a switch. Clicks go through the window fixture to
 * the tab buttons, the strip decides which one is lit, and the parent's log shows when it was
 * told. Normally only a change of tab is reported, but after DeselectTabs the strip enters a mode
 * where repeated clicks are reported too. The remaining tests build or alter strips directly to
 * check label layout, hints and a strip that has lost a tab.
 */
#include "ui/widgets/TabWnd.h"

#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/Tooltip.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;

// A strip of 200 x 30 at (20, 20) under a parent, its left tab lit: the left tab
// covers x 20..119, the right one 120..219.
class TabWndTest : public UiTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
        tabs_ = new TabWnd({ .x = 20, .y = 20, .width = 200, .height = 30, .leftSkin = "TabLeft", .rightSkin = "TabRight", .leftText = "Inbox", .rightText = "Sent", .labelInsetY = 7 });
        // The strip's own ID is what the parent logs, whichever tab was clicked. The two tabs are
        // told apart through IsFirstTabSelected.
        tabs_->SetID(61);
        parent_->AttachChild(tabs_, Wnd::kNextChildSlot, nullptr, false);
    }
    void ClickLeft() { Click(50, 30); }
    void ClickRight() { Click(150, 30); }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"TabLeft", 4, 16, 16}, {"TabRight", 4, 16, 16}}};
    RecordingParentWnd* parent_ = nullptr;
    TabWnd* tabs_ = nullptr;
};

TEST_F(TabWndTest, ClickingTheOtherTabSwitchesAndTellsTheParentOnce)
{
    EXPECT_TRUE(tabs_->GetLeftTab()->IsLit());
    EXPECT_FALSE(tabs_->GetRightTab()->IsLit());
    ClickLeft();  // the lit tab: nothing, and it stays lit
    EXPECT_TRUE(parent_->log.empty());
    EXPECT_TRUE(tabs_->GetLeftTab()->IsLit());
    // This is the first real change, so the log goes from empty to one entry. The same click
    // repeated below must leave it at one.
    ClickRight();
    EXPECT_FALSE(tabs_->IsFirstTabSelected());
    EXPECT_FALSE(tabs_->GetLeftTab()->IsLit());
    EXPECT_TRUE(tabs_->GetRightTab()->IsLit());
    EXPECT_EQ(parent_->log, (std::vector<std::string>{"command 61"}));
    ClickRight();
    EXPECT_EQ(parent_->log.size(), 1u);
    EXPECT_TRUE(tabs_->GetRightTab()->IsLit());
    ClickLeft();
    EXPECT_TRUE(tabs_->IsFirstTabSelected());
    EXPECT_EQ(parent_->log.size(), 2u);
}

TEST_F(TabWndTest, AfterDeselectingEveryClickLightsItsTabAndTellsTheParent)
{
    tabs_->DeselectTabs();
    EXPECT_FALSE(tabs_->GetLeftTab()->IsLit());
    EXPECT_FALSE(tabs_->GetRightTab()->IsLit());
    ClickLeft();
    EXPECT_TRUE(tabs_->GetLeftTab()->IsLit());
    // In the normal mode this second click on a lit tab would be silent. Here it counts, which is
    // how three clicks make three commands.
    ClickLeft();
    EXPECT_TRUE(tabs_->GetLeftTab()->IsLit());
    ClickRight();
    EXPECT_EQ(parent_->log.size(), 3u);
    // Clicking lights a tab but does not end the deselected mode, so later clicks go on being
    // reported.
    EXPECT_TRUE(tabs_->IsDeselected());
}

TEST_F(TabWndTest, LowStripsUseTheSmallerFontAndTheirOwnInset)
{
    struct Case {
        int height;
        int fontSize;
        int labelY;  // the right tab's label, relative to the strip
    };
    // The two heights sit on either side of the limit: at 30 the given inset of 7 and size 20 are
    // used, while at 29 both are replaced by 5 and 18.
    for (const Case& c : {Case{29, 18, 5}, Case{30, 20, 7}}) {
        SCOPED_TRACE(c.height);
        TabWnd strip({ .y = 100,
            .width = 200,
            .height = c.height,
            .leftSkin = "TabLeft",
            .rightSkin = "TabRight",
            .leftText = "a",
            .rightText = "b",
            .labelInsetY = 7,
            .firstTabSelected = false });
        ASSERT_NE(strip.GetRightTab()->GetLabel(), nullptr);
        EXPECT_EQ(strip.GetRightTab()->GetLabel()->GetFontSize(), c.fontSize);
        // The strip is placed at y 100, so that is taken off to get the offset within the strip.
        EXPECT_EQ(strip.GetRightTab()->GetLabel()->GetY() - 100, c.labelY);
        // The right tab starts at half of 200, and its label starts exactly there, whereas the
        // left label is moved in by 5.
        EXPECT_EQ(strip.GetRightTab()->GetLabel()->GetX(), 100);  // no inset on the right
        EXPECT_EQ(strip.GetLeftTab()->GetLabel()->GetX(), 5);
        EXPECT_EQ(strip.GetLeftTab()->GetLabelFont(), "vt100");
        // With firstTabSelected false the strip comes up with its right tab lit, without a click.
        EXPECT_TRUE(strip.GetRightTab()->IsLit());
    }
}

TEST_F(TabWndTest, EachTabCarriesItsOwnHint)
{
    // Both hints are set in one call, left first. Mixing up the order would swap the texts
    // compared below.
    tabs_->SetTooltips("Received mail", "Sent mail");
    ASSERT_NE(tabs_->GetLeftTab()->GetTooltip(), nullptr);
    EXPECT_EQ(tabs_->GetLeftTab()->GetTooltip()->GetText(), "Received mail");
    EXPECT_EQ(tabs_->GetRightTab()->GetTooltip()->GetText(), "Sent mail");
    EXPECT_EQ(tabs_->GetRightTab()->GetTooltip()->GetDisplayFlag(), 1);
}

TEST_F(TabWndTest, AStripWhoseTabsClosedIgnoresThem)
{
    ButtonWnd* left = tabs_->GetLeftTab();
    left->Close();
    // The strip forgets a tab as soon as it closes, so a caller of GetLeftTab must be ready for
    // null.
    EXPECT_EQ(tabs_->GetLeftTab(), nullptr);
    // Selecting and deselecting have to cope with the missing left tab and still handle the right
    // one. Neither call is a click, so the parent's log stays empty to the end.
    tabs_->SelectFirstTab();
    tabs_->DeselectTabs();
    EXPECT_FALSE(tabs_->GetRightTab()->IsLit());
    tabs_->Close();
    manager_.List().Update(0.0);
    EXPECT_TRUE(parent_->log.empty());
}

}  // namespace

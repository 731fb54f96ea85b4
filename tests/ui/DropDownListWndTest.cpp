/*
 * Drives two kinds of drop-down with simulated clicks in a real window and reads the results from
 * the controls and from the parent's log. One kind has a list only while open, so GetOpenList is
 * null in between; the other has its list from the start and hides or shows it. Click positions
 * are worked out from the fixed places the controls are given, so moving a control means moving
 * the clicks. A pick appears in the log as select, the control's id and the row.
 */
#include "ui/widgets/DropDownListWnd.h"

#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropListWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;

std::vector<UiTest::SkinSpec> Skins()
{
    return{{"BluePlasma384", 1, 8, 8}, {"BluePlasmaListItem2", 2, 8, 8}, {"BlueScrollBarInteriorVert", 1, 8, 8},
        {"BlueScrollBarThumbVert", 1, 8, 8}, {"BlueUpArrowButton32", 2, 8, 8}, {"BlueDownArrowButton32", 2, 8, 8},
        {"BlueButtonSmall", 4, 8, 8}, {"BlueButtonLarge", 4, 8, 8}};
}

// Drop-downs 120 x 30 under a recording parent in the manager's list of a real window.
class DropDownListWndTest : public UiTest::WindowFixture {
protected:
    DropDownListWndTest() : WindowFixture(400, 600) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
    }
    // Puts the button at x 100 to 220 and, with the default y, at 200 to 230, which is why the
    // tests click at 150,215 and expect the list at 230. The first choice is selected before
    // attaching, and no notice of that is in the log when the first pick is checked.
    DropDownListWnd* Add(int choices, bool upward = false, int y = 200)
    {
        DropDownListWnd::Fonts fonts;
        fonts.listName = fonts.buttonName = fonts.captionName = "Courier New";
        auto* drop = new DropDownListWnd({ .x = 100,
            .y = y,
            .width = 120,
            .height = 30,
            .buttonPrefix = "Sort: ",
            .skinName = "BlueButtonSmall",
            .caption = "Order",
            .captionPosition = DropDownListWnd::kCaptionLeft,
            .openUpward = upward,
            .fonts = fonts });
        drop->SetID(70);
        for (int i = 0; i < choices; ++i)
            drop->AddItem("choice " + std::to_string(i));
        drop->SetSelectedIndex(0);
        parent_->AttachChild(drop, Wnd::kNextChildSlot, nullptr, false);
        return drop;
    }
    std::vector<std::string>& Log() { return parent_->log; }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{Skins()};
    RecordingParentWnd* parent_ = nullptr;
};

TEST_F(DropDownListWndTest, TheListIsAsHighAsItsRowsUpTo300Pixels)
{
    struct Case {
        int choices;
        bool framed;
        int margin;
        bool scrollBar;
        int height;
        int maximum;  // of the list's scroll bar, -1 without one
    };
    // Rows are 24 high: 10 give 240, and 30 would need 720 but stop at 300. With a bar, 300 / 24
    // shows 12 whole rows, leaving 18 to scroll, or 432. A frame adds its margin at top and
    // bottom: 3 * 24 + 2 * 10 = 92.
    const Case cases[] = {
        {10, false, 0, false, 240, -1},
        {30, false, 0, false, 300, -1},
        {30, false, 0, true, 300, 24 * (30 - 12)},
        {3, true, 10, false, 92, -1},
        {0, false, 0, false, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choices);
        DropDownListWnd* drop = Add(c.choices);
        drop->SetListFramed(c.framed, c.margin);
        drop->SetListHasScrollBar(c.scrollBar);
        drop->OpenList();
        ListWnd* list = drop->GetOpenList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetHeight(), c.height);
        EXPECT_EQ(list->GetY(), 230);
        EXPECT_EQ(list->GetWidth(), 120);
        EXPECT_EQ(list->GetRowCount(), c.choices);
        EXPECT_EQ(list->GetFrame() != nullptr, c.framed);
        if (c.choices > 0) {
            EXPECT_EQ(list->GetItem(0)->GetHeight(), 24);
        }
        ScrollBarWnd* bar = list->GetScrollBar();
        EXPECT_EQ(bar ? bar->GetMaximum() : -1, c.maximum);
        EXPECT_TRUE(drop->GetButton()->IsSelected());
        // The next case puts another drop-down in the same place, so this list is closed first.
        drop->Close();
    }
    // Opening upward puts the list's bottom at the button's top.
    DropDownListWnd* up = Add(4, true, 400);
    up->OpenList();
    // Four rows take 96 pixels, so the list runs from 304 down to the button's top at 400.
    EXPECT_EQ(up->GetOpenList()->GetY(), 400 - 4 * 24);
    EXPECT_GT(up->GetOpenList()->GetZ(), up->GetButton()->GetZ());
}

TEST_F(DropDownListWndTest, PickingARowClosesTheListAndTellsTheParent)
{
    DropDownListWnd* drop = Add(5);
    EXPECT_EQ(drop->GetButton()->GetText(), "Sort: choice 0");
    Click(150, 215);  // the button
    ListWnd* list = drop->GetOpenList();
    ASSERT_NE(list, nullptr);
    // y 288 lies between 278 and 302, the span of the third row.
    Click(150, 230 + 2 * 24 + 10);  // row 2
    EXPECT_EQ(drop->GetOpenList(), nullptr);
    EXPECT_TRUE(list->IsClosed());
    EXPECT_FALSE(drop->GetButton()->IsSelected());
    EXPECT_EQ(drop->GetSelectedIndex(), 2);
    EXPECT_EQ(drop->GetButton()->GetText(), "Sort: choice 2");
    EXPECT_EQ(Log(), (std::vector<std::string>{"select 70 2"}));
    manager_.List().Update(0.01);
    // The same choice again still closes and notifies.
    Click(150, 215);
    clock_.Advance(1000);
    Click(150, 230 + 2 * 24 + 10);
    EXPECT_EQ(Log(), (std::vector<std::string>{"select 70 2", "select 70 2"}));
    // A second press on the button closes without a notice, as does a press elsewhere.
    Click(150, 215);
    ASSERT_NE(drop->GetOpenList(), nullptr);
    Click(150, 215);
    EXPECT_EQ(drop->GetOpenList(), nullptr);
    Click(150, 215);
    Click(350, 580);
    EXPECT_EQ(drop->GetOpenList(), nullptr);
    // Both closings without a pick left the log at the two earlier notices.
    EXPECT_EQ(Log().size(), 2u);
    // With show choice cleared the button keeps its prefix; an unknown index shows it alone.
    drop->SetSelectedIndex(9);
    EXPECT_EQ(drop->GetButton()->GetText(), "Sort: ");
    drop->SetShowChoice(false);
    drop->SetSelectedIndex(1);
    EXPECT_EQ(drop->GetButton()->GetText(), "Sort: ");
    // The caption stands right-aligned left of the button, centred on it.
    ASSERT_NE(drop->GetCaption(), nullptr);
    // Order is five letters of 8 pixels, so its left edge is 100 - 40 = 60; the top is the
    // button's middle, 215, less 8.
    EXPECT_EQ(drop->GetCaption()->GetX(), 100 - 5 * 8);
    EXPECT_EQ(drop->GetCaption()->GetY(), 200 + 15 - 8);
}

TEST_F(DropDownListWndTest, ADropListShowsAndHidesItsList)
{
    auto* drop = new DropListWnd({ .x = 20,
        .y = 20,
        .width = 100,
        .height = 30,
        .label = "Detail",
        .listRect = Brisk::Rect{20, 50, 220, 250},
        .listBorder = 4,
        .listTextInsetX = 5 });
    drop->SetID(71);
    parent_->AttachChild(drop, Wnd::kNextChildSlot, nullptr, false);
    ListWnd* list = drop->GetList();
    ListWnd::RowText text;
    text.fontName = "Courier New";
    text.rowHeight = 24;
    for (int i = 0; i < 4; ++i)
        list->AddTextRow("level " + std::to_string(i), text, i);
    list->Refresh();
    EXPECT_TRUE(list->IsHidden());
    Click(60, 35);
    EXPECT_FALSE(list->IsHidden());
    // y 94 falls in the second 24-pixel row below the list's top at 50, border included.
    Click(60, 60 + 24 + 10);  // row 1
    EXPECT_TRUE(list->IsHidden());
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"select 71 1"}));
    // A release that no window above took hides it.
    Click(60, 35);
    EXPECT_FALSE(list->IsHidden());
    // This point is outside both the button and the list's rectangle, 20 to 220 by 50 to 250.
    Click(350, 500);
    EXPECT_TRUE(list->IsHidden());
    Click(60, 35);
    Click(60, 35);
    EXPECT_TRUE(list->IsHidden());
    EXPECT_EQ(list->GetScrollBar()->GetWidth(), DropListWnd::kScrollBarWidth);
}

}  // namespace

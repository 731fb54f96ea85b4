/*
 * Drives a list widget through a real window manager and checks what comes back: the notices its
 * parent receives, the selected index, and where rows stand and how they draw. The fixture puts
 * one list under a parent that logs each notice as text, so a test acts by click, key or call and
 * then compares the log. Time never passes by itself: double clicks are timed by a hand-moved
 * clock, and scheduled refreshes by the seconds passed to the draw list's Update. Rows added to
 * the list belong to it, while a refused row stays with the test, which deletes it.
 */
#include "ui/widgets/ListWnd.h"

#include "engine/gfx/BackBuffer.h"
#include "platform/video/Surface.h"
#include "platform/input/VirtualKeys.h"
#include "tests/ui/ListTestRows.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/PopupMenus.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWndItem.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>
#include <thread>

namespace FileListWndTest {
namespace {

using UiTest::ColumnRow;
using UiTest::ColumnSort;
using UiTest::RecordingParentWnd;
namespace VK = Platform::VirtualKey;

constexpr int kRowHeight = 24;
constexpr int kListX = 10;
constexpr int kListY = 10;

std::vector<UiTest::SkinSpec> ListSkins()
{
    return{{"BluePlasma384", 1, 8, 8}, {"BluePlasmaListItem2", 2, 8, 8}, {"BlueScrollBarInteriorVert", 1, 8, 8},
        {"BlueScrollBarThumbVert", 1, 8, 8}, {"BlueUpArrowButton32", 2, 8, 8}, {"BlueDownArrowButton32", 2, 8, 8}};
}

// A 300 x 200 list at (10, 10) with a 24-pixel scroll bar under a recording parent,
// in the manager's list of a real window; rows 24 pixels high, in "Courier New".
class ListWndTest : public UiTest::WindowFixture {
protected:
    ListWndTest() : WindowFixture(320, 480) {}
    void SetUp() override
    {
        // The base set-up runs first, before this method puts anything into the manager's list.
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
        ListWnd::Look look;
        look.scrollBarWidth = 24;
        list_ = new ListWnd(kListX, kListY, 300, 200, look);
        // This number is what the log entries carry: "select 55 1" is a notice from this list
        // about row 1, "enter 55" a double click or Return.
        list_->SetID(55);
        parent_->AttachChild(list_, Wnd::kNextChildSlot, nullptr, false);
    }
    // Row i gets the text "row i" and the data 100 + i, so row 4 is found by 104. The method
    // returns void because ASSERT_NE needs that, and a failed assertion leaves only this method,
    // not the calling test.
    void AddRows(int count)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_NE(list_->AddTextRow("row " + std::to_string(i), Text(), 100 + i), nullptr);
        // Places the rows at once, so that a test can click them by RowY without first letting a
        // scheduled refresh run.
        list_->Refresh();
    }
    static ListWnd::RowText Text()
    {
        ListWnd::RowText text;
        text.fontName = "Courier New";
        text.fontSize = 16;
        // RowY counts in steps of kRowHeight, so rows of another height would put its clicks on
        // the wrong row.
        text.rowHeight = kRowHeight;
        return text;
    }
    // The middle of row i while the list is not scrolled.
    static int RowY(int i) { return kListY + 10 + i * kRowHeight + kRowHeight / 2; }
    std::vector<std::string>& Log() { return parent_->log; }

    // The services are members, so they are built before SetUp runs and the list made there finds
    // its skins registered.
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{ListSkins()};
    // Plain pointers that this class never deletes: the parent is handed to the manager's list,
    // and the list to the parent.
    RecordingParentWnd* parent_ = nullptr;
    ListWnd* list_ = nullptr;
};

TEST_F(ListWndTest, ASecondClickOnARowIsADoubleClickOnlyBetween41And499Milliseconds)
{
    struct Case {
        uint32_t gap;
        const char* second;
    };
    // Both edges of the window from both sides: 40 is too soon, 41 and 499 count as a double
    // click, 500 is too late. A second click outside the window reports a selection again.
    const Case cases[] = {{40, "select 55 1"}, {41, "enter 55"}, {499, "enter 55"}, {500, "select 55 1"}};
    AddRows(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // Moves well past 499 ms, so that the first click of this case cannot pair with the last
        // click of the case before.
        clock_.Advance(1000);
        Click(50, RowY(1));
        ASSERT_EQ(Log(), (std::vector<std::string>{"select 55 1"}));
        clock_.Advance(c.gap);
        Click(50, RowY(1));
        EXPECT_EQ(Log().back(), c.second);
        EXPECT_EQ(list_->GetSelectedIndex(), 1);
        Log().clear();
    }
    // A click on another row within the time is a selection of that row.
    clock_.Advance(1000);
    Click(50, RowY(0));
    // 100 ms would be a double click on the same row, so only the change of row makes the second
    // click a selection.
    clock_.Advance(100);
    Click(50, RowY(2));
    EXPECT_EQ(Log(), (std::vector<std::string>{"select 55 0", "select 55 2"}));
}

TEST_F(ListWndTest, SelectItemClampsIndexesOutOfRangeAtBothEndsToTheLastRow)
{
    struct Case {
        int32_t index;
        bool clamp;
        int32_t selected;  // -2: nothing changes (the earlier selection of row 0 stays)
    };
    // With clamping, any index outside 0 to 2 lands on row 2, negative ones included. Without it,
    // -1 clears the selection and sends a notice, while 3 is ignored without one.
    const Case cases[] = {
        {-1, true, 2}, {-7, true, 2}, {3, true, 2}, {5, true, 2}, {1, true, 1},
        {-1, false, -1}, {3, false, -2}, {1, false, 1},
    };
    AddRows(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.clamp ? " clamped" : ""));
        // Each case starts from row 0, which no case expects as its result, so an ignored call can
        // be told from one that selected something.
        list_->SelectItem(0, false, false);
        // Drops the notice of the preparing selection, leaving the log to the call under test.
        Log().clear();
        list_->SelectItem(c.index, c.clamp, false);
        if (c.selected == -2) {
            EXPECT_EQ(list_->GetSelectedIndex(), 0);
            EXPECT_TRUE(Log().empty());
            continue;
        }
        EXPECT_EQ(list_->GetSelectedIndex(), c.selected);
        EXPECT_EQ(Log(), (std::vector<std::string>{"select 55 " + std::to_string(c.selected)}));
        // After -1 there is no selected row whose highlight could be checked.
        if (c.selected >= 0)
            EXPECT_TRUE(list_->GetItem(c.selected)->IsHighlighted());
    }
}

TEST_F(ListWndTest, SelectionByIndexKeysAndRemoval)
{
    AddRows(3);
    list_->SelectItem(5, false, false);
    EXPECT_EQ(list_->GetSelectedIndex(), -1);
    EXPECT_TRUE(Log().empty());
    list_->SelectItem(5, true, false);
    EXPECT_EQ(list_->GetSelectedIndex(), 2);
    EXPECT_TRUE(list_->GetItem(2)->IsHighlighted());
    // Down on the last row and Up on the first change nothing and are still handled.
    EXPECT_TRUE(list_->OnKeyDown(VK::Down));
    EXPECT_EQ(list_->GetSelectedIndex(), 2);
    EXPECT_TRUE(list_->OnKeyDown(VK::Up));
    EXPECT_TRUE(list_->OnKeyDown(VK::Up));
    EXPECT_TRUE(list_->OnKeyDown(VK::Up));
    EXPECT_EQ(list_->GetSelectedIndex(), 0);
    EXPECT_FALSE(list_->GetItem(2)->IsHighlighted());
    EXPECT_TRUE(list_->OnKeyDown(VK::Return));
    EXPECT_FALSE(list_->OnKeyDown('A'));
    // The whole run in order: the unclamped 5 and the Down on the last row log nothing, the
    // clamped 5 selects row 2, three Ups give rows 1 and 0 and then nothing, Return enters, and
    // 'A' is not handled.
    EXPECT_EQ(Log(), (std::vector<std::string>{"select 55 2", "select 55 1", "select 55 0", "enter 55"}));
    list_->SelectItem(-1, false, false);
    EXPECT_EQ(Log().back(), "select 55 -1");
    EXPECT_FALSE(list_->OnKeyDown(VK::Down));  // nothing selected

    // Removing the selected row clears the selection without a notice.
    list_->SelectItem(1, false, false);
    Log().clear();
    // Taken before the removal, since afterwards index 1 names the row that moved up. The removed
    // row is closed but still there to be read until the draw list next updates.
    Wnd* row = list_->GetItem(1);
    list_->RemoveRow(row);
    EXPECT_TRUE(row->IsClosed());
    EXPECT_EQ(list_->GetSelectedIndex(), -1);
    EXPECT_EQ(list_->GetSelectedRow(), nullptr);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(list_->GetRowCount(), 2);
    // The row with data 102 stood at index 2 and has moved up by one. Asking for the data of an
    // index without a row gives -1.
    EXPECT_EQ(list_->GetItemData(1), 102);
    EXPECT_EQ(list_->GetItemData(7), -1);
    EXPECT_EQ(list_->GetItem(-1), nullptr);
    // Indexes from this step upward name filtered rows. This list has none, so the answer is null.
    EXPECT_EQ(list_->GetItem(ListWnd::kFilteredIndexStep), nullptr);
}

TEST_F(ListWndTest, RowsWithTheSameDataKeepTheirOwnKeyOrAreRefused)
{
    // The first row to bring a data value gets it as its key. AddTextRow still takes a second row
    // with the same value, but files it under its window serial.
    Wnd* first = list_->AddTextRow("a", Text(), 7);
    Wnd* second = list_->AddTextRow("b", Text(), 7);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetKey(), 7);
    EXPECT_EQ(second->GetKey(), second->GetSerial());
    EXPECT_EQ(list_->GetItemByKey(7), first);
    EXPECT_EQ(list_->GetItemByKey(second->GetSerial()), second);
    Wnd* third = list_->CreateRow("c", Text(), 7);
    // With true as the second argument a taken key makes the list refuse the row instead of giving
    // it another key. The refused row gets no parent, so the test must delete it.
    EXPECT_FALSE(list_->InsertRow(third, true));
    EXPECT_EQ(third->GetParent(), nullptr);  // still the caller's
    delete third;
    EXPECT_EQ(list_->GetRowCount(), 2);
    EXPECT_EQ(static_cast<ListWndItem*>(first)->GetText(), "a");
}

TEST_F(ListWndTest, KeyLookUpsAnswerAsASearchOfTheRowsAfterAnyChange)
{
    constexpr int32_t kDataBase = 1000000;
    ColumnSort sort;
    std::vector<ColumnRow*> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(new ColumnRow(sort, "r", i, 0));
        // Some duplicate data values; the rest far above any window serial, which a
        // row with a taken key keeps as its key.
        rows.back()->SetData(i % 7 == 0 ? 3 : kDataBase + i);
        ASSERT_TRUE(list_->InsertRow(rows.back(), false));
    }
    // Four probes beside the rows' own keys; of these, 3 is the key of row 0, and the others match
    // no row, as the data values end at kDataBase + 39. The keys are collected once, so after the
    // removals the list also holds keys whose rows are gone and must give -1.
    std::vector<int32_t> keys = {-1, 3, kDataBase - 1, kDataBase + 99};
    for (ColumnRow* row : rows)
        keys.push_back(row->GetKey());
    // The expected index comes from a plain walk over the rows, stopping at the first match, so
    // the look-up is compared with the rows as they stand now. The ASSERT_EQ leaves only the
    // lambda.
    auto check = [&] {
        for (int32_t key : keys) {
            int32_t expected = -1;
            for (int32_t i = 0; i < list_->GetRowCount() && expected == -1; ++i)
                if (list_->GetItem(i)->GetKey() == key)
                    expected = i;
            ASSERT_EQ(list_->FindItemIndexByKey(key), expected) << key;
        }
    };
    check();
    // Takes out the first row, which held key 3, two neighbours, the last row and one from the
    // middle, so the indexes of the remaining rows shift by different amounts.
    for (int i : {0, 5, 6, 39, 17})
        list_->RemoveRow(rows[static_cast<size_t>(i)]);
    check();
    auto* late = new ColumnRow(sort, "r", 99, 0);
    late->SetData(kDataBase + 5);  // the key of a removed row is free again
    // The true demands the row's own data value as its key, so this succeeds only because the
    // removal of row 5 released it.
    ASSERT_TRUE(list_->InsertRow(late, true));
    EXPECT_EQ(late->GetKey(), kDataBase + 5);
    check();
    list_->Refresh();
    check();
}

TEST_F(ListWndTest, AListHoldsAtMost65000Rows)
{
    ColumnSort sort;
    for (int i = 0; i < ListWnd::kMostRows; ++i)
        ASSERT_TRUE(list_->InsertRow(new ColumnRow(sort, "", i, 0), false)) << i;
    // One row beyond the limit. The list leaves it without a parent, and so the test still owns it
    // and deletes it.
    auto* extra = new ColumnRow(sort, "", -1, 0);
    EXPECT_FALSE(list_->InsertRow(extra, false));
    EXPECT_EQ(extra->GetParent(), nullptr);
    delete extra;
    EXPECT_EQ(list_->GetRowCount(), ListWnd::kMostRows);
    EXPECT_TRUE(list_->DrawsWhole());
    list_->Refresh();
    // These rows keep the default height of 10, so the content is ten pixels for each row held.
    EXPECT_EQ(list_->GetContentHeight(), ListWnd::kMostRows * 10);
    // One removed, one more fits.
    list_->RemoveRow(list_->GetItem(100));
    EXPECT_TRUE(list_->InsertRow(new ColumnRow(sort, "", -2, 0), false));
    list_->RemoveAllItems();
    EXPECT_FALSE(list_->DrawsWhole());
}

TEST_F(ListWndTest, SortedListsOrderByEachColumnKind)
{
    ColumnSort sort;
    list_->SetSorted(true);
    struct Data {
        const char* text;
        int number;
        int64_t money;
    };
    // Vesta and Pallas share 30, Ceres and Juno share 10, and Vesta and Hygiea share an amount too
    // large for 32 bits. These ties show that reversing turns the values round but not the equal
    // rows: by number "HCJVP" becomes "VPCJH", with V still before P and C before J.
    const Data data[]
        = {{"Vesta", 30, 5'000'000'000}, {"Ceres", 10, -20}, {"Pallas", 30, 7}, {"Hygiea", -4, 5'000'000'000}, {"Juno", 10, 0}};
    for (const Data& d : data)
        ASSERT_TRUE(list_->InsertRow(new ColumnRow(sort, d.text, d.number, d.money), false));
    auto order = [&] {
        std::string names;
        for (int i = 0; i < list_->GetRowCount(); ++i)
            names += static_cast<ColumnRow*>(list_->GetItem(i))->text.substr(0, 1);
        return names;
    };
    struct Case {
        ColumnSort::Column column;
        bool reversed;
        const char* expected;  // equal values in key (insertion) order
    };
    const Case cases[] = {
        {ColumnSort::kText, false, "CHJPV"},
        {ColumnSort::kText, true, "VPJHC"},
        {ColumnSort::kNumber, false, "HCJVP"},
        {ColumnSort::kNumber, true, "VPCJH"},
        {ColumnSort::kMoney, false, "CJPVH"},
        {ColumnSort::kMoney, true, "VHPJC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The rows hold a reference to this one object, so a change here alters how they compare,
        // but they move only when the list sorts again.
        sort.column = c.column;
        sort.reversed = c.reversed;
        list_->ScheduleRefresh(false);
        manager_.List().Update(0.1);
        // A refresh may have to wait after the one before it. This step alone is longer than that
        // wait, so the new order is in place whether or not the first step was too early.
        manager_.List().Update(ListWnd::kRefreshSeconds + 0.1);
        EXPECT_EQ(order(), c.expected);
        // The rows stand one below the other in that order.
        for (int i = 0; i < list_->GetRowCount(); ++i)
            EXPECT_EQ(list_->GetItem(i)->GetY(), kListY + 10 + 10 * i);
    }
    // A row whose value changed is filed again; the key index follows.
    auto* ceres = static_cast<ColumnRow*>(list_->GetItemByKey(list_->GetItem(4)->GetKey()));
    // The last case left the order "VHPJC", so index 4 is Ceres.
    ASSERT_EQ(ceres->text, "Ceres");
    EXPECT_TRUE(list_->FindItemIndexByKey(ceres->GetKey()) == 4);
}

TEST_F(ListWndTest, PlainRowsKeepTheirInsertionOrderWhenSorted)
{
    list_->SetSorted(true);
    for (int i = 0; i < 5; ++i) {
        auto* row = new Wnd(0, 0, 50, 10, -1.0);
        // The data fall from 50 to 46, so sorting by key, smaller first, would turn the rows
        // round. Their staying put shows that plain rows are not ordered by key.
        row->SetData(50 - i);
        ASSERT_TRUE(list_->InsertRow(row, false));
    }
    list_->Resort();
    list_->Refresh();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(list_->GetItemData(i), 50 - i);
}

class FilteringList : public ListWnd {
public:
    using ListWnd::ListWnd;
    // The cast is unchecked, so this list may hold nothing but ColumnRow. A new minimum takes
    // effect at the next Refresh, which asks this again.
    bool PassesFilter(const Wnd* row) const override { return static_cast<const ColumnRow*>(row)->number >= minimum; }
    int minimum = 0;
};

TEST_F(ListWndTest, RowsFailingTheFilterAreHiddenAndSelectedOnesLoseTheSelection)
{
    // Stands below the fixture's list, which ends at y = 210, and has its own number, 56, so that
    // its notices can be told apart in the shared log.
    auto* list = new FilteringList(kListX, 250, 300, 200, ListWnd::Look());
    list->SetID(56);
    parent_->AttachChild(list, Wnd::kNextChildSlot, nullptr, false);
    list->SetSorted(true);
    list->SetFiltering(true);
    ColumnSort sort;
    sort.column = ColumnSort::kNumber;
    ColumnRow* rows[4];
    for (int i = 0; i < 4; ++i) {
        rows[i] = new ColumnRow(sort, "", i * 10, 0);
        rows[i]->SetData(i);
        ASSERT_TRUE(list->InsertRow(rows[i], false));
    }
    list->Refresh();
    list->SelectItem(1, false, false);
    // The numbers are 0, 10, 20 and 30, so rows 0 and 1 now fail, and row 1 is the selected one.
    list->minimum = 15;
    list->Refresh();
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(list->GetFilteredCount(), 2);
    EXPECT_TRUE(rows[0]->IsHidden());
    EXPECT_FALSE(rows[2]->IsHidden());
    // Filtered rows are numbered in whole steps, starting at one step: the first is
    // kFilteredIndexStep, the second twice that. Look-ups by key return such an index too;
    // IsKnownIndex accepts it, while IsValidIndex does not.
    EXPECT_EQ(list->GetItem(ListWnd::kFilteredIndexStep), rows[0]);
    EXPECT_EQ(list->GetItem(2 * ListWnd::kFilteredIndexStep), rows[1]);
    EXPECT_EQ(list->FindItemIndexByKey(1), 2 * ListWnd::kFilteredIndexStep);
    EXPECT_TRUE(list->IsKnownIndex(2 * ListWnd::kFilteredIndexStep));
    EXPECT_FALSE(list->IsValidIndex(2 * ListWnd::kFilteredIndexStep));
    // Losing the selection to the filter sends a notice with -1, unlike the removal of a selected
    // row, which is silent.
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(Log().back(), "select 56 -1");
    // A filtered row is removed from its own vector.
    list->RemoveRow(rows[0]);
    EXPECT_EQ(list->GetFilteredCount(), 1);
    list->minimum = 0;
    list->Refresh();
    // Three and not four: the row removed while filtered out does not return when the filter lets
    // everything through.
    EXPECT_EQ(list->GetRowCount(), 3);
    EXPECT_FALSE(rows[1]->IsHidden());
}

TEST_F(ListWndTest, ARemovedRowNeverComesBackNorIsRefreshedLater)
{
    ColumnSort sort;
    list_->SetSorted(true);
    std::vector<ColumnRow*> rows;
    for (int i = 0; i < 40; ++i) {
        rows.push_back(new ColumnRow(sort, "", i, 0));
        rows.back()->refreshMs = 2;  // eight rows overrun a tick's 10 ms
        ASSERT_TRUE(list_->InsertRow(rows.back(), false));
    }
    // True also asks for the rows' own Refresh, spread over several updates; false asks only for
    // the list to be sorted and placed again.
    list_->ScheduleRefresh(true);
    manager_.List().Update(0.01);  // resort and refresh; the incremental refresh starts
    ASSERT_TRUE(list_->IsIncrementalRefreshRunning());
    // Removed while a resort is pending and while queued for the incremental refresh:
    // the draw list destroys it at its next update.
    list_->ScheduleRefresh(false);
    // rows[30] must not be used after the next Update, which destroys it. The checks below
    // therefore look only at other rows.
    list_->RemoveRow(rows[30]);
    list_->Refresh();
    EXPECT_EQ(list_->GetRowCount(), 39);
    // Row 31 has moved into the place of the removed row 30.
    EXPECT_EQ(list_->FindItemIndexByKey(rows[31]->GetKey()), 30);
    manager_.List().Update(0.01);  // refreshes the first rows; the removed one is destroyed
    EXPECT_TRUE(list_->IsIncrementalRefreshRunning());
    // The list's own Refresh above did not call the rows' Refresh: row 0 has been refreshed once,
    // by this update, and row 39 has not been reached yet.
    EXPECT_EQ(rows[0]->refreshes, 1);
    EXPECT_EQ(rows[39]->refreshes, 0);
    for (int i = 0; i < 10; ++i)
        manager_.List().Update(ListWnd::kRefreshSeconds + 0.1);
    EXPECT_FALSE(list_->IsIncrementalRefreshRunning());
    EXPECT_EQ(list_->GetRowCount(), 39);
    // Still one: the later plain refreshes neither restart the round nor refresh a row twice.
    EXPECT_EQ(rows[0]->refreshes, 1);
    EXPECT_EQ(rows[39]->refreshes, 1);
}

TEST_F(ListWndTest, RefreshesWaitOneAndAHalfSecondsAfterTheLast)
{
    AddRows(2);
    manager_.List().Update(0.01);  // the first one at once
    EXPECT_FALSE(list_->IsRefreshPending());
    list_->AddTextRow("late", Text(), 9);
    // One second is short of the wait, so the new row has no place yet. The 0.6 below brings the
    // total to 1.6 seconds, past 1.5, and the row is put at 10 + 10 + 2 * 24 = 68.
    manager_.List().Update(1.0);
    EXPECT_TRUE(list_->IsRefreshPending());
    EXPECT_EQ(list_->GetItem(2)->GetY(), 0);  // not placed yet
    manager_.List().Update(0.6);
    EXPECT_FALSE(list_->IsRefreshPending());
    EXPECT_EQ(list_->GetItem(2)->GetY(), kListY + 10 + 2 * kRowHeight);
}

TEST_F(ListWndTest, TheScrollBarScrollsTheRows)
{
    AddRows(20);  // 480 pixels of rows in 180
    ScrollBarWnd* bar = list_->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    // The two ranges differ. The bar counts whole rows: 180 / 24 gives 7, so 24 * 13 = 312. The
    // rows themselves can move 480 - 180 = 300 pixels.
    EXPECT_EQ(bar->GetMaximum(), kRowHeight * (20 - 180 / kRowHeight));
    EXPECT_EQ(list_->GetMaxScroll(), 20 * kRowHeight - 180);
    // A wheel notch toward the player over the list scrolls one row.
    MoveTo(100, 100);
    feed_->Wheel(-1.0f);
    Pump();
    EXPECT_EQ(bar->GetPosition(), kRowHeight);
    // As the bar runs to 312 and the rows to 300, the bar's position is not the pixel offset. The
    // offset is 301 times the bar's fraction, cut to whole pixels.
    const int offset = static_cast<int>((list_->GetMaxScroll() + 1) * bar->GetScrollFraction());
    EXPECT_EQ(list_->GetScrollOffset(), -offset);
    EXPECT_EQ(list_->GetItem(0)->GetY(), kListY + 10 - offset);
    // The first row is now above the view: a click at its old place hits row 1.
    Click(50, RowY(1));
    // The click is at y = 56, 36 pixels below the top of the view. Adding the offset gives the
    // distance from the top of row 0, and dividing by the row height gives the row.
    EXPECT_EQ(list_->GetSelectedIndex(), (RowY(1) - (kListY + 10) + offset) / kRowHeight);
    list_->ScrollToItem(0);
    EXPECT_EQ(list_->GetItem(0)->GetY(), kListY + 10);
    EXPECT_EQ(bar->GetPosition(), 0);
}

// Rows scrolled out of the view are neither ticked nor drawn; scrolled back in, every
// row (background, highlight and text) draws exactly as it did before it left.
TEST_F(ListWndTest, RowsScrolledBackInDrawExactlyAsBefore)
{
    Platform::Surface back {320, 480};
    Platform::Surface* saved = Brisk::GetBackSurface();
    // The back surface is shared by all drawing and must be put back before `back` goes out of
    // scope. The checks in this test are EXPECT, so a failed one does not leave before the
    // restoring line.
    Brisk::SetBackSurface(&back);
    AddRows(40);
    list_->SelectItem(2, false, false);
    const auto drawn = [&] {
        manager_.List().Update(0.0);
        // Clearing first keeps pixels of an earlier picture from making two pictures look alike.
        back.FillAll(0);
        manager_.List().DrawAll();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < back.Height(); ++y)
            for (int x = 0; x < back.Width(); ++x)
                pixels.push_back(back.Pixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> top = drawn();
    // The view is 180 pixels high, which is seven and a half rows of 24: rows 0 to 6 fit, row 7
    // shows its upper half, and row 8 starts at 192, beyond the edge.
    EXPECT_FALSE(list_->GetItem(0)->IsOutOfView());
    EXPECT_FALSE(list_->GetItem(7)->IsOutOfView());  // partly shown
    EXPECT_TRUE(list_->GetItem(8)->IsOutOfView());
    EXPECT_TRUE(list_->GetItem(39)->IsOutOfView());

    list_->ScrollToItem(39);
    const std::vector<uint32_t> bottom = drawn();
    // The picture must really have changed, or its equality with the first one below would prove
    // nothing.
    EXPECT_NE(bottom, top);
    EXPECT_TRUE(list_->GetItem(0)->IsOutOfView());
    EXPECT_FALSE(list_->GetItem(39)->IsOutOfView());

    list_->ScrollToItem(0);
    EXPECT_EQ(drawn(), top);
    EXPECT_FALSE(list_->GetItem(0)->IsOutOfView());
    EXPECT_TRUE(list_->GetItem(39)->IsOutOfView());
    Brisk::SetBackSurface(saved);
}

TEST_F(ListWndTest, APopupMenuIsSizedToItsItems)
{
    auto* menu = new ListWnd(40, 60, 14, {{"Copy", 20000}, {"Copy with codes", 20001}});
    parent_->AttachChild(menu, Wnd::kNextChildSlot, nullptr, false);
    EXPECT_EQ(menu->GetRowCount(), 2);
    EXPECT_EQ(menu->GetItem(0)->GetHeight(), 22);
    EXPECT_EQ(menu->GetHeight(), 44);
    // Half of 14 for each of the 15 characters of "Copy with codes", the longest item, plus 12,
    // which makes 117. The height is simply 2 * 22, without the ten pixels that the fixture's list
    // keeps above its first row.
    EXPECT_EQ(menu->GetWidth(), 14 / 2 * 15 + 12);
    EXPECT_EQ(menu->GetItemData(1), 20001);
    EXPECT_EQ(menu->GetItem(1)->GetY(), 60 + 22);
    EXPECT_EQ(static_cast<RichTextSprite*>(menu->GetItem(1))->GetText(), "Copy with codes");
    // A press outside closes a menu that asks for it.
    menu->SetCloseOnOutsidePress(true);
    // The menu covers x from 40 to 157 and y from 60 to 104, so this point is well outside it.
    Click(300, 400);
    EXPECT_TRUE(menu->IsClosed());
}

TEST_F(ListWndTest, AWorkerReadsASnapshotWhileTheMainThreadChangesTheList)
{
    AddRows(30);
    // The snapshot holds the data, key and text of each row, so the worker needs no window and the
    // list may change meanwhile.
    const std::vector<ListRowSnapshot> snapshot = list_->SnapshotRows();
    // Stops the test here on a wrong size, before index 4 is read and before the thread starts.
    // Once it runs, the test must not return without the join, as destroying a joinable thread
    // ends the program.
    ASSERT_EQ(snapshot.size(), 30u);
    EXPECT_EQ(snapshot[4].data, 104);
    EXPECT_EQ(snapshot[4].key, 104);
    EXPECT_EQ(snapshot[4].text, "row 4");
    size_t characters = 0;
    std::thread worker([&] {
        for (const ListRowSnapshot& row : snapshot)
            characters += row.text.size();
    });
    list_->RemoveAllItems();
    AddRows(5);
    manager_.List().Update(0.01);
    // The worker writes to `characters` through a reference, so the sum may be read only after the
    // join. "row 0" to "row 9" have 5 characters and "row 10" to "row 29" have 6, which makes 170.
    worker.join();
    EXPECT_EQ(characters, 10u * 5 + 20u * 6);
}

}  // namespace

}  // namespace FileListWndTest

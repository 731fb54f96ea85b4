/*
 * Keeps a scrolling list of row windows. rows_ holds the shown rows in order, filtered_ the ones a
 * filter hides, and a sorted list rebuilds both from sortSet_. Many changes only set pending
 * flags, which Tick works off in a fixed order: relayout, row layout, incremental refresh, resort,
 * and last the rebuild in Refresh. keyIndex_ maps row keys to indices, with filtered rows stored
 * as multiples of kFilteredIndexStep. A clicked row or an arrow key goes through SelectItem, which
 * tells the parent and then marks the row.
 */
#include "ui/widgets/ListWnd.h"

#include "engine/core/Clock.h"
#include "engine/core/MathUtil.h"
#include "platform/input/VirtualKeys.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWndItem.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <memory>

namespace VK = Platform::VirtualKey;

namespace {

// An incremental refresh gets about 10 ms per tick. The clock is read once every 8 rows, so a tick
// can overrun by roughly the cost of those rows.
constexpr double kIncrementalBudgetSeconds = 0.010;
constexpr size_t kRowsPerClockReading = 8;

}  // namespace

ListWnd::ListWnd(int32_t x, int32_t y, int32_t fontSize, const std::vector<PopupMenuItem>& items)
    : Wnd(x, y, 256, 256, -1.0)
{
    Look look;
    look.withScrollBar = false;
    look.withFrame = false;
    look.rowSkin.clear();
    // The window is sized to its rows exactly, so margins would cut the last one off.
    look.marginX = 0;
    look.marginY = 0;
    // Init has to come before the rows, because CreateRow reads the skin flag and insets that it
    // sets.
    Init(look);
    RowText row;
    row.fontSize = fontSize;
    row.rowHeight = fontSize + 8;
    int32_t height = 0;
    int32_t width = 0;
    for (const PopupMenuItem& item : items) {
        // The command becomes the row's data, and also its key unless an earlier row already has
        // that key.
        AddTextRow(item.text, row, item.command);
        height += row.rowHeight;
        // The width is an estimate of half the font size per character plus 12: at size 16, a
        // 10-character text gives 8 * 10 + 12 = 92.
        width = std::max(width, fontSize / 2 * static_cast<int32_t>(item.text.size()) + 12);
    }
    frame_ = new StretchWnd(x, y, width, height, "BluePlasma384", nullptr);
    SetWidth(width);
    SetHeight(height);
    // SetWidth and SetHeight leave the relayout to the next Tick, so the rows' area is brought up
    // to date here.
    Relayout();
    Refresh();
}

ListWnd::ListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Look& look)
    : Wnd(x, y, width, height, -1.0)
{
    Init(look);
    if (look.withScrollBar) {
        const int32_t w = look.scrollBarWidth;
        switch (look.barPlace) {
        case Look::BarPlace::InsideMargins:
            // With x 100, width 200, marginX 4 and an 18-pixel bar, the bar spans 278 to 296.
            ScrollBarAt(Brisk::Rect{x + width - w - look.marginX, y + look.marginY, x + width - look.marginX, y + height - look.marginY},
                look.barSkins);
            break;
        case Look::BarPlace::Inset:
            ScrollBarAt(Brisk::Rect{x + width - w - 5, y + 10, x + width - 5, y + 10 + height - 18}, look.barSkins);
            break;
        case Look::BarPlace::RightEdge:
            ScrollBarAt(Brisk::Rect{x + width - w, y, x + width, y + height}, look.barSkins);
            break;
        }
    }
    if (look.withFrame)
        frame_ = new StretchWnd(x, y, width, height, look.frameSkin, nullptr);
    Relayout();
}

ListWnd::~ListWnd()
{
    // If the popup service still names this list as its open popup, the popup is closed there
    // while the list still exists.
    if (PopupMenus* popups = Brisk::ServiceSlot<PopupMenus>::Get())
        if (popups->GetPopupList() == this)
            popups->ClosePopupList(true);
    // The frame and scroll bar belong to this object only until OnAttached hands them to the draw
    // list.
    if (attached_)
        return;
    delete frame_;
    delete scrollBar_;
}

void ListWnd::Init(const Look& look)
{
    border_ = look.border;
    textInsetX_ = look.textInsetX;
    textInsetY_ = 0;
    scrollBarWidth_ = look.scrollBarWidth;
    marginX_ = look.marginX;
    marginY_ = look.marginY;
    rowSkin_ = look.rowSkin;
    // A skin name of one character counts as none; rows are then bare text cells instead of
    // ListWndItem objects.
    hasRowSkin_ = rowSkin_.size() > 1;
    lastClickTime_ = UiTickMs();
    SetSwallowsClicks(true, false);
    SetSingleLine(true);
}

void ListWnd::ScrollBarAt(const Brisk::Rect& rect, const ScrollBarWnd::Skins& skins)
{
    const int32_t width = rect.right - rect.left;
    scrollBar_ = new ScrollBarWnd(
        { .x = rect.left, .y = rect.top, .width = width, .height = rect.bottom - rect.top, .skins = skins, .arrowSize = width });
}

// --- geometry and layout

void ListWnd::SetX(int32_t x)
{
    // Only flags the work: the next Tick recomputes the rows' area and moves the rows if that area
    // changed. The other three setters do the same, and setting an unchanged value schedules
    // nothing.
    if (x != GetX())
        relayoutPending_ = true;
    Wnd::SetX(x);
}

void ListWnd::SetY(int32_t y)
{
    if (y != GetY())
        relayoutPending_ = true;
    Wnd::SetY(y);
}

void ListWnd::SetWidth(int32_t width)
{
    if (width != GetWidth())
        relayoutPending_ = true;
    Wnd::SetWidth(width);
}

void ListWnd::SetHeight(int32_t height)
{
    if (height != GetHeight())
        relayoutPending_ = true;
    Wnd::SetHeight(height);
}

int32_t ListWnd::GetRowWidth() const
{
    // A list 200 wide with marginX 4 and an 18-pixel bar leaves 200 - 8 - 18 = 174 for a row.
    return GetWidth() - 2 * marginX_ - (scrollBar_ ? scrollBarWidth_ : 0);
}

int32_t ListWnd::GetContentHeight() const
{
    // The value -1 means that no measured height is held; the rows are then assumed to be all as
    // high as rowHeight_.
    return contentHeight_ == -1 ? GetRowCount() * rowHeight_ : contentHeight_;
}

int32_t ListWnd::GetViewHeight() const
{
    return std::max(GetHeight() - 2 * marginY_, 0);
}

int32_t ListWnd::GetMaxScroll() const
{
    // Content 500 high in a view of 200 can scroll by 300; content that fits gives 0.
    return std::max(GetContentHeight() - GetViewHeight(), 0);
}

// Works out the area in which rows may show: the window less its margins and the scroll bar's
// strip. It moves no rows itself; a changed area sets rowLayoutPending_, which Tick answers with
// LayoutRows.
void ListWnd::Relayout()
{
    Brisk::Rect clip{GetX() + marginX_, GetY() + marginY_, GetX() + GetWidth() - marginX_, GetY() + GetHeight() - marginY_};
    if (scrollBar_) {
        if (scrollBar_->IsHorizontal())
            clip.bottom -= scrollBar_->GetHeight();
        else
            clip.right -= scrollBar_->GetWidth();
    }
    if (clip.left != rowsClip_.left || clip.top != rowsClip_.top || clip.right != rowsClip_.right || clip.bottom != rowsClip_.bottom)
        rowLayoutPending_ = true;
    rowsClip_ = clip;
}

void ListWnd::BeginLayout()
{
    // layoutX_ and layoutY_ are a cursor shared by BeginLayout, PlaceRow and EndLayout. Each
    // placed row moves it down by its own height, so EndLayout gets the content height as a
    // difference. That holds only if GetRowsTop returns the same value at both ends.
    layoutX_ = GetRowsLeft();
    layoutY_ = GetRowsTop();
}

void ListWnd::EndLayout()
{
    contentHeight_ = layoutY_ - GetRowsTop();
}

void ListWnd::PlaceRow(Wnd* row)
{
    // No redraw per row: every layout ends by invalidating the list's whole area.
    row->MoveTo(layoutX_, layoutY_, false, true);
    // A row wholly outside the rows' area is neither ticked nor drawn: a long list then
    // costs a frame only for what it shows. The next layout (scroll, resize, re-sort)
    // brings it back.
    const bool clipSet = rowsClip_.left < rowsClip_.right && rowsClip_.top < rowsClip_.bottom;
    // Rows that merely touch an edge are outside: with an area from 100 to 300, a 20-high row at
    // 80 ends at 100 and is out, while at 81 it is in. While the area is empty, no row is marked
    // out of view.
    const bool inView = layoutY_ < rowsClip_.bottom && layoutY_ + row->GetHeight() > rowsClip_.top;
    row->SetOutOfView(clipSet && !inView);
    layoutY_ += row->GetHeight();
    row->SetClipRect(rowsClip_);
}

// Places the rows in their present order; sorting and filtering are left to Refresh.
void ListWnd::LayoutRows()
{
    BeginLayout();
    for (Wnd* row : rows_)
        PlaceRow(row);
    EndLayout();
    Invalidate();
}

// --- rows

RichTextSprite* ListWnd::CreateCellText(const RowText& look)
{
    return new RichTextSprite({ .width = GetCellWidth(),
        .height = look.rowHeight,
        .fontName = look.fontName,
        .fontSize = look.fontSize,
        .italic = look.italic,
        .color = look.color,
        .alignment = look.alignment,
        .shadowDepth = 2,
        .systemMemory = true });
}

Wnd* ListWnd::CreateRow(const std::string& text, const RowText& look, int32_t data)
{
    // The unique_ptr holds the cell until a row takes it over. textCell stays valid after that,
    // since only the ownership moves and not the object.
    std::unique_ptr<RichTextSprite> cell(CreateCellText(look));
    RichTextSprite* textCell = cell.get();
    Wnd* row;
    if (hasRowSkin_) {
        auto background = std::make_unique<StretchWnd>(0, 0, GetRowWidth(), look.rowHeight, rowSkin_, nullptr);
        background->SetClipRect(rowsClip_);
        auto* item = new ListWndItem(std::move(background), std::move(cell), border_, textInsetX_, textInsetY_);
        item->SetWidth(GetRowWidth());
        item->SetHeight(look.rowHeight);
        item->MoveTo(0, 0, false, false);
        item->SetSelectedFlag(rowsHighlightOnHover_);
        row = item;
    } else {
        row = cell.release();
        row->MoveTo(GetCellInsetX(), GetCellInsetY(), false, false);
    }
    row->SetClipRect(rowsClip_);
    row->SetSingleLine(IsSingleLine());
    row->SetData(data);
    textCell->SetText(text, false);
    return row;
}

Wnd* ListWnd::AddTextRow(const std::string& text, const RowText& look, int32_t data)
{
    Wnd* row = CreateRow(text, look, data);
    // The limit on the number of rows is the one reason for a refusal here. A refused row was not
    // attached yet, so it is still ours to delete.
    if (InsertRow(row, false))
        return row;
    delete row;
    return nullptr;
}

// Appends the row to one of the two vectors and returns its plain position there; turning a
// filtered position into an encoded index is up to the caller. It leaves sortSet_ alone, so
// Refresh can call it while walking that set.
int32_t ListWnd::AddRow(Wnd* row, bool filteredOut)
{
    if (filtering_ && filteredOut) {
        filtered_.push_back(row);
        row->SetHidden(true, true);
        return GetFilteredCount() - 1;
    }
    rows_.push_back(row);
    if (!IsHidden())
        row->SetHidden(false, true);
    return GetRowCount() - 1;
}

bool ListWnd::InsertRow(Wnd* row, bool refuseDuplicateKey)
{
    if (!row || GetRowCount() + GetFilteredCount() >= kMostRows)
        return false;
    // The first row with a given data value gets it as its key. A later one is refused or keeps
    // the key it came with. This test stands before AttachChild, so that a refused row still
    // belongs to the caller.
    if (FindItemIndexByKey(row->GetData()) == -1)
        row->SetKey(row->GetData());
    else if (refuseDuplicateKey)
        return false;
    AttachChild(row, kNextChildSlot, nullptr, false);
    int32_t index;
    if (sorted_) {
        // The position found here is provisional: the row goes to the end of its vector now, and
        // the pending Refresh puts it where sortSet_ orders it.
        SortBy(row);
        // One integer tells the two vectors apart: position 0 in filtered_ is stored as 1 *
        // kFilteredIndexStep and position 2 as 3 * kFilteredIndexStep. GetItem reverses this.
        index = !filtering_ || PassesFilter(row) ? AddRow(row, false) : (AddRow(row, true) + 1) * kFilteredIndexStep;
    } else {
        rows_.push_back(row);
        index = GetRowCount() - 1;
    }
    keyIndex_[row->GetKey()] = index;
    if (IsHidden())
        row->SetHidden(true, true);
    // Rows let clicks pass, since the list itself looks for the row under the pointer in RowClick.
    row->SetSwallowsClicks(false, true);
    if (handCursorRows_) {
        if (auto* item = dynamic_cast<ListWndItem*>(row))
            item->SetStopsHoverAll(false);
        else
            row->SetStopsHover(false);
    }
    // The last inserted row sets the height used for paging, the scroll range and the estimated
    // content height, so these expect rows of equal height.
    rowHeight_ = row->GetHeight();
    UpdateDrawsWhole();
    refreshPending_ = true;
    return true;
}

void ListWnd::UpdateDrawsWhole()
{
    SetDrawsWhole(GetRowCount() >= kDrawWholeRows);
}

int32_t ListWnd::LocateRow(const Wnd* row) const
{
    // Rows may share a key, so the stored index counts only if it leads to this very row.
    // Otherwise both vectors are searched. The result uses the same encoding as GetItem, or is -1
    // for a row not held here.
    if (auto it = keyIndex_.find(row->GetKey()); keyIndexValid_ && it != keyIndex_.end() && GetItem(it->second) == row)
        return it->second;
    if (auto it = std::find(rows_.begin(), rows_.end(), row); it != rows_.end())
        return static_cast<int32_t>(it - rows_.begin());
    if (auto it = std::find(filtered_.begin(), filtered_.end(), row); it != filtered_.end())
        return static_cast<int32_t>(it - filtered_.begin() + 1) * kFilteredIndexStep;
    return -1;
}

void ListWnd::RemoveRow(Wnd* row)
{
    if (!row)
        return;
    // These pointers must go before the row is closed, or a later selection change would reach a
    // destroyed row.
    if (row == selectedRow_ || row == previousRow_) {
        if (row == selectedRow_)
            selectedRow_ = nullptr;
        if (row == previousRow_)
            previousRow_ = nullptr;
        selectedIndex_ = hoveredIndex_ = -1;
    }
    const int32_t index = LocateRow(row);
    keyIndex_.erase(row->GetKey());
    if (index != -1 && RemoveRowAt(index, row))
        row->Close();
}

// Takes the row out of the sort set, the refresh queue and its vector but does not close it;
// RemoveRow does that afterwards. Index and row must match, because the index picks the slot to
// erase while the pointer picks what leaves the set and the queue.
Wnd* ListWnd::RemoveRowAt(int32_t index, Wnd* row)
{
    if (sorted_)
        RemoveFromSort(row);
    ForgetQueued(row);
    std::vector<Wnd*>& rows = index >= kFilteredIndexStep ? filtered_ : rows_;
    const int32_t position = index >= kFilteredIndexStep ? index / kFilteredIndexStep - 1 : index;
    if (position < 0 || position >= static_cast<int32_t>(rows.size()))
        return nullptr;
    rows.erase(rows.begin() + position);
    row->SetOutOfView(false);
    refreshPending_ = true;
    // The rows behind the gap have moved up by one, so their stored indices no longer hold.
    keyIndexValid_ = false;
    UpdateDrawsWhole();
    return row;
}

void ListWnd::ForgetQueued(Wnd* row)
{
    // The queue must never reach a row the draw list is about to destroy.
    if (auto it = queuePositions_.find(row); it != queuePositions_.end()) {
        // The slot is blanked instead of erased, which keeps refreshCursor_ and the positions of
        // the other queued rows right.
        refreshQueue_[it->second] = nullptr;
        queuePositions_.erase(it);
    }
}

// Closes the rows while the vectors still hold them, then empties each container that points at
// rows. Leaving one filled would let a later tick or look-up follow a pointer to a destroyed row.
void ListWnd::RemoveAllItems()
{
    for (Wnd* row : rows_)
        row->Close();
    for (Wnd* row : filtered_)
        row->Close();
    rows_.clear();
    filtered_.clear();
    sortSet_.clear();
    keyIndex_.clear();
    keyIndexValid_ = true;
    refreshQueue_.clear();
    queuePositions_.clear();
    incrementalRunning_ = false;
    selectedRow_ = previousRow_ = nullptr;
    selectedIndex_ = hoveredIndex_ = -1;
    UpdateDrawsWhole();
    refreshPending_ = true;
}

// Accepts both kinds of index and gives null for one that leads nowhere, so GetItemByKey can pass
// on a failed look-up as it is.
Wnd* ListWnd::GetItem(int32_t index) const
{
    if (index >= kFilteredIndexStep) {
        const int32_t j = index / kFilteredIndexStep - 1;
        return j < GetFilteredCount() ? filtered_[static_cast<size_t>(j)] : nullptr;
    }
    return IsValidIndex(index) ? rows_[static_cast<size_t>(index)] : nullptr;
}

int32_t ListWnd::GetItemData(int32_t index) const
{
    const Wnd* row = GetItem(index);
    // A missing row answers -1, just as a row whose data is -1 does.
    return row ? row->GetData() : -1;
}

void ListWnd::RebuildKeyIndex()
{
    keyIndex_.clear();
    keyIndex_.reserve(rows_.size() + filtered_.size());
    // Later writes replace earlier ones, so shown rows win over filtered ones with the same key.
    // Walking rows_ backwards leaves the first of several shown duplicates in the map.
    for (size_t i = 0; i < filtered_.size(); ++i)
        keyIndex_[filtered_[i]->GetKey()] = static_cast<int32_t>(i + 1) * kFilteredIndexStep;
    for (size_t i = rows_.size(); i-- > 0;)
        keyIndex_[rows_[i]->GetKey()] = static_cast<int32_t>(i);
    keyIndexValid_ = true;
}

int32_t ListWnd::FindItemIndexByKey(int32_t key)
{
    // An index spoilt by a removal is rebuilt once rather than searched linearly at
    // every look-up; it answers as the first row with the key, as a search would.
    if (!keyIndexValid_)
        RebuildKeyIndex();
    auto it = keyIndex_.find(key);
    return it != keyIndex_.end() ? it->second : -1;
}

Wnd* ListWnd::GetItemByKey(int32_t key)
{
    return GetItem(FindItemIndexByKey(key));
}

// Copies the shown rows only. A row that is neither a ListWndItem nor a text cell comes out with
// empty text.
std::vector<ListRowSnapshot> ListWnd::SnapshotRows() const
{
    std::vector<ListRowSnapshot> rows;
    rows.reserve(rows_.size());
    for (const Wnd* row : rows_) {
        ListRowSnapshot snapshot{row->GetKey(), row->GetData(), {}};
        if (auto* item = dynamic_cast<const ListWndItem*>(row))
            snapshot.text = item->GetText();
        else if (auto* cell = dynamic_cast<const RichTextSprite*>(row))
            snapshot.text = cell->GetText();
        rows.push_back(std::move(snapshot));
    }
    return rows;
}

// --- order and refresh

void ListWnd::SortBy(Wnd* row)
{
    sortSet_.insert(row);
    refreshPending_ = true;
}

bool ListWnd::RemoveFromSort(Wnd* row)
{
    // Also while a resort is pending: a row left in the set would come back at the
    // next refresh after the draw list destroyed it.
    auto [first, last] = sortSet_.equal_range(row);
    // Several rows can compare equal, so the pointer decides which one is meant.
    auto it = std::find(first, last, row);
    // A row whose compared values changed since it was inserted may no longer lie in its own equal
    // range, so the whole set is searched as well.
    if (it == last)
        it = std::find(sortSet_.begin(), sortSet_.end(), row);
    if (it == sortSet_.end())
        return false;
    sortSet_.erase(it);
    refreshPending_ = true;
    return true;
}

// Inserting the rows afresh makes the comparison run again, which is needed once compared values
// have changed. The set is refilled from the two vectors, so a row in neither of them would be
// lost.
void ListWnd::Resort()
{
    sortSet_.clear();
    for (Wnd* row : rows_)
        SortBy(row);
    for (Wnd* row : filtered_)
        SortBy(row);
    refreshPending_ = true;
}

// Leaves the work to later ticks: first a resort and a rebuild, then, if incremental is set, each
// shown row's own Refresh in time slices.
void ListWnd::ScheduleRefresh(bool incremental)
{
    resortPending_ = true;
    refreshPending_ = true;
    if (incremental)
        incrementalRequested_ = true;
}

// Rebuilds the row vectors, positions, key index and scroll range in one go. When CanRefresh says
// no, it returns false and stays pending, so Tick tries again.
bool ListWnd::Refresh()
{
    if (!CanRefresh()) {
        refreshPending_ = true;
        return false;
    }
    Relayout();
    BeginLayout();
    if (sorted_) {
        // The vectors can be emptied here because sortSet_ still holds the rows. An unsorted list
        // has no such second copy and must keep its vector.
        rows_.clear();
        filtered_.clear();
        for (Wnd* row : sortSet_) {
            if (!filtering_ || PassesFilter(row)) {
                AddRow(row, false);
                PlaceRow(row);
            } else {
                AddRow(row, true);
                // A selected row that the filter now hides cannot stay selected; index -1 clears
                // the selection and reports that to the parent.
                if (row == selectedRow_)
                    SelectItem(-1, false, false);
            }
        }
    } else {
        for (Wnd* row : rows_)
            PlaceRow(row);
    }
    RebuildKeyIndex();
    EndLayout();
    UpdateDrawsWhole();
    // Has to follow EndLayout, because the scroll offset is worked out from the content height
    // measured there.
    UpdateScrollBar();
    Invalidate();
    return true;
}

// Works on a copy of rows_, so rows added or re-sorted meanwhile do not disturb the run.
// queuePositions_ lets ForgetQueued find a row's slot without a search.
void ListWnd::StartIncrementalRefresh()
{
    refreshCursor_ = 0;
    refreshQueue_ = rows_;
    queuePositions_.clear();
    for (size_t i = 0; i < refreshQueue_.size(); ++i)
        queuePositions_[refreshQueue_[i]] = i;
    incrementalRunning_ = true;
}

void ListWnd::RunIncrementalRefresh()
{
    const double start = Brisk::GetTimeSeconds();
    while (refreshCursor_ < refreshQueue_.size()) {
        if (Wnd* row = refreshQueue_[refreshCursor_])
            row->Refresh();
        ++refreshCursor_;
        // The cursor has already moved on when the time is checked, so the next tick resumes with
        // the row after the last one refreshed.
        if (refreshCursor_ % kRowsPerClockReading == 0 && Brisk::GetTimeSeconds() - start > kIncrementalBudgetSeconds)
            return;
    }
    incrementalRunning_ = false;
    refreshQueue_.clear();
    queuePositions_.clear();
}

// The order of the steps matters. Relayout may set rowLayoutPending_ for the step after it, and
// Resort must have refilled sortSet_ before Refresh reads it.
void ListWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (relayoutPending_) {
        Relayout();
        relayoutPending_ = false;
    }
    if (rowLayoutPending_) {
        LayoutRows();
        rowLayoutPending_ = false;
    }
    if (incrementalRunning_)
        RunIncrementalRefresh();
    if (resortPending_) {
        Resort();
        resortPending_ = false;
    }
    refreshTimer_ += seconds;
    // Waiting for the timer lets a burst of changes share one rebuild. Flag and timer are reset
    // only after Refresh succeeds, so a refused one is tried again on the next tick.
    if (refreshPending_ && refreshTimer_ > kRefreshSeconds && Refresh()) {
        refreshPending_ = false;
        refreshTimer_ = 0.0;
        if (incrementalRequested_) {
            StartIncrementalRefresh();
            incrementalRequested_ = false;
        }
    }
}

// Mirrors the conditions in Tick: 0 while layout, sorting or incremental work waits, otherwise at
// most the time left until the next rebuild is allowed. A new pending flag in Tick needs its place
// here too, or its work may be left waiting.
double ListWnd::NextTickDueIn() const
{
    if (relayoutPending_ || rowLayoutPending_ || incrementalRunning_ || resortPending_)
        return 0.0;
    double due = Wnd::NextTickDueIn();
    if (refreshPending_)
        due = std::min(due, std::max(kRefreshSeconds - refreshTimer_, 0.0));
    return due;
}

void ListWnd::OnAttached()
{
    attached_ = true;
    AttachChild(scrollBar_, 2, nullptr, false);
    // Covers rows added before the list itself was attached, such as those from the popup
    // constructor.
    for (Wnd* row : rows_)
        AttachChild(row, kNextChildSlot, nullptr, false);
    for (Wnd* row : filtered_)
        AttachChild(row, kNextChildSlot, nullptr, false);
    AttachChild(frame_, -1, nullptr, false);
    Relayout();
}

// --- scrolling

float ListWnd::GetScrollFraction() const
{
    return scrollBar_ ? scrollBar_->GetScrollFraction() : 0.0f;
}

// Turns a fraction into a pixel offset and lays the rows out at once if that offset changed. With
// a largest scroll of 300, fraction 1 gives 301. moveBar is false when the fraction came from the
// bar, which then needs no moving.
void ListWnd::SetScrollFraction(float fraction, bool moveBar)
{
    if (moveBar && scrollBar_)
        scrollBar_->SetFraction(fraction, false);
    const int32_t offset = Brisk::SaturatingInt(static_cast<float>(GetMaxScroll() + 1) * Brisk::ClampFinite(fraction, 0.0f, 1.0f, 0.0f));
    if (offset != scrollOffset_) {
        scrollOffset_ = offset;
        LayoutRows();
    }
}

void ListWnd::UpdateScrollBar()
{
    if (!scrollBar_)
        return;
    // The height divides below, so 0 is raised to 1. A view of 200 with rows of 24 gives 8 rows to
    // a page.
    const int32_t rowHeight = std::max(rowHeight_, 1);
    scrollBar_->SetRange(GetRowCount(), GetViewHeight() / rowHeight, rowHeight, false);
    // A fraction or selection asked for earlier waits in the pending fields until the range is
    // set; a negative value means none is waiting. Without a waiting fraction, the offset is
    // recomputed from the bar, as the content height may have changed.
    if (pendingFraction_ >= 0.0f) {
        SetScrollFraction(pendingFraction_, true);
        pendingFraction_ = -1.0f;
        Invalidate();
    } else {
        SetScrollFraction(scrollBar_->GetScrollFraction(), false);
    }
    if (pendingSelection_ >= 0) {
        SelectItem(pendingSelection_, false, false);
        pendingSelection_ = -1;
    }
}

bool ListWnd::OnScroll(int32_t sender, float position, bool /*vertical*/)
{
    if (!scrollBar_ || sender != scrollBar_->GetID())
        return false;
    SetScrollFraction(position, false);
    Invalidate();
    return true;
}

void ListWnd::ScrollToItem(int32_t index)
{
    // Index 10 of 40 gives 0.25. In a list of equal rows that needs scrolling, the row then lands
    // about a quarter of the way down the view, not at its top.
    const float fraction = GetRowCount() > 0 ? static_cast<float>(index) / static_cast<float>(GetRowCount()) : 0.0f;
    SetScrollFraction(fraction, true);
    Invalidate();
}

void ListWnd::ResetScroll()
{
    resortPending_ = true;
    refreshPending_ = true;
    SetScrollFraction(0.0f, true);
}

// --- selection

void ListWnd::UnlightRows()
{
    for (Wnd* row : rows_)
        row->SetHighlightAll(false);
    hoveredIndex_ = -1;
}

void ListWnd::SelectItem(int32_t index, bool clampToLast, bool scrollToIt)
{
    const int32_t n = GetRowCount();
    // Clamping covers both ends: a caller asks for "the last row" with -1 as well as with
    // an index past the end. Without it, an index past the end changes nothing and a
    // negative one clears the selection.
    const bool outOfRange = index < 0 || index >= n;
    if (outOfRange && clampToLast && n > 0)
        index = n - 1;
    else if (index >= n)
        return;
    if (index < 0)
        index = -1;
    previousRow_ = selectedRow_;
    // The parent hears of the change before selectedIndex_ and selectedRow_ are updated, so a
    // handler that asks the list still sees the old selection.
    if (DrawListElement* parent = GetParent())
        parent->OnSelectionChanged(GetID(), index);
    // The linked list loses its highlights but keeps its own selected index.
    if (linked_)
        linked_->UnlightRows();
    // Must come before MarkItem, or it would put out the newly lit row.
    UnlightRows();
    if (scrollToIt)
        ScrollToItem(index);
    MarkItem(index);
}

// Sets the selection without telling the parent and without unlighting other rows; callers that
// want either do it beforehand. Index -1 leaves no selected row.
void ListWnd::MarkItem(int32_t index)
{
    selectedIndex_ = markedIndex_ = index;
    selectedRow_ = GetItem(index);
    if (selectedRow_)
        selectedRow_->SetHighlightAll(true);
}

void ListWnd::ClearHighlightsExcept(int32_t index)
{
    for (int32_t i = 0; i < GetRowCount(); ++i)
        if (i != index)
            rows_[static_cast<size_t>(i)]->SetHighlighted(false);
    hoveredIndex_ = -1;
}

// --- pointer and keys

bool ListWnd::OnMouseMove(int32_t x, int32_t y)
{
    if (IsHidden() || !rowsHighlightOnHover_)
        return false;
    const Brisk::Rect& clip = rowsClip_;
    // The window's box also takes in the margins and the scroll bar, so the point must lie in the
    // rows' area as well.
    if (HitTest(x, y) && x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom) {
        OnRowHover(x, y);
        return true;
    }
    ClearHighlightsExcept(selectedIndex_);
    return false;
}

// Passes the move to the rows one by one and lights the first one hit. With handCursorRows_ the
// walk ends at that row, and only then is the result true.
bool ListWnd::OnRowHover(int32_t x, int32_t y)
{
    bool hit = false;
    for (int32_t i = 0; i < GetRowCount(); ++i) {
        Wnd* row = rows_[static_cast<size_t>(i)];
        row->OnMouseMove(x, y);
        if (hit || !row->HitTest(x, y))
            continue;
        hit = true;
        row->SetHighlighted(true);
        // The selected row keeps its highlight when the pointer moves on to another row.
        if (Wnd* previous = GetItem(hoveredIndex_); previous && previous != row && previous != selectedRow_)
            previous->SetHighlighted(false);
        hoveredIndex_ = i;
        if (handCursorRows_) {
            if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
                pointer->SetCursor(2, true, false);
            return true;
        }
    }
    if (!hit)
        ClearHighlightsExcept(selectedIndex_);
    return false;
}

bool ListWnd::OnLButtonDown(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    Wnd::OnLButtonDown(x, y);
    if (selectOnPress_)
        OnListClick(x, y);
    if (HitTest(x, y))
        return SwallowsClicks();
    if (closeOnOutsidePress_)
        Close();
    return false;
}

bool ListWnd::OnLButtonUp(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    // Read first, because the base handler may clear the pressed state.
    const bool wasPressed = IsPressed();
    Wnd::OnLButtonUp(x, y);
    bool result = false;
    if (!selectOnPress_ && wasPressed)
        result = OnListClick(x, y);
    if (HitTest(x, y))
        return ClaimsPointer() || result;
    // A release on the anchor is left out, so a button there that toggles the list does not find
    // it already hidden by the same click.
    if (hideOnOutsideRelease_ && hideAnchor_ && !hideAnchor_->HitTest(x, y)) {
        SetHidden(true, true);
        Invalidate();
    }
    return result;
}

bool ListWnd::OnRButtonDown(int32_t x, int32_t y)
{
    if (IsHidden())
        return false;
    if (HitTest(x, y))
        return swallowsRightClicks_;
    if (closeOnOutsidePress_)
        Close();
    return false;
}

// Returns true for a click inside the list even if no row was hit or row clicks are off; false
// means hidden or outside.
bool ListWnd::OnListClick(int32_t x, int32_t y)
{
    if (IsHidden() || !HitTest(x, y))
        return false;
    if (rowClicksEnabled_)
        RowClick(x, y);
    return true;
}

bool ListWnd::RowClick(int32_t x, int32_t y)
{
    int32_t index = -1;
    for (int32_t i = 0; i < GetRowCount(); ++i)
        if (rows_[static_cast<size_t>(i)]->HitTest(x, y)) {
            index = i;
            break;
        }
    if (index == -1)
        return false;
    const Wnd* row = rows_[static_cast<size_t>(index)];
    const uint32_t now = UiTickMs();
    // Unsigned subtraction stays right when the millisecond counter wraps: from 4294967290 to 10
    // gives 16.
    const uint32_t since = now - lastClickTime_;
    lastClickTime_ = now;
    DrawListElement* parent = GetParent();
    // Rows are compared by serial and not by index, since a rebuild between two clicks can put
    // another row in the same place. A double click reaches the parent as an Enter key and does
    // not select again.
    if (doubleClickEnabled_ && row->GetSerial() == lastClickedSerial_ && since > kDoubleClickMinMs && since < kDoubleClickMaxMs && parent
        && parent->AcceptsDoubleClick()) {
        lastClickedSerial_ = row->GetSerial();
        return parent->OnEnterKey(GetID());
    }
    SelectItem(index, false, false);
    lastClickedSerial_ = row->GetSerial();
    return false;
}

int32_t ListWnd::GetRowsPerPage() const
{
    const int32_t shown = rowsClip_.bottom - rowsClip_.top;
    // A 200-high area with rows of 24 gives 8. The result is at least 1, so a page key moves even
    // when less than one row fits.
    return rowHeight_ > 0 && shown > rowHeight_ ? shown / rowHeight_ : 1;
}

bool ListWnd::OnKeyDown(int32_t key)
{
    // Keys act only from an existing selection, so a list with nothing selected leaves them to
    // others.
    if (IsHidden() || selectedIndex_ < 0 || !keysEnabled_)
        return false;
    int32_t index = selectedIndex_;
    switch (key) {
    case VK::Down:
        ++index;
        break;
    case VK::Up:
        --index;
        break;
    case VK::PageDown:
        // With 40 rows and 8 to a page, Page Down from index 35 stops at 39.
        index = std::min(index + GetRowsPerPage(), GetRowCount() - 1);
        break;
    case VK::PageUp:
        index = std::max(index - GetRowsPerPage(), 0);
        break;
    case VK::Return: {
        DrawListElement* parent = GetParent();
        return enterNotifies_ && parent ? parent->OnEnterKey(GetID()) : false;
    }
    default:
        return false;
    }
    // Up and Down are not clamped, so a step past either end fails this test and changes nothing,
    // though the key still counts as handled.
    if (IsValidIndex(index))
        SelectItem(index, false, scrollOnKeys_);
    return true;
}

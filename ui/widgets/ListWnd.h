#pragma once

#include "ui/Wnd.h"
#include "ui/widgets/ScrollBarWnd.h"

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class RichTextSprite;
class StretchWnd;
struct PopupMenuItem;

// What a worker thread may read of a list: one row's key, data value and text, copied
// on the main thread.
struct ListRowSnapshot {
    int32_t key = 0;
    int32_t data = -1;
    std::string text;
};

// The scrolling list of rows behind every record screen, the pop-up menus and the
// drop-down lists. A row is a window of its own (a ListWndItem, a bare rich-text cell
// or a screen's own row class) attached as the list's child; the list stacks the rows
// inside its margins, scrolls them with an optional vertical scroll bar, keeps an
// optional order given by the rows (Wnd::SortsBefore, equal rows in insertion order),
// can hide the rows that fail a filter in a second vector (addressed by (j + 1) x
// 65,536), lights the row under the pointer, keeps one selected row and tells its
// parent of selections (OnSelectionChanged) and of double clicks and Enter
// (OnEnterKey). A refresh re-stacks the rows at most once per 1.5 s of ticks; a large
// list can refresh its rows over several ticks within 10 ms each.
//
// It holds at most 65,000 rows: a row beyond that, or a duplicate key where those are
// refused, is not taken and stays the caller's. Out-of-range indexes give no row.
// Everything runs on the main thread; a worker that needs the rows reads a snapshot
// the main thread took (SnapshotRows), never the list itself.
class ListWnd : public Wnd {
public:
    static constexpr int32_t kMostRows = 65000;
    static constexpr int32_t kFilteredIndexStep = 65536;
    static constexpr int32_t kDrawWholeRows = 50;
    static constexpr double kRefreshSeconds = 1.5;
    static constexpr uint32_t kDoubleClickMinMs = 40;
    static constexpr uint32_t kDoubleClickMaxMs = 500;
    static constexpr uint32_t kMenuTextColor = 0xC7C7C7;

    // The general form's skins and geometry.
    struct Look {
        std::string frameSkin = "BluePlasma384";
        ScrollBarWnd::Skins barSkins = ScrollBarWnd::BlueVertical();
        std::string rowSkin = "BluePlasmaListItem2";  // one character or less: bare text rows
        int32_t border = 5;
        int32_t scrollBarWidth = 32;
        bool withScrollBar = true;
        bool withFrame = true;
        int32_t textInsetX = 3;
        int32_t marginX = 10;
        int32_t marginY = 10;
        // Where the scroll bar stands: at the right inside the margins; inset (5 from
        // the right, 10 from the top, 18 shorter than the list); or along the whole
        // right edge.
        enum class BarPlace { InsideMargins, Inset, RightEdge };
        BarPlace barPlace = BarPlace::InsideMargins;
    };
    // How one text row looks.
    struct RowText {
        std::string fontName = "vt100";
        uint32_t color = kMenuTextColor;
        int32_t fontSize = 14;
        int32_t rowHeight = 22;
        int32_t alignment = 0;
        bool italic = false;
    };

    // The pop-up menu: one "vt100" row of font size + 8 pixels per item, sized to them.
    ListWnd(int32_t x, int32_t y, int32_t fontSize, const std::vector<PopupMenuItem>& items);
    // A list of the look, its scroll bar where the look places it.
    ListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Look& look);
    ~ListWnd() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Every tick while a layout, sort or incremental refresh waits; else a pending
    // refresh's time.
    double NextTickDueIn() const override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetWidth(int32_t width) override;
    void SetHeight(int32_t height) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnRButtonDown(int32_t x, int32_t y) override;
    bool OnKeyDown(int32_t key) override;
    bool OnScroll(int32_t sender, float position, bool vertical) override;
    void OnAttached() override;
    float GetScrollFraction() const override;
    bool Refresh() override;

    // --- rows
    virtual bool CanRefresh() { return true; }
    virtual bool PassesFilter(const Wnd* /*row*/) const { return true; }
    // A text row as the list makes them (a ListWndItem with a row skin, else the cell).
    Wnd* CreateRow(const std::string& text, const RowText& look, int32_t data);
    // Takes the row (see the class comment for refusals).
    bool InsertRow(Wnd* row, bool refuseDuplicateKey);
    // CreateRow and InsertRow; a refused row is deleted and null answered.
    Wnd* AddTextRow(const std::string& text, const RowText& look, int32_t data);
    // Closes the row (the draw list destroys it); removing the selected row clears the
    // selection without a notice.
    void RemoveRow(Wnd* row);
    // Closes every row and forgets them.
    void RemoveAllItems();
    // Row i, or filtered row j at (j + 1) x 65,536; null out of range.
    Wnd* GetItem(int32_t index) const;
    int32_t GetItemData(int32_t index) const;
    int32_t FindItemIndexByKey(int32_t key);
    Wnd* GetItemByKey(int32_t key);
    int32_t GetRowCount() const { return static_cast<int32_t>(rows_.size()); }
    int32_t GetFilteredCount() const { return static_cast<int32_t>(filtered_.size()); }
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < GetRowCount(); }
    bool IsKnownIndex(int32_t index) const { return index != -1 && GetItem(index) != nullptr; }
    bool HasSelectedRow() const { return IsValidIndex(selectedIndex_); }
    // The rows in display order as plain values, for a worker thread.
    std::vector<ListRowSnapshot> SnapshotRows() const;

    // --- order and refresh
    void SetSorted(bool on) { sorted_ = on; }
    void SetFiltering(bool on) { filtering_ = on; }
    // Orders every row again (rows whose sort values changed) at the next tick.
    void Resort();
    void ResortRow(Wnd* row) { SortBy(row); }
    // Takes a row out of the order before its sort value changes (ResortRow files it
    // again); false when it was not in the order.
    bool RemoveFromSort(Wnd* row);
    // Re-sorts and refreshes at the next chance; with `incremental` the rows' own
    // Refresh then runs over the following ticks.
    void ScheduleRefresh(bool incremental);
    void SetRefreshPending(bool on) { refreshPending_ = on; }
    bool IsRefreshPending() const { return refreshPending_; }
    bool IsIncrementalRefreshRunning() const { return incrementalRunning_; }
    void Relayout();
    void LayoutRows();

    // --- geometry
    int32_t GetRowsLeft() const { return GetX() + marginX_; }
    int32_t GetRowsTop() const { return GetY() + marginY_ - scrollOffset_; }
    int32_t GetRowWidth() const;
    int32_t GetCellInsetX() const { return textInsetX_ + border_; }
    int32_t GetCellInsetY() const { return textInsetY_ + border_; }
    int32_t GetCellWidth() const { return GetRowWidth() - 2 * GetCellInsetX(); }
    int32_t GetRowHeight() const { return rowHeight_; }
    // The whole rows the list shows at once (at least 1); PageUp and PageDown move the
    // selection by that many.
    int32_t GetRowsPerPage() const;
    int32_t GetContentHeight() const;
    int32_t GetViewHeight() const;
    int32_t GetMaxScroll() const;
    int32_t GetScrollOffset() const { return -scrollOffset_; }
    const Brisk::Rect& GetRowsClipRect() const { return rowsClip_; }
    ScrollBarWnd* GetScrollBar() const { return scrollBar_; }
    StretchWnd* GetFrame() const { return frame_; }

    // --- scrolling and selection
    void SetScrollFraction(float fraction, bool moveBar);
    void ScrollToItem(int32_t index);
    void ResetScroll();
    void UpdateScrollBar();
    void SelectItem(int32_t index, bool clampToLast, bool scrollToIt);
    void MarkItem(int32_t index);
    void ClearHighlightsExcept(int32_t index);
    int32_t GetSelectedIndex() const { return selectedIndex_; }
    Wnd* GetSelectedRow() const { return selectedRow_; }
    int32_t GetHoveredIndex() const { return hoveredIndex_; }
    // Applied by the next scroll-bar update.
    void SetPendingScroll(float fraction) { pendingFraction_ = fraction; }
    void SetPendingSelection(int32_t index) { pendingSelection_ = index; }

    // --- behaviour
    void SetLinkedList(ListWnd* other) { linked_ = other; }
    void SetRowsHighlightOnHover(bool on) { rowsHighlightOnHover_ = on; }
    void SetSelectOnPress(bool on) { selectOnPress_ = on; }
    void SetHideOnOutsideRelease(bool on, Wnd* anchor) { hideOnOutsideRelease_ = on, hideAnchor_ = anchor; }
    void SetKeysEnabled(bool on) { keysEnabled_ = on; }
    void SetEnterNotifies(bool on) { enterNotifies_ = on; }
    void SetDoubleClickEnabled(bool on) { doubleClickEnabled_ = on; }
    void SetCloseOnOutsidePress(bool on) { closeOnOutsidePress_ = on; }
    void SetScrollToSelectionOnKeys(bool on) { scrollOnKeys_ = on; }
    void SetRowClicksEnabled(bool on) { rowClicksEnabled_ = on; }
    void SetHandCursorRows(bool on) { handCursorRows_ = on; }
    void SetSwallowsRightClicks(bool on) { swallowsRightClicks_ = on; }

private:
    void Init(const Look& look);
    RichTextSprite* CreateCellText(const RowText& look);
    void ScrollBarAt(const Brisk::Rect& rect, const ScrollBarWnd::Skins& skins);
    int32_t AddRow(Wnd* row, bool filteredOut);
    Wnd* RemoveRowAt(int32_t index, Wnd* row);
    void SortBy(Wnd* row);
    void ForgetQueued(Wnd* row);
    void PlaceRow(Wnd* row);
    void BeginLayout();
    void EndLayout();
    void RebuildKeyIndex();
    void StartIncrementalRefresh();
    void RunIncrementalRefresh();
    bool OnRowHover(int32_t x, int32_t y);
    bool OnListClick(int32_t x, int32_t y);
    bool RowClick(int32_t x, int32_t y);
    // Index of a row: position, or the encoded position of a filtered row; -1 when absent.
    int32_t LocateRow(const Wnd* row) const;
    void UnlightRows();
    void UpdateDrawsWhole();

    struct SortOrder {
        bool operator()(const Wnd* a, const Wnd* b) const { return a->SortsBefore(b); }
    };

    bool rowsHighlightOnHover_ = true;
    Brisk::Rect rowsClip_{0, 0, 0, 0};
    StretchWnd* frame_ = nullptr;
    ScrollBarWnd* scrollBar_ = nullptr;
    bool attached_ = false;  // from then on the draw list owns frame and bar
    Wnd* selectedRow_ = nullptr;
    Wnd* previousRow_ = nullptr;
    ListWnd* linked_ = nullptr;
    int32_t marginX_ = 10;
    int32_t marginY_ = 10;
    int32_t rowHeight_ = 30;
    int32_t layoutX_ = 0;
    int32_t layoutY_ = 0;
    int32_t contentHeight_ = -1;
    int32_t scrollOffset_ = 0;
    int32_t selectedIndex_ = -1;
    int32_t markedIndex_ = -1;
    int32_t hoveredIndex_ = -1;
    float pendingFraction_ = -1.0f;
    int32_t pendingSelection_ = -1;
    std::string rowSkin_;
    bool hasRowSkin_ = false;
    int32_t border_ = 5;
    int32_t textInsetX_ = 3;
    int32_t textInsetY_ = 0;
    int32_t scrollBarWidth_ = 32;
    bool selectOnPress_ = false;
    bool hideOnOutsideRelease_ = false;
    bool keysEnabled_ = true;
    bool enterNotifies_ = true;
    bool doubleClickEnabled_ = true;
    Wnd* hideAnchor_ = nullptr;
    bool closeOnOutsidePress_ = false;
    bool scrollOnKeys_ = false;
    bool rowClicksEnabled_ = true;
    bool handCursorRows_ = false;
    bool swallowsRightClicks_ = false;
    uint32_t lastClickTime_ = 0;
    int32_t lastClickedSerial_ = -1;
    size_t refreshCursor_ = 0;
    bool sorted_ = false;
    bool filtering_ = false;
    bool refreshPending_ = false;
    bool relayoutPending_ = false;
    bool rowLayoutPending_ = false;
    bool keyIndexValid_ = true;
    bool resortPending_ = false;
    bool incrementalRunning_ = false;
    bool incrementalRequested_ = false;
    std::vector<Wnd*> rows_;
    std::vector<Wnd*> filtered_;
    std::multiset<Wnd*, SortOrder> sortSet_;
    std::vector<Wnd*> refreshQueue_;
    std::unordered_map<const Wnd*, size_t> queuePositions_;
    std::unordered_map<int32_t, int32_t> keyIndex_;
    double refreshTimer_ = kRefreshSeconds;
};

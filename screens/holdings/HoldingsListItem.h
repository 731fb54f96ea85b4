#pragma once

#include "screens/holdings/HoldingsRecord.h"
#include "ui/widgets/ListWndItem.h"

#include <cstdint>
#include <memory>

// One colony's row of the holdings list: a copy of its record, the colony name and,
// below it, the value of the current sort column. Rows order themselves by the
// process-wide sort column and reverse flag (HoldingsColumns::Compare); two rows never
// tie, so the order is the same every time. A row starts with its text out of date and
// empty until the screen shows it.
class HoldingsListItem : public ListWndItem {
public:
    static constexpr int32_t kRowHeight = 34;
    static constexpr uint32_t kPersonalColor = 0xFFB000;
    static constexpr uint32_t kCorporateColor = 0xC7C7C7;

    HoldingsListItem(std::unique_ptr<StretchWnd> background, std::unique_ptr<RichTextSprite> cell, int32_t insetX, int32_t insetY,
                     const HoldingsRecord& record);

    bool SortsBefore(const Wnd* other) const override;
    bool Refresh() override;

    const HoldingsRecord& GetRecord() const { return record_; }
    void SetRecord(const HoldingsRecord& record) { record_ = record; }
    // Builds the row's text now (a rendering of the name and the sort column's value).
    void RefreshText();
    // The text is out of date; the screen builds it once the row is in view, so a new
    // order or a large list renders only the rows shown.
    void MarkTextStale() { textStale_ = true; }
    bool IsTextStale() const { return textStale_; }

    // The order every holdings list shows, kept while the program runs.
    static int32_t SortColumn();
    static bool IsReversed();
    static void SetOrder(int32_t column, bool reversed);

private:
    HoldingsRecord record_;
    bool textStale_ = true;
};

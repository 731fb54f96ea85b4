/*
 * Filters the holdings list and limits text rendering to the rows in view. The base list does the
 * layout; the visible range is then worked out from the scroll offset, and stale rows inside it
 * build their text.
 */
#include "screens/holdings/HoldingsListWnd.h"

#include "screens/holdings/HoldingsListItem.h"

#include <algorithm>
#include <cstdlib>

HoldingsListWnd::HoldingsListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Look& look, int32_t ownCharacterId)
    : ListWnd(x, y, width, height, look)
    , ownCharacterId_(ownCharacterId)
{
    SetSorted(true);
    SetFiltering(true);
}

bool HoldingsListWnd::PassesFilter(const Wnd* row) const
{
    const auto* item = dynamic_cast<const HoldingsListItem*>(row);
    if (!item)
        return true;
    const HoldingsRecord& record = item->GetRecord();
    switch (filterKind_) {
    case HoldingsColumns::kOwnedOnly: return record.ownerId == ownCharacterId_;
    case HoldingsColumns::kPersonalOnly: return record.personal;
    case HoldingsColumns::kSingleSystem: return record.systemNumber == filterSystem_;
    default: return true;
    }
}

void HoldingsListWnd::SetFilter(int32_t kind, int32_t system)
{
    filterKind_ = kind >= 0 && kind < HoldingsColumns::kFilterCount ? kind : HoldingsColumns::kNoFilter;
    filterSystem_ = system;
}

bool HoldingsListWnd::Refresh()
{
    const bool laidOut = ListWnd::Refresh();
    RefreshShownRows();
    return laidOut;
}

void HoldingsListWnd::RefreshShownRows()
{
    const int32_t rows = GetRowCount();
    if (rows == 0)
        return;
    const int32_t height = std::max(GetRowHeight(), 1);
    // The offset counts down from 0 as the list scrolls down.
    const int32_t first = std::clamp(std::abs(GetScrollOffset()) / height, 0, rows - 1);
    // The range runs past a full page so that rows cut by the top or bottom edge get their text
    // too. With rows 34 high, an offset of -340 and 11 rows per page, first is 10 and last is 22,
    // or the final row if the list ends sooner.
    const int32_t last = std::min(first + GetRowsPerPage() + 1, rows - 1);
    for (int32_t i = first; i <= last; ++i)
        if (auto* row = dynamic_cast<HoldingsListItem*>(GetItem(i)); row && row->IsTextStale())
            row->RefreshText();
}

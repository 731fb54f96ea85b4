/*
 * Orders and labels the rows of the holdings list. The sort column and direction are shared by
 * every row in the process, so SetOrder changes what SortsBefore answers for rows already filed,
 * and a list holding such rows must be sorted again.
 */
#include "screens/holdings/HoldingsListItem.h"

#include "screens/holdings/HoldingsColumns.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"

namespace {

int32_t sortColumn = 0;
bool reversed = false;

}  // namespace

HoldingsListItem::HoldingsListItem(std::unique_ptr<StretchWnd> background, std::unique_ptr<RichTextSprite> cell, int32_t insetX,
                                   int32_t insetY, const HoldingsRecord& record)
    : ListWndItem(std::move(background), std::move(cell), 0, insetX, insetY)
    , record_(record)
{
    SetData(record.planetId);
}

int32_t HoldingsListItem::SortColumn()
{
    return sortColumn;
}

bool HoldingsListItem::IsReversed()
{
    return reversed;
}

void HoldingsListItem::SetOrder(int32_t column, bool reverse)
{
    sortColumn = column >= 0 && column < HoldingsColumns::kColumnCount ? column : 0;
    reversed = reverse;
}

bool HoldingsListItem::SortsBefore(const Wnd* other) const
{
    const auto* row = dynamic_cast<const HoldingsListItem*>(other);
    if (!row)
        return false;
    const int order = HoldingsColumns::Compare(record_, row->record_, sortColumn);
    // Both directions use a strict test, so a row never sorts before itself, as an ordered set
    // requires.
    return reversed ? order > 0 : order < 0;
}

void HoldingsListItem::RefreshText()
{
    textStale_ = false;
    SetText(record_.colonyName + "\n~{green}~" + HoldingsColumns::ColumnText(record_, sortColumn));
}

bool HoldingsListItem::Refresh()
{
    RefreshText();
    return true;
}

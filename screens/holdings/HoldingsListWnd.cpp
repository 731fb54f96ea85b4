#include "screens/holdings/HoldingsListWnd.h"

#include "screens/holdings/HoldingsListItem.h"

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

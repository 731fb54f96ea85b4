#pragma once

#include "screens/holdings/HoldingsColumns.h"
#include "ui/widgets/ListWnd.h"

#include <cstdint>

// The holdings list: sorted rows of HoldingsListItem and the filter that hides some
// of them (none, the player's own colonies, the personal ones, one star system). A
// row that is not a holdings row always passes. Only the rows in view have their text
// built: a list of tens of thousands renders a page of rows, not all of them.
class HoldingsListWnd : public ListWnd {
public:
    HoldingsListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Look& look, int32_t ownCharacterId);

    bool PassesFilter(const Wnd* row) const override;
    // Lays the rows out again, then builds the text of those in view.
    bool Refresh() override;
    // Builds the text of the rows in view whose text is out of date.
    void RefreshShownRows();

    void SetFilter(int32_t kind, int32_t system);
    int32_t GetFilterKind() const { return filterKind_; }
    int32_t GetFilterSystem() const { return filterSystem_; }

private:
    int32_t ownCharacterId_;
    int32_t filterKind_ = HoldingsColumns::kNoFilter;
    int32_t filterSystem_ = -1;
};

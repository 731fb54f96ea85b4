#pragma once

#include "screens/trading/BuySellWnd.h"

class RefineryWnd;

// The refinery's amount panel: how much of the chosen resource to drop off into the
// colony, pick up into the ship, or sell on the colony's market. It shows the price
// row only where the colony has a commodities market. Its action sends the transfer
// (the amount negated for a pick-up) or the sale; an amount of 0 sends nothing. Until
// its owner is set it sends nothing.
class RefineryBuySell : public BuySellWnd {
public:
    RefineryBuySell(const BuySellSetup& setup, bool withPrice);

    void SetOwner(RefineryWnd* owner) { owner_ = owner; }
    bool OnCommand(int32_t sender) override;

private:
    RefineryWnd* owner_ = nullptr;
};

#pragma once

#include "screens/trading/BuySellWnd.h"

// The bar's recruiting panel: how many of the colonists willing to leave the port to
// take aboard. Its action sends the lounge's recruit request with the clamped amount
// (nothing for an amount of 0); it takes every command of its own children.
class RecruitBuySell : public BuySellWnd {
public:
    static constexpr int32_t kColonistItem = 122;

    RecruitBuySell(const BuySellSetup& setup, int32_t x, int32_t y, int32_t width, int32_t height);
    bool OnCommand(int32_t sender) override;
};

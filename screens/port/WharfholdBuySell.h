#pragma once

#include "screens/trading/BuySellWnd.h"

class AreYouSureWnd;
class WharfholdInfo;

// The trading port's shopkeeper panel: buying, selling and haggling through the base
// panel, and a confirmation before a ship hull is bought that is worth much less than
// the player's current one (HullValue). Only the action button asks; haggling and
// "MAX" never do. The purchase the player confirms is the one that was on the panel
// when the question was asked (item and clamped amount), even when a server message
// rebuilt the lists and the panel in the meantime. In the screen's rob mode the action
// robs or steals instead, through the screen.
class WharfholdBuySell : public BuySellWnd {
public:
    static constexpr int32_t kConfirmId = 26020;

    explicit WharfholdBuySell(const BuySellSetup& setup);

    bool OnCommand(int32_t sender) override;
    void OnChildClosed(Wnd* child) override;

    // True when buying the panel's item would trade the current hull in at a loss.
    bool IsTradeInLoss() const;
    // The screen whose trade or rob mode the action follows.
    void SetOwner(WharfholdInfo* owner) { owner_ = owner; }
    AreYouSureWnd* GetConfirmation() const { return confirmation_; }

private:
    struct PendingPurchase {
        int32_t itemCode = 0;
        int32_t amount = 0;
    };

    void ConfirmTradeIn(int32_t itemCode, int32_t grade, int32_t oldCode, int32_t oldGrade);

    WharfholdInfo* owner_ = nullptr;
    AreYouSureWnd* confirmation_ = nullptr;
    PendingPurchase pending_;
};

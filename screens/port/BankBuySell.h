#pragma once

#include "screens/trading/BuySellWnd.h"

class RequestChannel;

// The bank's amount panel: sell mode is a withdrawal ("Withdraw"), buy mode a deposit
// ("Deposit"), always of cash. Its action sends the bank request with the clamped
// amount; an amount of 0 sends nothing.
class BankBuySell : public BuySellWnd {
public:
    explicit BankBuySell(const BuySellSetup& setup);
    bool OnCommand(int32_t sender) override;

private:
    RequestChannel& requests_;
};

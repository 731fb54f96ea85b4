/*
 * Fits the shared buy/sell panel to the bank: the constructor sets layout and captions, and
 * OnCommand turns the panel's mode into a bank operation. The request channel is held by
 * reference, so it must outlive the panel.
 */
#include "screens/port/BankBuySell.h"

#include "protocol/requests/TradeRequests.h"

BankBuySell::BankBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 100,
        .y = 130,
        .width = 340,
        .height = 300,
        .withIcon = true,
        .withPicture = true,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
    , requests_(setup.requests)
{
    SetCaptions("Withdraw", "Deposit");
}

bool BankBuySell::OnCommand(int32_t sender)
{
    switch (sender) {
    case kActionId: {
        const int32_t amount = AmountToSend();
        // An amount of 0 reports the command as not handled.
        if (amount == 0)
            return false;
        const auto operation = IsSellMode() ? TradeRequests::BankOperation::Withdraw : TradeRequests::BankOperation::Deposit;
        TradeRequests::SendBankTransaction(requests_, operation, static_cast<uint32_t>(amount));
        return true;
    }
    case kMaxId:
        SetAmountToMaximum();
        return true;
    default:
        return false;
    }
}

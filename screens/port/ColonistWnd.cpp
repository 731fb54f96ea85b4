/*
 * Fits the shared buy/sell panel to recruiting colonists: the constructor picks the opening
 * message, and OnCommand sends the purchase. Both captions read "Recruit", so the panel's mode
 * does not change the wording.
 */
#include "screens/port/ColonistWnd.h"

#include "protocol/requests/TradeRequests.h"

ColonistWnd::ColonistWnd(const BuySellSetup& setup, int32_t x, int32_t y, int32_t width, int32_t height, bool earthClosed, bool unProtection)
    : BuySellWnd(BuySellLayout { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .withIcon = true,
        .withPicture = true,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
    SetCargoIndexKind(true);
    SetCaptions("Recruit", "Recruit");
    // The protection flag matters only when Earth is closed: set, it selects the war news; clear,
    // the peace text.
    SetMessage(!earthClosed ? kWelcome : unProtection ? kWarNews : kPeace);
}

bool ColonistWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kActionId: {
        const int32_t amount = AmountToSend();
        // The command counts as handled even when the amount is 0.
        if (amount > 0)
            SendTrade(TradeRequests::TradeKind::Buy, kColonistItem, amount, 0);
        return true;
    }
    case kMaxId:
        SetAmountToMaximum();
        return true;
    default:
        return false;
    }
}

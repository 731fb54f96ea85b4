/*
 * Maps the panel's button ids to filling in the maximum, hiding the panel, or passing the item
 * code and amount to a callback.
 */
#include "screens/port/OfferBuySell.h"

OfferBuySell::OfferBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 342, .y = 151, .width = 356, .height = 180, .messageFontSize = 16, .withMax = true, .withClose = true }, setup)
{
    SetCaptions("Offer", "Offer");
}

bool OfferBuySell::OnCommand(int32_t sender)
{
    switch (sender) {
    case kMaxId:
        SetAmountToMaximum();
        return true;
    case kCloseId:
        SetPanelHidden(true);
        return true;
    case kActionId:
        // Without a callback the click still counts as handled.
        if (offer_)
            offer_(GetItemCode(), AmountToSend());
        return true;
    default:
        return false;
    }
}

/*
 * Sets up the refinery's amount panel and turns its action button into a transfer or sale request,
 * according to the mode the owning screen reports.
 */
#include "screens/colony/RefineryBuySell.h"

#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/RefineryWnd.h"

RefineryBuySell::RefineryBuySell(const BuySellSetup& setup, bool withPrice)
    : BuySellWnd(BuySellLayout { .x = 95,
        .y = 146,
        .width = 215,
        .height = 260,
        .withIcon = true,
        .withPrice = withPrice,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
    SetCargoIndexKind(true);
    SetCaptions("Drop Off", "Pick Up");
}

bool RefineryBuySell::OnCommand(int32_t sender)
{
    // Without an owner the mode is unknown, so the command is left unhandled.
    if (!owner_)
        return false;
    if (sender == kActionId) {
        const int32_t amount = AmountToSend();
        if (amount == 0)
            return true;
        const uint32_t resource = static_cast<uint32_t>(GetItemCode());
        if (owner_->IsTransportMode()) {
            // A pick-up of 50 becomes -50, which the cast below sends as 4294967246; the bit
            // pattern keeps the sign.
            const int32_t signedAmount = owner_->IsDropOff() ? amount : -amount;
            ColonyRequests::SendGameAction(RefineryWnd::kTransferAction, resource, static_cast<uint32_t>(signedAmount), false, 0);
        } else {
            ColonyRequests::SendGameAction(RefineryWnd::kSellAction, resource, static_cast<uint32_t>(amount), false, 0);
        }
        return true;
    }
    // Max changes the amount; sending still takes the action button.
    if (sender == kMaxId) {
        SetAmountToMaximum();
        return true;
    }
    return false;
}

/*
 * Links the amount panel to the atom smasher screen that owns it. A press of the action button
 * reads both resources from the owner and sends one request, while the maximum button and the
 * slider pass the new amount back so the owner's uranium figure follows. With no owner set, the
 * action is swallowed and the cost is left alone.
 */
#include "screens/colony/AtomBuySell.h"

#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/AtomSmasher.h"

namespace {

constexpr uint8_t kConvertAction = 5;

}  // namespace

AtomBuySell::AtomBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 292,
        .y = 300,
        .width = 347,
        .height = 250,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
}

bool AtomBuySell::OnCommand(int32_t sender)
{
    switch (sender) {
    case kActionId: {
        if (!owner_)
            return true;
        const int32_t from = owner_->GetFrom();
        const int32_t to = owner_->GetTo();
        // Converting a resource into itself would only burn uranium. Any other amount,
        // none included, is the galaxy's to judge.
        const int32_t amount = AmountToSend();
        if (from != to)
            ColonyRequests::SendGameAction(kConvertAction, static_cast<uint32_t>(from), static_cast<uint32_t>(amount), false, static_cast<uint32_t>(to));
        return true;
    }
    case kMaxId:
        SetAmountToMaximum();
        if (owner_)
            owner_->UpdateUraniumCost(GetAmount());
        return true;
    default:
        return false;
    }
}

bool AtomBuySell::OnSliderChanged(int32_t sender, float value, int32_t flags)
{
    // The base class handles the move first, so the cost is worked out from the amount as it
    // stands afterwards.
    const bool handled = BuySellWnd::OnSliderChanged(sender, value, flags);
    if (owner_)
        owner_->UpdateUraniumCost(GetAmount());
    return handled;
}

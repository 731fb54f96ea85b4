/*
 * Routes the panel's two buttons: the action sends the typed amount as a transfer, the other fills
 * in the maximum. The direction comes from the owner's selected tab when the button is pressed, so
 * SetOwner must come first; until then both buttons do nothing.
 */
#include "screens/colony/WeaponFactoryBuySell.h"

#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/colony/WeaponFactoryWnd.h"

WeaponFactoryBuySell::WeaponFactoryBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 495,
        .y = 146,
        .width = 325,
        .height = 290,
        .withIcon = true,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
    SetCaptions("Drop Off", "Pick Up");
}

bool WeaponFactoryBuySell::OnCommand(int32_t sender)
{
    if (!owner_)
        return false;
    if (sender == kActionId) {
        const int32_t amount = AmountToSend();
        if (amount == 0)
            return false;
        const bool pickUp = !owner_->IsDropOff();
        // Weapons taken out make the colony's grab-and-exit actions leave the way the
        // player then leaves the surface.
        if (pickUp)
            ColonyWnd::SetWeaponsTaken(true);
        // The sign carries the direction: 5 weapons go out as 5 for a drop-off and as -5 for a
        // pick-up, which the unsigned cast passes on as 4294967291, the same 32 bits.
        const int32_t signedAmount = pickUp ? -amount : amount;
        ColonyRequests::SendGameAction(WeaponFactoryWnd::kTransferAction, static_cast<uint32_t>(GetItemCode()),
            static_cast<uint32_t>(signedAmount), false, 0);
    } else if (sender == kMaxId) {
        SetAmountToMaximum();
    }
    return false;
}

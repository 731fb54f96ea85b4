/*
 * Sends colonists or credits between the ship and the colony as one signed amount. A press must
 * pass the checks on amount, item kind and time since the last transfer, in that order. Only a
 * request reported as sent starts a new waiting time, so a failed one can be tried again at once.
 */
#include "screens/colony/BiodomeBuySell.h"

#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/BiodomeWnd.h"
#include "ui/WndHelpers.h"

namespace {

constexpr int32_t kMostAmountCharacters = 10;

}  // namespace

BiodomeBuySell::BiodomeBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 472,
        .y = 260,
        .width = 396,
        .height = 147,
        .withIcon = true,
        .compact = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
    SetCargoIndexKind(true);
    SetAmountLimit(kMostAmountCharacters);
    SetCaptions("Drop Off", "Pick Up");
}

bool BiodomeBuySell::OnCommand(int32_t sender)
{
    if (sender == kActionId) {
        SendTransfer();
        return true;
    }
    if (sender == kMaxId) {
        SetAmountToMaximum();
        return true;
    }
    return false;
}

bool BiodomeBuySell::SendTransfer()
{
    const int32_t amount = AmountToSend();
    if (amount <= 0)
        return false;
    const int32_t kind = GetItemCode();
    if (kind != BiodomeWnd::kColonistsKind && kind != BiodomeWnd::kCreditsKind)
        return false;
    const uint32_t now = UiTickMs();
    // Unsigned subtraction stays right when the tick counter wraps: from 4294967000 to 200 it
    // gives 496, still inside the gap. sentOnce_ lets the first transfer through whatever the
    // clock reads.
    if (sentOnce_ && now - lastSendMs_ < kMinimumGapMs)
        return false;
    // Sell mode is "Drop Off": colonists land (the population grows) and credits leave
    // the purse (the player's credits shrink).
    const bool dropOff = IsSellMode();
    // The amount is above 0 here, so negating it cannot overflow. A negative one travels as its
    // unsigned bit pattern: picking up 5 colonists sends 4294967291.
    bool sent = false;
    if (kind == BiodomeWnd::kColonistsKind)
        sent = ColonyRequests::SendGameAction(kColonistAction, BiodomeWnd::kColonistsKind, static_cast<uint32_t>(dropOff ? amount : -amount), false, 0);
    else
        sent = ColonyRequests::SendGameAction(kCreditAction, BiodomeWnd::kCreditsKind, static_cast<uint32_t>(dropOff ? -amount : amount), false, 0);
    if (sent) {
        sentOnce_ = true;
        lastSendMs_ = now;
    }
    return sent;
}

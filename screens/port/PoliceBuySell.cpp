/*
 * Turns the panel's action click into one of two add-to-bounty requests, chosen by whether an item
 * code is set.
 */
#include "screens/port/PoliceBuySell.h"

#include "protocol/requests/TradeRequests.h"

namespace {

constexpr uint8_t kAddToBounty = 2;

}  // namespace

PoliceBuySell::PoliceBuySell(const BuySellSetup& setup)
    : BuySellWnd(BuySellLayout { .x = 400, .y = 371, .width = 434, .height = 197, .withMessage = true, .messageFontSize = 16 }, setup)
    , requests_(setup.requests)
{
    SetMessage("Adding raises your reputation.");
}

bool PoliceBuySell::OnCommand(int32_t sender)
{
    if (sender != kActionId)
        return false;
    const int32_t amount = AmountToSend();
    if (amount == 0)
        return false;
    // Code 0 stands for no selected captain, so that request carries id 0 and the target's name
    // instead.
    if (GetItemCode() != 0)
        TradeRequests::SendPoliceRequest(requests_, kAddToBounty, static_cast<uint32_t>(GetItemCode()), static_cast<uint32_t>(amount));
    else
        TradeRequests::SendBounty(requests_, kAddToBounty, 0, static_cast<uint32_t>(amount), targetName_);
    // The result is false even after a request went out.
    return false;
}

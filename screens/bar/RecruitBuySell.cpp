/*
 * Turns a press of the action button into a recruit request for the lounge and a press of the
 * maximum button into a refilled amount.
 */
#include "screens/bar/RecruitBuySell.h"

#include "protocol/requests/TradeRequests.h"

namespace {

constexpr uint8_t kRecruit = 0;

}  // namespace

RecruitBuySell::RecruitBuySell(const BuySellSetup& setup, int32_t x, int32_t y, int32_t width, int32_t height)
    : BuySellWnd(BuySellLayout {
        .x = x, .y = y, .width = width, .height = height, .withIcon = true, .withPicture = true, .withMessage = true, .messageFontSize = 16, .withMax = true }, setup)
{
    SetCargoIndexKind(true);
}

bool RecruitBuySell::OnCommand(int32_t sender)
{
    if (sender == kActionId) {
        const int32_t amount = AmountToSend();
        // The test comes before the cast, since a negative amount would turn into a huge unsigned
        // one.
        if (amount > 0)
            TradeRequests::SendLoungeRequest(kRecruit, static_cast<uint32_t>(amount), 0);
    } else if (sender == kMaxId) {
        SetAmountToMaximum();
    }
    return true;
}

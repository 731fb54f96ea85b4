/*
 * Passes each server answer to the store that AdmiralClub::Open() returns and logs the answer when
 * there is none.
 */
#include "screens/store/PremiumStoreAnswers.h"

#include "engine/core/ServiceSlot.h"
#include "screens/store/AdmiralClub.h"

#include <bit>

namespace PremiumStoreAnswers {

void PurchaseResult(uint8_t code, float balance, uint32_t amountBits)
{
    // The bits are reinterpreted, not converted by value: 0x3F800000 arrives as 1.0f, not as about
    // a billion.
    if (AdmiralClub* store = AdmiralClub::Open())
        store->HandlePurchaseResult(code, balance, std::bit_cast<float>(amountBits));
    else
        Brisk::LogNotHandled("TradeScreens", "ShowPurchaseResult");
}

void PromoDollarsUsed(uint8_t used)
{
    // The byte is read as signed before it widens, so 255 reaches the store as -1.
    if (AdmiralClub* store = AdmiralClub::Open())
        store->SetPromoDollarsUsed(static_cast<int8_t>(used));
    else
        Brisk::LogNotHandled("TradeScreens", "SetMinimumPurchase");
}

void ReferralResult(uint8_t code)
{
    if (AdmiralClub* store = AdmiralClub::Open())
        store->HandleReferralCodeResult(code);
    else
        Brisk::LogNotHandled("TradeScreens", "ShowReferralResult");
}

}  // namespace PremiumStoreAnswers

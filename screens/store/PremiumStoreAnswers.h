#pragma once

#include <cstdint>

// The premium store's server answers as the trade screens' role hands them on: to
// the open store, or, with none open, written to "debug.log" as not handled. The
// purchase answer's third field carries the amount as a 32-bit float.
namespace PremiumStoreAnswers {

void PurchaseResult(uint8_t code, float balance, uint32_t amountBits);
void PromoDollarsUsed(uint8_t used);
void ReferralResult(uint8_t code);

}  // namespace PremiumStoreAnswers

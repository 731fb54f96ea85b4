#pragma once

#include <cstdint>

// How much the bank lets the player move: the account holds at most 500,000,000
// credits and a withdrawal never lifts the credits on hand above 200,000,000. The
// figures come from the server and are summed in 64 bits, so a balance or a purse
// near the 32-bit limits cannot wrap into a large allowance; the answers are never
// negative.
namespace BankLimits {

constexpr int64_t kMostBalance = 500000000;
constexpr int64_t kMostOnHand = 200000000;

int32_t MostDeposit(int32_t credits, int32_t balance);
int32_t MostWithdrawal(int32_t credits, int32_t balance);

}  // namespace BankLimits

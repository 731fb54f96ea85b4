/*
 * Each limit is the smallest of its caps, floored at 0.
 */
#include "screens/port/BankLimits.h"

#include <algorithm>

namespace BankLimits {

int32_t MostDeposit(int32_t credits, int32_t balance)
{
    // With 1,000 credits and a balance of 499,999,400, only 600 more fit.
    const int64_t most = std::min<int64_t>(credits, kMostBalance - balance);
    return static_cast<int32_t>(std::max<int64_t>(most, 0));
}

int32_t MostWithdrawal(int32_t credits, int32_t balance)
{
    const int64_t most = std::min({static_cast<int64_t>(balance), kMostBalance - credits, kMostOnHand - credits});
    return static_cast<int32_t>(std::max<int64_t>(most, 0));
}

}  // namespace BankLimits

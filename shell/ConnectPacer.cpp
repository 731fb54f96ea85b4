/*
 * Spends a time budget call by call, answering whether to attempt, wait or give up; expiry is
 * tested before spacing.
 */
#include "shell/ConnectPacer.h"

ConnectPacer::Step ConnectPacer::Advance(double seconds, int64_t nowMs)
{
    if (!IsRunning())
        return Step::Idle;
    if (seconds > 0.0)
        remaining_ -= seconds;
    if (remaining_ <= threshold_) {
        Stop();
        return Step::Expired;
    }
    // The minimum value means no attempt yet; testing it first keeps the subtraction from
    // overflowing.
    if (lastAttemptMs_ != std::numeric_limits<int64_t>::min() && nowMs - lastAttemptMs_ < kSpacingMs)
        return Step::Wait;
    lastAttemptMs_ = nowMs;
    return Step::Attempt;
}

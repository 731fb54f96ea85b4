/*
 * Compares each press with the last accepted one, which is recorded only when a press is let
 * through.
 */
#include "hud/KeyRepeatGuard.h"

bool KeyRepeatGuard::IsZoomKey(int32_t key)
{
    // The keypad's and the main keyboard's plus and minus keys.
    return key == 107 || key == 187 || key == 109 || key == 189;
}

int64_t KeyRepeatGuard::LimitFor(int32_t key, int32_t action)
{
    const bool fast = (action >= 0 && action <= kLastFastAction) || IsZoomKey(key);
    return fast ? kFastLimitMs : kSlowLimitMs;
}

bool KeyRepeatGuard::Accept(int32_t key, int32_t action, int64_t nowMs)
{
    if (hasLast_ && key == lastKey_ && action == lastAction_) {
        const int64_t since = nowMs > lastMs_ ? nowMs - lastMs_ : 0;
        // A gap equal to the limit passes: after a fast press at 1000 ms, 1124 is refused and 1125
        // accepted.
        if (since < LimitFor(key, action))
            return false;
    }
    hasLast_ = true;
    lastKey_ = key;
    lastAction_ = action;
    lastMs_ = nowMs;
    return true;
}

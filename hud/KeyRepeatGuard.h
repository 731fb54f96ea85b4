#pragma once

#include <cstdint>

// Paces the key presses the in-space view acts on, so that a held key's repeat
// messages do not fire its action at the keyboard's repeat rate: a press of the same
// key bound to the same action as the last accepted press is ignored while it comes
// sooner than the limit after that press. The fast actions (the ship's controls,
// zoom and the hardware actions 0 to 20, and the plus and minus keys) are limited to
// one press in 125 ms, everything else (the Alt hot keys that open and close screens)
// to one in 500 ms, so holding Alt+G toggles the galaxy map at most twice a second.
// An ignored press does not restart the wait. It never fails; a clock that runs
// backwards counts as no time passed.
class KeyRepeatGuard {
public:
    static constexpr int64_t kFastLimitMs = 125;
    static constexpr int64_t kSlowLimitMs = 500;
    static constexpr int32_t kLastFastAction = 20;

    // True when the press is to act (and becomes the last press); false when it is a
    // repeat that comes too soon.
    bool Accept(int32_t key, int32_t action, int64_t nowMs);

    static bool IsZoomKey(int32_t key);
    static int64_t LimitFor(int32_t key, int32_t action);

private:
    bool hasLast_ = false;
    int32_t lastKey_ = 0;
    int32_t lastAction_ = 0;
    int64_t lastMs_ = 0;
};

#pragma once

#include <cstdint>

// What the weapons ask of the session about the player's own hold on them: the
// weapon triggers held (a sustained shot lives while its trigger is held) and the
// ball's holder. Called by the bullets and the ball.
//
// While none answers (no session), no trigger is held and the ball's holder is not
// shown.
class PlayerTriggers {
public:
    virtual ~PlayerTriggers() = default;

    // The ball's holder changed: whether the player's ship holds it now.
    virtual void SetPlayerHoldsBall(bool held) = 0;
    // Whether the player holds the trigger of weapon slot 0, 1 or 2.
    virtual bool IsTriggerHeld(int32_t slot) const = 0;
};

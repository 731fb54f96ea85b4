#include "space/arena/ArenaView.h"

#include "space/GObj.h"
#include "space/ships/GPlayerShip.h"

// What the weapons ask of the session: the ball's holder and the player's triggers
// (the effects, blasts and shots they post to the world are carried out in
// ArenaViewEffects.cpp).

void ArenaView::SetPlayerHoldsBall(bool held)
{
    // Letting go of the ball ends the boost the fire keys drove while it was held.
    if (playerHoldsBall_ && !held)
        if (auto* ship = dynamic_cast<GPlayerShip*>(world_.PlayerShip()))
            SetPlayerBoost(*ship, false);
    playerHoldsBall_ = held;
}

bool ArenaView::IsTriggerHeld(int32_t slot) const
{
    // The status slots 0, 1 and 2 are the hardware slots 1, 2 and 3.
    switch (slot) {
    case 0:
        return controls_.use1 != 0;
    case 1:
        return controls_.use2 != 0;
    case 2:
        return controls_.use3 != 0;
    default:
        return false;
    }
}

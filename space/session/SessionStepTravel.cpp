// The travel state with its phases of warping and leaving ports.
#include "space/session/SessionStep.h"

#include "client/StarFieldBackground.h"
#include "client/sound/SoundManager.h"
#include "space/ArenaHud.h"
#include "space/SessionTimers.h"
#include "space/arena/ArenaView.h"

// Holds the travel state and starts the sound or star-field effect of each newly entered phase. A
// close put off through DeferScreenClose is carried out by the first accepted state change that
// ends outside a transition. Repeated states and calls without a connection are dropped before
// anything happens.
void SessionStep::SetTravelState(int32_t state)
{
    if (!IsGameConnected() || state == travelState_)
        return;
    travelState_ = state;
    SoundManager* sound = links_.sound;
    StarFieldBackground& starField = view_.GetStarField();
    switch (state) {
    case 0:
        starField.ResetStars(StarFieldBackground::kNormal);
        break;
    case 1:
        if (sound != nullptr)
            sound->PlaySound(34, 145, false, false);
        break;
    case 2:
        if (sound != nullptr)
            sound->PlaySound(33, 125, false, false);
        break;
    case 3:
        starField.StartWarpStreak();
        if (sound != nullptr)
            sound->PlaySound(32, 166, false, false);
        break;
    case 4:
        starField.StartWarpReturn();
        break;
    default:
        break;
    }
    // Tests the new state, as travelState_ is already set: going from 3 to 4 keeps the screen
    // waiting, going on to 0 closes it.
    if (timers_.screenCloseDeferred && !IsInTransition()) {
        timers_.screenCloseDeferred = false;
        if (ArenaHud* hud = Hud("CloseCurrentScreen"))
            hud->CloseCurrentScreen();
    }
}

void SessionStep::DeferScreenClose(bool deferred)
{
    timers_.screenCloseDeferred = deferred;
}

bool SessionStep::IsScreenCloseDeferred() const
{
    return timers_.screenCloseDeferred;
}

bool SessionStep::IsInTransition() const
{
    return travelState_ == 3 || travelState_ == 4 || travelState_ == 6;
}

bool SessionStep::IsSettled() const
{
    // Not the opposite of IsInTransition: states 3 and 4 are in transition and still count as
    // settled, while 6 is in transition and unsettled.
    return travelState_ != 1 && travelState_ != 2 && travelState_ != 5 && travelState_ != 6;
}

// The travel state with its phases of warping and leaving ports.
#include "space/arena/ArenaView.h"

#include "client/StarFieldBackground.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "space/ArenaClient.h"
#include "space/ArenaHud.h"
#include "space/GCachedObj.h"
#include "space/GObj.h"
#include "space/bodies/PlanetSurfaceImages.h"
#include "space/session/PlayerFlight.h"

// Moves the session from one travel state to the next and answers questions about the current one.
// A call that repeats the state, or comes while the game is not connected, does nothing, so a
// sound or star field effect starts once per change. A screen close put off through
// DeferScreenClose waits here until a change ends outside states 3, 4 and 6.
void ArenaView::SetTravelState(int32_t state)
{
    if (!IsGameConnected() || state == travelState_)
        return;
    travelState_ = state;
    SoundManager* sound = collaborators_.sound;
    switch (state) {
    case 0:
        starField_->ResetStars(StarFieldBackground::kNormal);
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
        starField_->StartWarpStreak();
        if (sound != nullptr)
            sound->PlaySound(32, 166, false, false);
        break;
    case 4:
        starField_->StartWarpReturn();
        break;
    default:
        break;
    }
    // Going from 3 to 4 keeps the close waiting, and going on to 0 carries it out. The request is
    // spent even when there is no HUD to close the screen.
    if (timers_->screenCloseDeferred && !IsInTransition()) {
        timers_->screenCloseDeferred = false;
        if (ArenaHud* hud = Hud("CloseCurrentScreen"))
            hud->CloseCurrentScreen();
    }
}

void ArenaView::DeferScreenClose(bool deferred)
{
    timers_->screenCloseDeferred = deferred;
}

bool ArenaView::IsScreenCloseDeferred() const
{
    return timers_->screenCloseDeferred;
}

bool ArenaView::IsInTransition() const
{
    return travelState_ == 3 || travelState_ == 4 || travelState_ == 6;
}

bool ArenaView::IsSettled() const
{
    // State 6 is both in transition and unsettled, while 3 and 4 are in transition yet count as
    // settled.
    return travelState_ != 1 && travelState_ != 2 && travelState_ != 5 && travelState_ != 6;
}


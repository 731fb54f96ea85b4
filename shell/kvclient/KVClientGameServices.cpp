// What the session messages ask of the client object beyond the log-in: account,
// view, spectator and staff modes and the server-kept options. The client keeps
// them for the screens and the session that read them; the soccer ball's id is that
// of the session's ball object, -1 outside a soccer game or while no ball is in view.
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "shell/kvclient/KVClient.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/weapons/GBall.h"
#include "space/session/PlayerShipLink.h"

void KVClient::SetAccountValues(int32_t a, int32_t b, bool flag)
{
    modes_.accountA = a;
    modes_.accountB = b;
    modes_.accountFlag = flag;
}

void KVClient::SetMonthlyRankings(bool on)
{
    modes_.monthlyRankings = on;
}

void KVClient::SetViewModeFlag()
{
    modes_.viewModeFlag = true;
}

void KVClient::SetViewMode(int mode)
{
    modes_.viewMode = mode;
}

uint32_t KVClient::SoccerBallId() const
{
    // -1 when there is no ball: no object has that id, so following it follows nothing.
    if (!arena_ || !IsSoccerGame())
        return uint32_t(-1);
    for (const GObj* object : arena_->ShipLink().Objects())
        if (object->GetObjectType() == GBall::kObjectType)
            return uint32_t(object->GetId());
    return uint32_t(-1);
}

void KVClient::SetServerOption(bool on)
{
    // The server keeps the e-mail alert switch and hands it back at each log-in.
    options_->emailAlerts = on;
}

void KVClient::SetStaffMode(bool on)
{
    modes_.staffMode = on;
}

void KVClient::SetSecondModeOption(bool on)
{
    modes_.secondModeOption = on;
}

void KVClient::SetGalaxyFlags(bool flag, bool option)
{
    modes_.galaxyFlag = flag;
    modes_.galaxyOption = option;
}

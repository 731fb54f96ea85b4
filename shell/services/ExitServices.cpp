/*
 * Hands log-outs to the log-in and works out the parking flags afresh from the session's place at
 * each call, keeping no state of its own.
 */
#include "shell/services/ExitServices.h"

#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "shell/kvclient/KVClient.h"
#include "space/arena/ArenaView.h"

ExitServices::ExitServices(KVClient& client) : client_(client), exitInstalled_(*this), logOutInstalled_(*this) {}

void ExitServices::RequestLogOut(bool reconnect)
{
    client_.Login().RequestLogOut(reconnect);
}

ShipParking ExitServices::GetParking() const
{
    ShipParking parking;
    const ArenaView* arena = client_.World().Arena();
    if (!arena)
        return parking;
    const bool docked = arena->Place().IsDockedScreenUp();
    // Being docked overrides a surface location, so onSurface and inSpace are never both set, and
    // both stay false while docked. Undocked, a surface location gives onSurface and its absence
    // gives inSpace.
    parking.onSurface = arena->Place().HasSurfaceLocation() && !docked;
    parking.inSpace = !docked && !parking.onSurface;
    const ClientStarSystem* system = arena->Place().ShownStarSystem();
    // With no shown star system both system flags stay false.
    parking.systemProtected = system && system->IsProtectedSpace();
    parking.hasStation = system && system->HasWharfhold();
    return parking;
}

bool ExitServices::WriteChatLog()
{
    GameHud* hud = client_.Hud();
    ChatBar* bar = hud ? hud->GetChatBar() : nullptr;
    return bar && bar->WriteChatLog(false, "");
}

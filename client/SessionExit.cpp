/*
 * Looks the service up afresh on each call, so one installed or removed later is honoured.
 */
#include "client/SessionExit.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"

void RequestSessionLogOut(bool reconnect)
{
    if (SessionExit* exit = Brisk::ServiceSlot<SessionExit>::Get())
        exit->RequestLogOut(reconnect);
    else
        Brisk::LogNotHandled("SessionExit", "RequestLogOut");
}

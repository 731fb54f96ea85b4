/*
 * Turns a server time stamp into an age in seconds by asking the installed space client.
 */
#include "protocol/messages/ServerTime.h"

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/SpaceClient.h"

namespace ServerTime {

float Lag(uint32_t stamp)
{
    const SpaceClient* client = Brisk::ServiceSlot<SpaceClient>::Get();
    return client ? client->ServerTimeLag(stamp) : 0.0f;
}

}  // namespace ServerTime

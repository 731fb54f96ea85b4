#include "protocol/requests/GameConnectionChannel.h"

#include "net/ClientServerTCPSocket.h"

bool GameConnectionChannel::Send(BuildPacket& packet)
{
    return connection_.SendPacket(packet);
}

uint32_t GameConnectionChannel::NextViewRequestNumber()
{
    return connection_.NextViewRequestNumber();
}

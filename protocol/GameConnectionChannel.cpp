/*
 * Forwards both request-channel calls to the connection it was built with and returns that
 * connection's answers unchanged.
 */
#include "protocol/GameConnectionChannel.h"

#include "net/ClientServerTCPSocket.h"

GameConnectionChannel::GameConnectionChannel(ClientServerTCPSocket& connection)
    : connection_(connection)
{
}

bool GameConnectionChannel::SendRequest(BuildPacket& packet)
{
    return connection_.SendPacket(packet);
}

uint32_t GameConnectionChannel::NextViewRequestCounter()
{
    return connection_.NextViewRequestCounter();
}

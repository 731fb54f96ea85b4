#include "protocol/requests/GameConnectionChannel.h"

#include "net/BuildPacket.h"
#include "net/ClientServerTCPSocket.h"
#include "net/GameRequestType.h"

bool GameConnectionChannel::Send(BuildPacket& packet)
{
    return connection_.SendPacket(packet);
}

uint32_t GameConnectionChannel::NextViewRequestNumber()
{
    return connection_.NextViewRequestNumber();
}

void GameConnectionChannel::SendChatLine(const std::string& text)
{
    // Built here rather than through the request senders, so that the line goes over
    // this connection even while another channel is installed.
    BuildPacket packet(GameRequest::ChatLine);
    packet.AddU16(0);
    packet.AddU32(0);
    packet.AddU32(0);
    packet.AddLongText(text);
    if (packet.IsBad() || !Send(packet))
        Brisk::LogNotHandled("GameConnectionChannel", "SendChatLine");
}

/*
 * Scrambles outgoing messages and restores incoming ones around the base's framing, each direction
 * once its own key is set.
 */
#include "net/TCPServerSocket.h"

TCPServerSocket::TCPServerSocket(int handle, const sockaddr_in& peer)
    : TCPPacketSocket(handle, peer, PacketSocketOptions::Client())
    , table_(Scrambling::PositionTable())
{
}

bool TCPServerSocket::SendData(const uint8_t* data, size_t length)
{
    if (!clientReceiveKey_ || length < 2)
        return WriteFrame(data, length);
    // The copy leaves the caller's bytes unchanged.
    scratch_.assign(data, data + length);
    // The two length bytes stay plain, so the receiver can cut frames before unscrambling.
    Scrambling::ScrambleMessage(scratch_.data() + 2, length - 2, *clientReceiveKey_, table_);
    return WriteFrame(scratch_.data(), length);
}

void TCPServerSocket::HandlePacket(uint8_t* message, size_t length, PacketPosition position)
{
    // Done in place before the base call, so the current packet is set up over plain bytes.
    if (clientSendKey_)
        Scrambling::UnscrambleRequest(message, length, *clientSendKey_);
    TCPPacketSocket::HandlePacket(message, length, position);
}

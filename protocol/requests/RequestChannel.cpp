/*
 * Holds the last steps shared by the request senders: finding the installed channel, refusing bad
 * packets and building the short packet shapes. The helpers create the packet locally and pass it
 * to SendRequest, so it lives only for that call.
 */
#include "protocol/requests/RequestChannel.h"

#include "net/BuildPacket.h"
#include "protocol/Reach.h"

RequestChannel* InstalledChannel(const char* call)
{
    return Reach<RequestChannel>("RequestChannel", call);
}

bool SendRequest(RequestChannel& channel, BuildPacket& packet)
{
    // The bad check comes first, so such a packet never reaches the channel; the caller gets the
    // same false as for a failed send.
    return !packet.IsBad() && channel.Send(packet);
}

bool SendRequest(BuildPacket& packet, const char* call)
{
    RequestChannel* channel = InstalledChannel(call);
    return channel && SendRequest(*channel, packet);
}

bool SendU32Request(RequestChannel& channel, GameRequest type, uint32_t value)
{
    BuildPacket packet(type);
    packet.AddU32(value);
    return SendRequest(channel, packet);
}

bool SendEmptyRequest(RequestChannel& channel, GameRequest type)
{
    BuildPacket packet(type);
    return SendRequest(channel, packet);
}

// The kind goes before the value: kind 3 with value 7 is written as the byte 3, then the u32 7.
bool SendKindValueRequest(RequestChannel& channel, GameRequest type, uint8_t kind, uint32_t value)
{
    BuildPacket packet(type);
    packet.AddU8(kind);
    packet.AddU32(value);
    return SendRequest(channel, packet);
}

bool SendKindValuesRequest(RequestChannel& channel, GameRequest type, uint8_t kind, uint32_t a, uint32_t b)
{
    BuildPacket packet(type);
    packet.AddU8(kind);
    packet.AddU32(a);
    packet.AddU32(b);
    return SendRequest(channel, packet);
}

bool SendByteRequest(RequestChannel& channel, GameRequest type, uint8_t value)
{
    BuildPacket packet(type);
    packet.AddU8(value);
    return SendRequest(channel, packet);
}

#include "protocol/requests/RequestChannel.h"

#include "net/BuildPacket.h"
#include "protocol/Reach.h"

bool SendRequest(BuildPacket& packet, const char* call)
{
    RequestChannel* channel = Reach<RequestChannel>("RequestChannel", call);
    return channel && !packet.IsBad() && channel->Send(packet);
}

bool SendU32Request(GameRequest type, uint32_t value, const char* call)
{
    BuildPacket packet(type);
    packet.AddU32(value);
    return SendRequest(packet, call);
}

bool SendEmptyRequest(GameRequest type, const char* call)
{
    BuildPacket packet(type);
    return SendRequest(packet, call);
}

bool SendKindValueRequest(GameRequest type, uint8_t kind, uint32_t value, const char* call)
{
    BuildPacket packet(type);
    packet.AddU8(kind);
    packet.AddU32(value);
    return SendRequest(packet, call);
}

bool SendKindValuesRequest(GameRequest type, uint8_t kind, uint32_t a, uint32_t b, const char* call)
{
    BuildPacket packet(type);
    packet.AddU8(kind);
    packet.AddU32(a);
    packet.AddU32(b);
    return SendRequest(packet, call);
}

bool SendByteRequest(GameRequest type, uint8_t value, const char* call)
{
    BuildPacket packet(type);
    packet.AddU8(value);
    return SendRequest(packet, call);
}

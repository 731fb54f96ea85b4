/*
 * Builds the outgoing packets of the log-in and session exchange. Each function creates a
 * BuildPacket with its message type, appends the fields in sending order and passes it to Send,
 * which finds the installed RequestChannel. SendMarkedViewRequest fetches the channel itself
 * because it also takes a counter from it, and SendAssetLookup also registers the name with
 * AssetDownload.
 */
#include "protocol/SessionRequests.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "net/BuildPacket.h"
#include "net/LoginMasks.h"
#include "protocol/AssetDownload.h"
#include "protocol/Reach.h"
#include "protocol/RequestChannel.h"

namespace {

bool Send(BuildPacket& packet, const char* call)
{
    RequestChannel* channel = Reach<RequestChannel>("RequestChannel", call);
    return channel && channel->SendRequest(packet);
}

uint32_t ClientClock()
{
    // The cast keeps the low 32 bits, so the value sent starts again from zero after 4294967296
    // ticks.
    return static_cast<uint32_t>(Brisk::GetTickMs());
}

}  // namespace

namespace SessionRequests {

bool SendGameLogin(const std::string& account, const std::string& password, uint32_t receiveBuffer, uint32_t sendBuffer)
{
    BuildPacket packet(0);
    packet.AddString(account);
    packet.AddString(password);
    packet.AddU32(kProtocolVersion);
    packet.AddU32(receiveBuffer);
    packet.AddU32(sendBuffer);
    return Send(packet, "SendGameLogin");
}

bool SendEnterGame()
{
    BuildPacket packet(1);
    return Send(packet, "SendEnterGame");
}

bool SendGalaxyDataRequest(int32_t a, int32_t b)
{
    BuildPacket packet(12);
    packet.AddU8(1);
    // The casts keep the bit pattern, so -1 goes out as 0xFFFFFFFF.
    packet.AddU32(static_cast<uint32_t>(a));
    packet.AddU32(static_cast<uint32_t>(b));
    return Send(packet, "SendGalaxyDataRequest");
}

bool SendMarkedViewRequest()
{
    RequestChannel* channel = Reach<RequestChannel>("RequestChannel", "SendMarkedViewRequest");
    if (!channel)
        return false;
    BuildPacket packet(38);
    // The count is drawn first because the byte that encodes it precedes the filler: with a count
    // of 3, one code byte is followed by three random bytes and then the float.
    const uint32_t fillerCount = Brisk::RandomBelow(LoginMasks::kMaxFillerBytes + 1);
    packet.AddU8(LoginMasks::FillerCode(fillerCount, Brisk::RandomNumber()));
    for (uint32_t i = 0; i < fillerCount; ++i)
        packet.AddU8(static_cast<uint8_t>(Brisk::RandomNumber()));
    packet.AddFloat(Brisk::RandomFloat(false));
    packet.AddU32(LoginMasks::EncodeViewValue(Brisk::RandomNumber()));
    packet.AddU32(LoginMasks::MarkViewValue(Brisk::RandomNumber()));
    packet.AddU32(Brisk::RandomNumber());
    packet.AddU32(channel->NextViewRequestCounter());
    return channel->SendRequest(packet);
}

bool SendPingAnswer(uint32_t value)
{
    BuildPacket packet(82);
    packet.AddU32(value);
    packet.AddU32(ClientClock());
    return Send(packet, "SendPingAnswer");
}

bool SendTimeReply()
{
    BuildPacket packet(101);
    packet.AddU32(ClientClock());
    packet.AddU32(LoginMasks::kTimeReplyMarker);
    return Send(packet, "SendTimeReply");
}

bool SendAssetLookup(const std::string& name, uint32_t value)
{
    BuildPacket packet(106);
    packet.AddString(name);
    packet.AddU32(value);
    // The name is noted only after a successful send, so a request that never left does not make a
    // file acceptable to AssetDownload::Begin.
    if (!Send(packet, "SendAssetLookup"))
        return false;
    if (AssetDownload* download = Reach<AssetDownload>("AssetDownload", "SendAssetLookup"))
        download->NoteRequested(name);
    return true;
}

}  // namespace SessionRequests

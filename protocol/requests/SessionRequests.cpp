/*
 * Each function appends its arguments to a BuildPacket in a fixed order and hands the packet to
 * the game connection, so the order of the Add calls is the layout of the request. Functions with
 * a single field or none look up the installed channel and use a shared helper, while longer ones
 * build the packet here. Where a RequestChannel overload exists, it does the building, and its
 * twin only finds the channel. A few calls also touch client state through Reach: a pending leave,
 * the last fire and cargo times, and the list of requested downloads. That bookkeeping is skipped
 * when no such object is found, but the view and player info requests send nothing without theirs.
 */
#include "protocol/requests/SessionRequests.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "net/BuildPacket.h"
#include "net/RequestCoding.h"
#include "protocol/Reach.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/roles/RequestClient.h"

namespace {

uint32_t ClientClock()
{
    return static_cast<uint32_t>(Brisk::GetTickMs());
}

// Writes the five values in array order with no count before them, so the array length is part of
// the request layout.
void AddFloats(BuildPacket& packet, const std::array<float, 5>& values)
{
    for (float value : values)
        packet.AddFloat(value);
}

}  // namespace

namespace SessionRequests {

bool SendGameLogin(const std::string& account, const std::string& password, uint32_t receiveBufferSize,
                   uint32_t sendBufferSize)
{
    BuildPacket packet(GameRequest::GameLogin);
    packet.AddString(account);
    packet.AddString(password);
    // The version sits between the two texts and the buffer sizes; moving it would shift every
    // field after it.
    packet.AddU32(kProtocolVersion);
    packet.AddU32(receiveBufferSize);
    packet.AddU32(sendBufferSize);
    return SendRequest(packet, "SendGameLogin");
}

bool SendEnterGame()
{
    RequestChannel* channel = InstalledChannel("SendEnterGame");
    // The && stops at a null channel, so the dereference on its right runs only when a channel was
    // found.
    return channel && SendEmptyRequest(*channel, GameRequest::EnterGame);
}

bool SendCreateCharacter(RequestChannel& channel, const std::string& name, const std::array<uint32_t, 6>& attributes)
{
    BuildPacket packet(GameRequest::CreateCharacter);
    packet.AddString(name);
    // Six values in array order and without a count; the caller's index alone tells the attributes
    // apart.
    for (uint32_t attribute : attributes)
        packet.AddU32(attribute);
    return SendRequest(channel, packet);
}

bool SendCreateCharacter(const std::string& name, const std::array<uint32_t, 6>& attributes)
{
    RequestChannel* channel = InstalledChannel("SendCreateCharacter");
    return channel && SendCreateCharacter(*channel, name, attributes);
}

bool SendUnknownObjectRequest(uint32_t objectId)
{
    RequestChannel* channel = InstalledChannel("SendUnknownObjectRequest");
    return channel && SendU32Request(*channel, GameRequest::UnknownObject, objectId);
}

bool SendLeaveLocation(uint8_t mode, uint32_t placeId, uint32_t secondId, uint8_t flag)
{
    // The mark is set before the packet is built, so it already stands when the request goes out.
    // A missing client skips the mark, not the request.
    if (RequestClient* client = Reach<RequestClient>("RequestClient", "SendLeaveLocation"))
        client->SetLeavePending(true);
    BuildPacket packet(GameRequest::LeaveLocation);
    packet.AddU8(mode);
    packet.AddU32(placeId);
    packet.AddU32(secondId);
    packet.AddU8(flag);
    return SendRequest(packet, "SendLeaveLocation");
}

bool SendObjectQuery(uint32_t objectId)
{
    RequestChannel* channel = InstalledChannel("SendObjectQuery");
    return channel && SendU32Request(*channel, GameRequest::ObjectQuery, objectId);
}

bool SendGalaxyDataRequest(uint32_t a, uint32_t b)
{
    RequestChannel* channel = InstalledChannel("SendGalaxyDataRequest");
    // The kind is fixed at 1, so callers choose only the two values.
    return channel && SendKindValuesRequest(*channel, GameRequest::GalaxyData, 1, a, b);
}

bool SendStarSystemRequest(uint32_t systemId)
{
    RequestChannel* channel = InstalledChannel("SendStarSystemRequest");
    return channel && SendU32Request(*channel, GameRequest::StarSystem, systemId);
}

bool SendUseHardware(uint8_t item, const std::array<float, 5>& values, uint32_t value)
{
    BuildPacket packet(GameRequest::UseHardware);
    // The clock is read while the packet is built and comes ahead of the item; a ship command has
    // the same five floats but no clock.
    packet.AddU32(ClientClock());
    packet.AddU8(item);
    AddFloats(packet, values);
    packet.AddU32(value);
    return SendRequest(packet, "SendUseHardware");
}

bool SendShipCommand(uint8_t command, const std::array<float, 5>& values)
{
    BuildPacket packet(GameRequest::ShipCommand);
    packet.AddU8(command);
    AddFloats(packet, values);
    // The result is held back so that the time can be noted after the send and the caller still
    // gets the send's answer. The time is noted for every command value and whatever that answer
    // is.
    const bool sent = SendRequest(packet, "SendShipCommand");
    if (RequestClient* client = Reach<RequestClient>("RequestClient", "SendShipCommand"))
        client->SetLastFireTime(Brisk::GetTickMs());
    return sent;
}

bool SendViewRequest(float value, uint32_t second, uint32_t third, uint32_t fourth)
{
    // The channel itself is needed here, because it hands out the request number written as the
    // last field.
    RequestChannel* channel = Reach<RequestChannel>("RequestChannel", "SendViewRequest");
    if (!channel)
        return false;
    const uint32_t random = Brisk::RandomNumber();
    // One random number serves twice: its low five bits give 0 to 31 fillers, and the next eight
    // go into the filler code. For example, 0x1234 gives 20 fillers and the byte 0x91.
    const int fillers = static_cast<int>(random & 31);
    BuildPacket packet(GameRequest::View);
    // The code must be built from the same count the loop uses and must precede the fillers, since
    // the fixed fields start at a different place in each request.
    packet.AddU8(RequestCoding::FillerCode(fillers, static_cast<uint8_t>(random >> 5)));
    for (int i = 0; i < fillers; ++i)
        packet.AddU8(static_cast<uint8_t>(Brisk::RandomNumber()));
    packet.AddFloat(value);
    // Only the second value is encoded here; the third and fourth go out as the caller passed
    // them.
    packet.AddU32(RequestCoding::EncodeViewValue(second));
    packet.AddU32(third);
    packet.AddU32(fourth);
    packet.AddU32(channel->NextViewRequestNumber());
    return SendRequest(packet, "SendViewRequest");
}

// The value is a 16-bit random number divided by 256, so it lies between 0 and just under 256 and
// is never NaN or infinite: 384 becomes 1.5. Only the third value is marked; the others are plain
// random numbers.
bool SendMarkedViewRequest()
{
    // Any bit pattern will do for the value, as long as it is a number.
    const float value = static_cast<float>(Brisk::RandomNumber() & 0xFFFF) / 256.0f;
    return SendViewRequest(value, Brisk::RandomNumber(), RequestCoding::MarkViewValue(Brisk::RandomNumber()),
                           Brisk::RandomNumber());
}

bool SendCargoAction(uint8_t item, uint32_t amount, uint32_t a, uint32_t b)
{
    // Noted before the send, in Unix time rather than the tick count used for the last fire time.
    if (RequestClient* client = Reach<RequestClient>("RequestClient", "SendCargoAction"))
        client->SetLastCargoActionTime(Brisk::GetUnixTime());
    BuildPacket packet(GameRequest::CargoAction);
    packet.AddU8(item);
    packet.AddU32(amount);
    packet.AddU32(a);
    packet.AddU32(b);
    return SendRequest(packet, "SendCargoAction");
}

bool SendBeaconText(uint32_t beaconId, const std::string& text)
{
    BuildPacket packet(GameRequest::BeaconText);
    packet.AddU32(beaconId);
    packet.AddString(text);
    return SendRequest(packet, "SendBeaconText");
}

bool SendRetrieveObject(uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendRetrieveObject");
    return channel && SendU32Request(*channel, GameRequest::RetrieveObject, value);
}

bool SendTouchPickup(uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendTouchPickup");
    return channel && SendU32Request(*channel, GameRequest::TouchPickup, value);
}

// The value is unsigned, so a caller's -2 travels as 0xFFFFFFFE.
bool SendViewEventsRequest(uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendViewEventsRequest");
    return channel && SendU32Request(*channel, GameRequest::ViewEvents, value);
}

bool SendClientReport(uint32_t code, const std::string& text)
{
    BuildPacket packet(GameRequest::ClientReport);
    packet.AddU32(code);
    packet.AddString(text);
    return SendRequest(packet, "SendClientReport");
}

bool SendMaskedShipState(const MovementReport& report)
{
    BuildPacket packet(GameRequest::ShipState);
    // The whole field layout comes from AddMovement; the Request form must be named because the
    // coding has more than one use for a report.
    RequestCoding::AddMovement(packet, report, RequestCoding::MovementForm::Request);
    return SendRequest(packet, "SendMaskedShipState");
}

bool SendPingAnswer(uint32_t value)
{
    BuildPacket packet(GameRequest::PingAnswer);
    // The server's value goes back unchanged, ahead of the clock.
    packet.AddU32(value);
    packet.AddU32(ClientClock());
    return SendRequest(packet, "SendPingAnswer");
}

bool SendOptionFlag(RequestChannel& channel, bool on)
{
    BuildPacket packet(GameRequest::OptionFlag);
    packet.AddBool(on);
    return SendRequest(channel, packet);
}

bool SendOptionFlag(bool on)
{
    RequestChannel* channel = InstalledChannel("SendOptionFlag");
    return channel && SendOptionFlag(*channel, on);
}

bool SendBeaconRequest(uint32_t objectId)
{
    RequestChannel* channel = InstalledChannel("SendBeaconRequest");
    return channel && SendU32Request(*channel, GameRequest::Beacon, objectId);
}

bool SendTimeReply()
{
    BuildPacket packet(GameRequest::TimeReply);
    packet.AddU32(ClientClock());
    packet.AddU32(RequestCoding::kTimeReplyMarker);
    return SendRequest(packet, "SendTimeReply");
}

bool SendSpectateVote(RequestChannel& channel, uint32_t characterId, int32_t vote)
{
    BuildPacket packet(GameRequest::SpectateVote);
    packet.AddU32(characterId);
    // The cast keeps the bit pattern, so a vote of -1 travels as 0xFFFFFFFF.
    packet.AddU32(static_cast<uint32_t>(vote));
    return SendRequest(channel, packet);
}

bool SendSpectateVote(uint32_t characterId, int32_t vote)
{
    RequestChannel* channel = InstalledChannel("SendSpectateVote");
    return channel && SendSpectateVote(*channel, characterId, vote);
}

bool SendLookup(const std::string& assetName, uint32_t value)
{
    BuildPacket packet(GameRequest::Lookup);
    packet.AddString(assetName);
    packet.AddU32(value);
    // A request that was not sent returns here, so its name is never noted as asked for.
    if (!SendRequest(packet, "SendLookup"))
        return false;
    // The download takes only files the client asked for.
    if (AssetDownload* download = Reach<AssetDownload>("AssetDownload", "SendLookup"))
        download->NoteRequested(assetName);
    return true;
}

bool SendCorpScreenOpened()
{
    RequestChannel* channel = InstalledChannel("SendCorpScreenOpened");
    return channel && SendEmptyRequest(*channel, GameRequest::CorpScreenOpened);
}

bool SendPlayerInfoRequest(RequestChannel& channel, uint32_t characterId, uint8_t value)
{
    const RequestClient* client = Reach<RequestClient>("RequestClient", "SendPlayerInfoRequest");
    // A missing client counts as a refusal. The id is cast because the client takes it signed.
    if (!client || !client->CanInspectOtherPlayer(static_cast<int32_t>(characterId)))
        return false;
    BuildPacket packet(GameRequest::PlayerInfo);
    packet.AddU32(characterId);
    packet.AddU8(value);
    return SendRequest(channel, packet);
}

bool SendPlayerInfoRequest(uint32_t characterId, uint8_t value)
{
    const RequestClient* client = Reach<RequestClient>("RequestClient", "SendPlayerInfoRequest");
    // Asked before the channel is looked up, so a refused character ends here whether or not a
    // channel is installed. The overload below asks again, since it can also be called directly.
    if (!client || !client->CanInspectOtherPlayer(static_cast<int32_t>(characterId)))
        return false;
    RequestChannel* channel = InstalledChannel("SendPlayerInfoRequest");
    return channel && SendPlayerInfoRequest(*channel, characterId, value);
}

}  // namespace SessionRequests

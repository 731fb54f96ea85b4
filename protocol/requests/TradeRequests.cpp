/*
 * Turns the port and trading screens' actions into requests, mostly in pairs: the overload without
 * a channel finds the installed one and forwards to the overload that builds and sends. Several
 * functions share one request id and differ by a leading kind byte, as with the police, port info,
 * store and holdings requests, so that byte and the fields after it must change together. Two
 * requests depend on client state as well: the ship's name comes from the client, and a status
 * request compares the id with the player's own.
 */
#include "protocol/requests/TradeRequests.h"

#include "engine/core/StringUtil.h"
#include "game/WorldClient.h"
#include "net/BuildPacket.h"
#include "protocol/Reach.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/roles/RequestClient.h"

namespace {

// Takes the text by value and changes that copy, so the caller's string keeps its case.
std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = Brisk::ToUpperChar(c);
    return text;
}

}  // namespace

namespace TradeRequests {

bool SendTradeRequest(TradeKind kind, uint16_t itemCode, int32_t amount, uint8_t value)
{
    // The label given here is "SendTrade", shorter than the function's name; look for that text
    // when tracing a call made without a channel.
    RequestChannel* channel = InstalledChannel("SendTrade");
    return channel && SendTradeRequest(*channel, kind, itemCode, amount, value);
}

bool SendTradeRequest(RequestChannel& channel, TradeKind kind, uint16_t itemCode, int32_t amount, uint8_t value)
{
    BuildPacket packet(GameRequest::Trade);
    packet.AddU8(static_cast<uint8_t>(kind));
    packet.AddU16(itemCode);
    // The amount is signed for the sake of haggling; the cast keeps its bits, so -1 travels as
    // 0xFFFFFFFF.
    packet.AddU32(static_cast<uint32_t>(amount));
    packet.AddU8(value);
    return SendRequest(channel, packet);
}

bool SendBankTransaction(RequestChannel& channel, BankOperation operation, uint32_t amount)
{
    // The direction is carried by the kind and not by a sign: withdrawing 500 is kind 1 with the
    // value 500.
    return SendKindValueRequest(channel, GameRequest::Bank, static_cast<uint8_t>(operation), amount);
}

bool SendBankTransaction(BankOperation operation, uint32_t amount)
{
    RequestChannel* channel = InstalledChannel("SendBankTransaction");
    return channel && SendBankTransaction(*channel, operation, amount);
}

// The overloads with three arguments are told apart by the first one: a channel here, a sub-kind
// in the form that carries two values. Both use the Police id, so the sub-kind has to suit the
// number of values sent.
bool SendPoliceRequest(RequestChannel& channel, uint8_t subKind, uint32_t value)
{
    return SendKindValueRequest(channel, GameRequest::Police, subKind, value);
}

bool SendPoliceRequest(uint8_t subKind, uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendPoliceRequest");
    return channel && SendPoliceRequest(*channel, subKind, value);
}

bool SendPoliceRequest(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b)
{
    return SendKindValuesRequest(channel, GameRequest::Police, subKind, a, b);
}

bool SendPoliceRequest(uint8_t subKind, uint32_t a, uint32_t b)
{
    RequestChannel* channel = InstalledChannel("SendPoliceRequest");
    return channel && SendPoliceRequest(*channel, subKind, a, b);
}

bool SendBounty(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b, const std::string& name)
{
    // A bounty has no id of its own. It is a Police request with two values and a name added at
    // the end.
    BuildPacket packet(GameRequest::Police);
    packet.AddU8(subKind);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddString(name);
    return SendRequest(channel, packet);
}

bool SendBounty(uint8_t subKind, uint32_t a, uint32_t b, const std::string& name)
{
    RequestChannel* channel = InstalledChannel("SendBounty");
    return channel && SendBounty(*channel, subKind, a, b, name);
}

bool SendShipName(RequestChannel& channel, bool flag)
{
    const RequestClient* client = Reach<RequestClient>("RequestClient", "SendShipName");
    std::string name;
    // The name is read from the client at the time of the call, not passed in. With no client, or
    // when it has no name to give, nothing is sent.
    if (!client || !client->SessionShipName(name))
        return false;
    BuildPacket packet(GameRequest::ShipName);
    packet.AddString(name);
    packet.AddBool(flag);
    return SendRequest(channel, packet);
}

bool SendShipName(bool flag)
{
    RequestChannel* channel = InstalledChannel("SendShipName");
    return channel && SendShipName(*channel, flag);
}

bool SendTradeOffer(RequestChannel& channel, uint8_t kind, uint8_t value, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(GameRequest::TradeOffer);
    packet.AddU8(kind);
    packet.AddU8(value);
    // The two bytes come first, then the two 32-bit values, and the text closes the request.
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddString(text);
    return SendRequest(channel, packet);
}

bool SendTradeOffer(uint8_t kind, uint8_t value, uint32_t a, uint32_t b, const std::string& text)
{
    RequestChannel* channel = InstalledChannel("SendTradeOffer");
    return channel && SendTradeOffer(*channel, kind, value, a, b, text);
}

bool SendTradeCancel(RequestChannel& channel)
{
    return SendEmptyRequest(channel, GameRequest::TradeCancel);
}

bool SendTradeCancel()
{
    RequestChannel* channel = InstalledChannel("SendTradeCancel");
    return channel && SendTradeCancel(*channel);
}

bool SendLoungeRequest(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b)
{
    // The sub-kind is passed through unchecked, so the caller must pair it with the right two
    // values.
    return SendKindValuesRequest(channel, GameRequest::Lounge, subKind, a, b);
}

bool SendLoungeRequest(uint8_t subKind, uint32_t a, uint32_t b)
{
    RequestChannel* channel = InstalledChannel("SendLoungeRequest");
    return channel && SendLoungeRequest(*channel, subKind, a, b);
}

bool SendLoungeListRequest(RequestChannel& channel)
{
    return SendEmptyRequest(channel, GameRequest::LoungeList);
}

bool SendLoungeListRequest()
{
    RequestChannel* channel = InstalledChannel("SendLoungeListRequest");
    return channel && SendLoungeListRequest(*channel);
}

bool SendPortInfoRequest(RequestChannel& channel, uint32_t value)
{
    // Kind 0 of the PortInfo id, with a single value; SendStealCargo uses kind 1 of the same id.
    return SendKindValueRequest(channel, GameRequest::PortInfo, 0, value);
}

bool SendPortInfoRequest(uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendPortInfoRequest");
    return channel && SendPortInfoRequest(*channel, value);
}

bool SendStealCargo(RequestChannel& channel, uint8_t value, uint32_t a, uint32_t b)
{
    BuildPacket packet(GameRequest::PortInfo);
    // The 1 sets this apart from SendPortInfoRequest, which passes 0 under the same id. The fields
    // that follow differ too, so the byte must stay first.
    packet.AddU8(1);
    packet.AddU8(value);
    packet.AddU32(a);
    packet.AddU32(b);
    return SendRequest(channel, packet);
}

bool SendStealCargo(uint8_t value, uint32_t a, uint32_t b)
{
    RequestChannel* channel = InstalledChannel("SendStealCargo");
    return channel && SendStealCargo(*channel, value, a, b);
}

bool SendStoreRequest(RequestChannel& channel, uint8_t kind, uint32_t value)
{
    BuildPacket packet(GameRequest::Store);
    // A leading 0 marks the plain store request and a leading 1 the token purchase; the caller's
    // own kind comes second.
    packet.AddU8(0);
    packet.AddU8(kind);
    packet.AddU32(value);
    return SendRequest(channel, packet);
}

bool SendStoreRequest(uint8_t kind, uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendStoreRequest");
    return channel && SendStoreRequest(*channel, kind, value);
}

bool SendTokenPurchase(RequestChannel& channel, uint32_t amount, const std::array<std::string, 8>& fields, bool flag, const std::string& code, int last)
{
    BuildPacket packet(GameRequest::Store);
    // Kind 1 of the Store id, followed at once by the amount, where the plain store request has a
    // second kind byte.
    packet.AddU8(1);
    packet.AddU32(amount);
    // The eight texts go out in array order with no count, so both the array's size and its order
    // belong to the layout.
    for (const std::string& field : fields)
        packet.AddString(field);
    packet.AddBool(flag);
    // Only the code is upper-cased; the eight form fields keep the case they came in.
    packet.AddString(UpperCase(code));
    // Exactly 1 counts as true: 0, 2 and -1 all go out as false.
    packet.AddBool(last == 1);
    return SendRequest(channel, packet);
}

bool SendTokenPurchase(uint32_t amount, const std::array<std::string, 8>& fields, bool flag, const std::string& code, int last)
{
    RequestChannel* channel = InstalledChannel("SendTokenPurchase");
    return channel && SendTokenPurchase(*channel, amount, fields, flag, code, last);
}

bool SendAdmiralReset(RequestChannel& channel)
{
    return SendEmptyRequest(channel, GameRequest::AdmiralReset);
}

bool SendAdmiralReset()
{
    RequestChannel* channel = InstalledChannel("SendAdmiralReset");
    return channel && SendAdmiralReset(*channel);
}

bool SendReferralCode(RequestChannel& channel, const std::string& code)
{
    BuildPacket packet(GameRequest::ReferralCode);
    // The upper-casing is done in this overload, so callers of either form get it.
    packet.AddString(UpperCase(code));
    return SendRequest(channel, packet);
}

bool SendReferralCode(const std::string& code)
{
    RequestChannel* channel = InstalledChannel("SendReferralCode");
    return channel && SendReferralCode(*channel, code);
}

bool SendHoldingsListRequest(RequestChannel& channel)
{
    // Kind 0 alone asks for the list; the Holdings request with a value uses kind 1.
    return SendByteRequest(channel, GameRequest::Holdings, 0);
}

bool SendHoldingsListRequest()
{
    RequestChannel* channel = InstalledChannel("SendHoldingsListRequest");
    return channel && SendHoldingsListRequest(*channel);
}

bool SendHoldingsRequest(RequestChannel& channel, uint32_t value)
{
    return SendKindValueRequest(channel, GameRequest::Holdings, 1, value);
}

bool SendHoldingsRequest(uint32_t value)
{
    RequestChannel* channel = InstalledChannel("SendHoldingsRequest");
    return channel && SendHoldingsRequest(*channel, value);
}

bool SendShipStatusRequest(RequestChannel& channel, uint32_t characterId)
{
    // The own id is signed, hence the cast before comparing. If it is 42, a request for 42 sends
    // 0, while one for 57 sends 57.
    const bool own = static_cast<int32_t>(characterId) == World::OwnCharacterId();
    return SendU32Request(channel, GameRequest::ShipStatus, own ? 0 : characterId);
}

bool SendShipStatusRequest(uint32_t characterId)
{
    RequestChannel* channel = InstalledChannel("SendShipStatusRequest");
    return channel && SendShipStatusRequest(*channel, characterId);
}

}  // namespace TradeRequests

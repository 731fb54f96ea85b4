#include "protocol/requests/TradeRequests.h"

#include "engine/core/StringUtil.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "net/BuildPacket.h"
#include "protocol/Reach.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/roles/RequestClient.h"

namespace {

std::string UpperCase(std::string text)
{
    for (char& c : text)
        c = Brisk::ToUpperChar(c);
    return text;
}

}  // namespace

namespace TradeRequests {

bool SendTrade(TradeKind kind, uint16_t itemCode, int32_t amount, uint8_t value)
{
    if (ClientCharacter* player = World::PlayerCharacter())
        player->SetLastPurchase(itemCode);
    BuildPacket packet(GameRequest::Trade);
    packet.AddU8(static_cast<uint8_t>(kind));
    packet.AddU16(itemCode);
    packet.AddU32(static_cast<uint32_t>(amount));
    packet.AddU8(value);
    return SendRequest(packet, "SendTrade");
}

bool SendBankTransaction(BankOperation operation, uint32_t amount)
{
    return SendKindValueRequest(GameRequest::Bank, static_cast<uint8_t>(operation), amount, "SendBankTransaction");
}

bool SendPoliceRequest(uint8_t subKind, uint32_t value)
{
    return SendKindValueRequest(GameRequest::Police, subKind, value, "SendPoliceRequest");
}

bool SendPoliceRequest(uint8_t subKind, uint32_t a, uint32_t b)
{
    return SendKindValuesRequest(GameRequest::Police, subKind, a, b, "SendPoliceRequest");
}

bool SendBounty(uint8_t subKind, uint32_t a, uint32_t b, const std::string& name)
{
    BuildPacket packet(GameRequest::Police);
    packet.AddU8(subKind);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddString(name);
    return SendRequest(packet, "SendBounty");
}

bool SendShipName(bool flag)
{
    const RequestClient* client = Reach<RequestClient>("RequestClient", "SendShipName");
    std::string name;
    if (!client || !client->SessionShipName(name))
        return false;
    BuildPacket packet(GameRequest::ShipName);
    packet.AddString(name);
    packet.AddBool(flag);
    return SendRequest(packet, "SendShipName");
}

bool SendTradeOffer(uint8_t kind, uint8_t value, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(GameRequest::TradeOffer);
    packet.AddU8(kind);
    packet.AddU8(value);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddString(text);
    return SendRequest(packet, "SendTradeOffer");
}

bool SendTradeCancel()
{
    return SendEmptyRequest(GameRequest::TradeCancel, "SendTradeCancel");
}

bool SendLoungeRequest(uint8_t subKind, uint32_t a, uint32_t b)
{
    return SendKindValuesRequest(GameRequest::Lounge, subKind, a, b, "SendLoungeRequest");
}

bool SendLoungeListRequest()
{
    return SendEmptyRequest(GameRequest::LoungeList, "SendLoungeListRequest");
}

bool SendPortInfoRequest(uint32_t value)
{
    return SendKindValueRequest(GameRequest::PortInfo, 0, value, "SendPortInfoRequest");
}

bool SendStealCargo(uint8_t value, uint32_t a, uint32_t b)
{
    BuildPacket packet(GameRequest::PortInfo);
    packet.AddU8(1);
    packet.AddU8(value);
    packet.AddU32(a);
    packet.AddU32(b);
    return SendRequest(packet, "SendStealCargo");
}

bool SendStoreRequest(uint8_t kind, uint32_t value)
{
    BuildPacket packet(GameRequest::Store);
    packet.AddU8(0);
    packet.AddU8(kind);
    packet.AddU32(value);
    return SendRequest(packet, "SendStoreRequest");
}

bool SendTokenPurchase(uint32_t amount, const std::array<std::string, 8>& fields, bool flag, const std::string& code,
                       int last)
{
    BuildPacket packet(GameRequest::Store);
    packet.AddU8(1);
    packet.AddU32(amount);
    for (const std::string& field : fields)
        packet.AddString(field);
    packet.AddBool(flag);
    packet.AddString(UpperCase(code));
    packet.AddBool(last == 1);
    return SendRequest(packet, "SendTokenPurchase");
}

bool SendAdmiralReset()
{
    return SendEmptyRequest(GameRequest::AdmiralReset, "SendAdmiralReset");
}

bool SendReferralCode(const std::string& code)
{
    BuildPacket packet(GameRequest::ReferralCode);
    packet.AddString(UpperCase(code));
    return SendRequest(packet, "SendReferralCode");
}

bool SendHoldingsListRequest()
{
    return SendByteRequest(GameRequest::Holdings, 0, "SendHoldingsListRequest");
}

bool SendHoldingsRequest(uint32_t value)
{
    return SendKindValueRequest(GameRequest::Holdings, 1, value, "SendHoldingsRequest");
}

bool SendShipStatusRequest(uint32_t characterId)
{
    const bool own = static_cast<int32_t>(characterId) == World::OwnCharacterId();
    return SendU32Request(GameRequest::ShipStatus, own ? 0 : characterId, "SendShipStatusRequest");
}

}  // namespace TradeRequests

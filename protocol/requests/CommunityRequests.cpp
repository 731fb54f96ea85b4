#include "protocol/requests/CommunityRequests.h"

#include "net/BuildPacket.h"
#include "protocol/requests/RequestChannel.h"

namespace CommunityRequests {

bool SendChatLine(uint16_t channel, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(GameRequest::ChatLine);
    packet.AddU16(channel);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddLongText(text);
    return SendRequest(packet, "SendChatLine");
}

bool SendCharacterText(const std::string& text, bool flag)
{
    BuildPacket packet(GameRequest::CharacterText);
    packet.AddString(text);
    packet.AddBool(flag);
    return SendRequest(packet, "SendCharacterText");
}

bool SendCharacterTextById(uint32_t characterId, const std::string& text)
{
    BuildPacket packet(GameRequest::CharacterTextById);
    packet.AddU32(characterId);
    packet.AddString(text);
    return SendRequest(packet, "SendCharacterTextById");
}

bool SendWhoListRequest()
{
    return SendEmptyRequest(GameRequest::WhoList, "SendWhoListRequest");
}

bool SendCorpRequest(uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b,
                     uint32_t c)
{
    BuildPacket packet(GameRequest::Corporation);
    packet.AddU8(subKind);
    packet.AddString(first);
    packet.AddString(second);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddU32(c);
    return SendRequest(packet, "SendCorpRequest");
}

bool SendCorpText(uint8_t subKind, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(GameRequest::Corporation);
    packet.AddU8(subKind);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddLongText(text);
    return SendRequest(packet, "SendCorpText");
}

bool SendCorpInfoRequest(uint32_t corporationId)
{
    return SendU32Request(GameRequest::CorpInfo, corporationId, "SendCorpInfoRequest");
}

bool SendScanRequest()
{
    return SendEmptyRequest(GameRequest::Scan, "SendScanRequest");
}

bool SendMailListRequest()
{
    return SendByteRequest(GameRequest::Mail, 1, "SendMailListRequest");
}

bool SendMail(bool flag, const std::string& recipient, const std::string& subject, const std::string& body)
{
    BuildPacket packet(GameRequest::Mail);
    packet.AddU8(flag ? 5 : 2);
    packet.AddString(recipient);
    packet.AddString(subject);
    packet.AddLongText(body);
    return SendRequest(packet, "SendMail");
}

bool SendMailCommand(uint32_t messageId)
{
    return SendKindValueRequest(GameRequest::Mail, 3, messageId, "SendMailCommand");
}

bool SendMissionCommand()
{
    return SendByteRequest(GameRequest::Mission, 0, "SendMissionCommand");
}

bool SendMissionRequest(bool flag, uint32_t missionId)
{
    return SendKindValueRequest(GameRequest::Mission, flag ? 1 : 2, missionId, "SendMissionRequest");
}

bool SendMissionListRequest()
{
    return SendByteRequest(GameRequest::Mission, 4, "SendMissionListRequest");
}

bool SendMissionInquiry(int32_t row)
{
    return SendKindValueRequest(GameRequest::Mission, 5, static_cast<uint32_t>(row), "SendMissionInquiry");
}

bool SendMissionCompleteAck(int32_t missionId)
{
    return SendKindValueRequest(GameRequest::Mission, 6, static_cast<uint32_t>(missionId), "SendMissionCompleteAck");
}

bool SendColorChoice(const std::array<uint32_t, 7>& colors)
{
    BuildPacket packet(GameRequest::ColorChoice);
    for (uint32_t color : colors)
        packet.AddU32(color);
    return SendRequest(packet, "SendColorChoice");
}

bool SendRankingsRequest(bool monthly)
{
    return SendEmptyRequest(monthly ? GameRequest::MonthlyRankings : GameRequest::Rankings, "SendRankingsRequest");
}

bool SendRankingsListRequest()
{
    return SendEmptyRequest(GameRequest::RankingsList, "SendRankingsListRequest");
}

bool SendCorpScreenOpened()
{
    return SendEmptyRequest(GameRequest::CorpScreenOpened, "SendCorpScreenOpened");
}

}  // namespace CommunityRequests

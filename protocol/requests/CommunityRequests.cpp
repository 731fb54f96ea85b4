/*
 * Turns chat, corporation, mail, mission and ranking calls into requests. The overloads without a
 * channel fetch the installed one and forward to their twin, which builds the packet itself or
 * uses a shared helper for the short shapes; both ways end in SendRequest, whose answer is
 * returned. Several functions share one request type and differ by a leading sub-kind byte, so a
 * new mail or mission request needs a number that is not yet taken here.
 */
#include "protocol/requests/CommunityRequests.h"

#include "net/BuildPacket.h"
#include "protocol/requests/RequestChannel.h"

namespace CommunityRequests {

// The RequestChannel is called requests here because channel is the chat channel's number, sent as
// the first field.
bool SendChatLine(RequestChannel& requests, uint16_t channel, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(GameRequest::ChatLine);
    packet.AddU16(channel);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddLongText(text);
    return SendRequest(requests, packet);
}

bool SendChatLine(uint16_t channel, uint32_t a, uint32_t b, const std::string& text)
{
    RequestChannel* requests = InstalledChannel("SendChatLine");
    // With nothing installed the pointer is null and the && ends the call with false before it is
    // dereferenced. The other forwarding overloads rely on the same order.
    return requests && SendChatLine(*requests, channel, a, b, text);
}

bool SendCharacterText(RequestChannel& channel, const std::string& text, bool flag)
{
    BuildPacket packet(GameRequest::CharacterText);
    packet.AddString(text);
    packet.AddBool(flag);
    return SendRequest(channel, packet);
}

bool SendCharacterText(const std::string& text, bool flag)
{
    RequestChannel* channel = InstalledChannel("SendCharacterText");
    return channel && SendCharacterText(*channel, text, flag);
}

bool SendCharacterTextById(RequestChannel& channel, uint32_t characterId, const std::string& text)
{
    BuildPacket packet(GameRequest::CharacterTextById);
    packet.AddU32(characterId);
    packet.AddString(text);
    return SendRequest(channel, packet);
}

bool SendCharacterTextById(uint32_t characterId, const std::string& text)
{
    RequestChannel* channel = InstalledChannel("SendCharacterTextById");
    return channel && SendCharacterTextById(*channel, characterId, text);
}

bool SendWhoListRequest(RequestChannel& channel)
{
    return SendEmptyRequest(channel, GameRequest::WhoList);
}

bool SendWhoListRequest()
{
    RequestChannel* channel = InstalledChannel("SendWhoListRequest");
    return channel && SendWhoListRequest(*channel);
}

// Writes all five fields whatever the sub-kind, so unused strings and numbers still take their
// place in the packet and later fields keep their position.
bool SendCorpRequest(RequestChannel& channel, uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b, uint32_t c)
{
    BuildPacket packet(GameRequest::Corporation);
    packet.AddU8(subKind);
    packet.AddString(first);
    packet.AddString(second);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddU32(c);
    return SendRequest(channel, packet);
}

bool SendCorpRequest(uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b, uint32_t c)
{
    RequestChannel* channel = InstalledChannel("SendCorpRequest");
    return channel && SendCorpRequest(*channel, subKind, first, second, a, b, c);
}

// Shares the Corporation type with SendCorpRequest but has another layout after the sub-kind: two
// numbers and then a long text, instead of two strings and three numbers. The sub-kind is the only
// field that tells them apart, so the caller must pass one that belongs to this layout.
bool SendCorpText(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(GameRequest::Corporation);
    packet.AddU8(subKind);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddLongText(text);
    return SendRequest(channel, packet);
}

bool SendCorpText(uint8_t subKind, uint32_t a, uint32_t b, const std::string& text)
{
    RequestChannel* channel = InstalledChannel("SendCorpText");
    return channel && SendCorpText(*channel, subKind, a, b, text);
}

bool SendCorpInfoRequest(RequestChannel& channel, uint32_t corporationId)
{
    return SendU32Request(channel, GameRequest::CorpInfo, corporationId);
}

bool SendCorpInfoRequest(uint32_t corporationId)
{
    RequestChannel* channel = InstalledChannel("SendCorpInfoRequest");
    return channel && SendCorpInfoRequest(*channel, corporationId);
}

bool SendScanRequest(RequestChannel& channel)
{
    return SendEmptyRequest(channel, GameRequest::Scan);
}

bool SendScanRequest()
{
    RequestChannel* channel = InstalledChannel("SendScanRequest");
    return channel && SendScanRequest(*channel);
}

bool SendMailListRequest(RequestChannel& channel)
{
    // Mail sub-kind 1 has no fields after it; SendMail uses 2 and 5, and SendMailCommand uses 3.
    return SendByteRequest(channel, GameRequest::Mail, 1);
}

bool SendMailListRequest()
{
    RequestChannel* channel = InstalledChannel("SendMailListRequest");
    return channel && SendMailListRequest(*channel);
}

bool SendMail(RequestChannel& channel, bool flag, const std::string& recipient, const std::string& subject, const std::string& body)
{
    BuildPacket packet(GameRequest::Mail);
    // The flag changes only this byte; recipient, subject and body follow in the same order either
    // way.
    packet.AddU8(flag ? 5 : 2);
    packet.AddString(recipient);
    packet.AddString(subject);
    packet.AddLongText(body);
    return SendRequest(channel, packet);
}

bool SendMail(bool flag, const std::string& recipient, const std::string& subject, const std::string& body)
{
    RequestChannel* channel = InstalledChannel("SendMail");
    return channel && SendMail(*channel, flag, recipient, subject, body);
}

bool SendMailCommand(RequestChannel& channel, uint32_t messageId)
{
    // The sub-kind 3 goes before the id, so message 40 travels as the byte 3 and then the u32 40.
    return SendKindValueRequest(channel, GameRequest::Mail, 3, messageId);
}

bool SendMailCommand(uint32_t messageId)
{
    RequestChannel* channel = InstalledChannel("SendMailCommand");
    return channel && SendMailCommand(*channel, messageId);
}

bool SendMissionCommand(RequestChannel& channel)
{
    // Mission sub-kind 0 stands alone. The other mission senders use 1 and 2 by flag, 4 for the
    // list, 5 for an inquiry and 6 for the completion notice.
    return SendByteRequest(channel, GameRequest::Mission, 0);
}

bool SendMissionCommand()
{
    RequestChannel* channel = InstalledChannel("SendMissionCommand");
    return channel && SendMissionCommand(*channel);
}

bool SendMissionRequest(RequestChannel& channel, bool flag, uint32_t missionId)
{
    // Both choices carry the id in the same place: mission 12 goes out as 1, 12 with the flag set
    // and as 2, 12 without it.
    return SendKindValueRequest(channel, GameRequest::Mission, flag ? 1 : 2, missionId);
}

bool SendMissionRequest(bool flag, uint32_t missionId)
{
    RequestChannel* channel = InstalledChannel("SendMissionRequest");
    return channel && SendMissionRequest(*channel, flag, missionId);
}

bool SendMissionListRequest(RequestChannel& channel)
{
    return SendByteRequest(channel, GameRequest::Mission, 4);
}

bool SendMissionListRequest()
{
    RequestChannel* channel = InstalledChannel("SendMissionListRequest");
    return channel && SendMissionListRequest(*channel);
}

bool SendMissionInquiry(RequestChannel& channel, int32_t row)
{
    // The cast keeps the bits of a negative row, so -1 goes out as 4294967295 and reads as -1
    // again when taken as a signed 32-bit number.
    return SendKindValueRequest(channel, GameRequest::Mission, 5, static_cast<uint32_t>(row));
}

bool SendMissionInquiry(int32_t row)
{
    RequestChannel* channel = InstalledChannel("SendMissionInquiry");
    return channel && SendMissionInquiry(*channel, row);
}

bool SendMissionCompleteAck(RequestChannel& channel, int32_t missionId)
{
    // As in SendMissionInquiry, an id of -1 travels as 4294967295 and is sent like any other, not
    // held back.
    return SendKindValueRequest(channel, GameRequest::Mission, 6, static_cast<uint32_t>(missionId));
}

bool SendMissionCompleteAck(int32_t missionId)
{
    RequestChannel* channel = InstalledChannel("SendMissionCompleteAck");
    return channel && SendMissionCompleteAck(*channel, missionId);
}

bool SendColorChoice(RequestChannel& channel, const std::array<uint32_t, 7>& colors)
{
    BuildPacket packet(GameRequest::ColorChoice);
    // The colours go out in array order with no count before them. The fixed array size keeps the
    // body at seven u32 values, and a colour's position is all that identifies it.
    for (uint32_t color : colors)
        packet.AddU32(color);
    return SendRequest(channel, packet);
}

bool SendColorChoice(const std::array<uint32_t, 7>& colors)
{
    RequestChannel* channel = InstalledChannel("SendColorChoice");
    return channel && SendColorChoice(*channel, colors);
}

bool SendRankingsRequest(RequestChannel& channel, bool monthly)
{
    // The choice lies in the request type alone; neither packet has a field to tell monthly from
    // total.
    return SendEmptyRequest(channel, monthly ? GameRequest::MonthlyRankings : GameRequest::Rankings);
}

bool SendRankingsRequest(bool monthly)
{
    RequestChannel* channel = InstalledChannel("SendRankingsRequest");
    return channel && SendRankingsRequest(*channel, monthly);
}

bool SendRankingsListRequest(RequestChannel& channel)
{
    return SendEmptyRequest(channel, GameRequest::RankingsList);
}

bool SendRankingsListRequest()
{
    RequestChannel* channel = InstalledChannel("SendRankingsListRequest");
    return channel && SendRankingsListRequest(*channel);
}

bool SendCorpScreenOpened(RequestChannel& channel)
{
    // Sends just its own request. The rankings list request that goes with it is a separate call,
    // and each has its own answer on whether it was sent.
    return SendEmptyRequest(channel, GameRequest::CorpScreenOpened);
}

bool SendCorpScreenOpened()
{
    RequestChannel* channel = InstalledChannel("SendCorpScreenOpened");
    return channel && SendCorpScreenOpened(*channel);
}

}  // namespace CommunityRequests

/*
 * Builds the requests for chat, character texts, corporations, mail, missions, colours and
 * rankings, and returns the sender's answer as its own. No state is kept between calls. The order
 * in which fields are added is the packet's layout, so reordering the lines changes what is sent.
 * Numbers 23, 69 and 76 serve several functions each, which differ by a further small number.
 */
#include "protocol/CommunityRequests.h"

#include "net/BuildPacket.h"
#include "protocol/RequestChannel.h"

namespace CommunityRequests {

bool SendChatLine(uint16_t channel, uint32_t a, uint32_t b, const std::string& text)
{
    BuildPacket packet(9);
    packet.AddU16(channel);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddLongText(text);
    return SendRequest(packet, "SendChatLine");
}

bool SendCharacterText(const std::string& text, bool flag)
{
    BuildPacket packet(17);
    packet.AddString(text);
    packet.AddBool(flag);
    return SendRequest(packet, "SendCharacterText");
}

bool SendCharacterTextById(uint32_t characterId, const std::string& text)
{
    BuildPacket packet(113);
    packet.AddU32(characterId);
    packet.AddString(text);
    return SendRequest(packet, "SendCharacterTextById");
}

bool SendWhoListRequest()
{
    return SendEmptyRequest(22, "SendWhoListRequest");
}

bool SendCorpRequest(uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b,
                     uint32_t c)
{
    // Shares number 23 with `SendCorpText`, but puts two strings before three numbers where that
    // one puts two numbers before a long text. Nothing here checks `subKind` against the layout,
    // so the caller must pick the function that fits it.
    BuildPacket packet(23);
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
    BuildPacket packet(23);
    packet.AddU8(subKind);
    packet.AddU32(a);
    packet.AddU32(b);
    packet.AddLongText(text);
    return SendRequest(packet, "SendCorpText");
}

bool SendCorpJoin(uint32_t corporationId)
{
    return SendU32Request(112, corporationId, "SendCorpJoin");
}

bool SendRequest66()
{
    return SendEmptyRequest(66, "SendRequest66");
}

bool SendMailListRequest()
{
    return SendByteRequest(69, 1, "SendMailListRequest");
}

bool SendMail(bool flag, const std::string& recipient, const std::string& subject, const std::string& body)
{
    BuildPacket packet(69);
    // True gives 5 and false 2; under the same number 69, the list request uses 1 and
    // `SendMailCommand` 3.
    packet.AddU8(flag ? 5 : 2);
    packet.AddString(recipient);
    packet.AddString(subject);
    packet.AddLongText(body);
    return SendRequest(packet, "SendMail");
}

bool SendMailCommand(uint32_t messageId)
{
    return SendKindValueRequest(69, 3, messageId, "SendMailCommand");
}

bool SendMissionCommand()
{
    return SendByteRequest(76, 0, "SendMissionCommand");
}

bool SendMissionRequest(bool flag, uint32_t missionId)
{
    // True picks kind 1 and false 2, so (true, 40) passes 1 and 40; the other mission functions
    // use 0, 4, 5 and 6.
    return SendKindValueRequest(76, flag ? 1 : 2, missionId, "SendMissionRequest");
}

bool SendMissionListRequest()
{
    return SendByteRequest(76, 4, "SendMissionListRequest");
}

bool SendMissionAbandon(uint32_t missionId)
{
    return SendKindValueRequest(76, 5, missionId, "SendMissionAbandon");
}

bool SendMissionAccept(uint32_t missionId)
{
    return SendKindValueRequest(76, 6, missionId, "SendMissionAccept");
}

bool SendColorChoice(const std::array<uint32_t, 7>& colors)
{
    BuildPacket packet(100);
    // No count goes ahead of the colours: the array type fixes them at seven, added in index
    // order.
    for (uint32_t color : colors)
        packet.AddU32(color);
    return SendRequest(packet, "SendColorChoice");
}

bool SendRankingsRequest(bool monthly)
{
    // The choice lies in the packet number alone, 117 for monthly and 110 otherwise.
    return SendEmptyRequest(monthly ? 117 : 110, "SendRankingsRequest");
}

bool SendRankingsListRequest()
{
    return SendEmptyRequest(115, "SendRankingsListRequest");
}

}  // namespace CommunityRequests

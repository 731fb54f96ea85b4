#pragma once

#include <array>
#include <cstdint>
#include <string>

class RequestChannel;

// The requests of the chat bar and the community, information and mission screens:
// chat lines, character texts, corporations, mail, missions, rankings, the
// who-is-online list and the colour picker. One function per request; each answers
// whether it was sent.
// Each comes twice: through the channel the caller holds, and through the installed
// one (without one the call is logged as not handled and nothing is sent).
namespace CommunityRequests {

// A chat line or a slash command ("/spectate", "/command 5").
bool SendChatLine(RequestChannel& requests, uint16_t channel, uint32_t a, uint32_t b, const std::string& text);
bool SendChatLine(uint16_t channel, uint32_t a, uint32_t b, const std::string& text);
bool SendCharacterText(RequestChannel& channel, const std::string& text, bool flag);
bool SendCharacterText(const std::string& text, bool flag);
bool SendCharacterTextById(RequestChannel& channel, uint32_t characterId, const std::string& text);
bool SendCharacterTextById(uint32_t characterId, const std::string& text);
bool SendWhoListRequest(RequestChannel& channel);
bool SendWhoListRequest();
bool SendCorpRequest(RequestChannel& channel, uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b,
                     uint32_t c);
bool SendCorpRequest(uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b,
                     uint32_t c);
bool SendCorpText(RequestChannel& channel, uint8_t subKind, uint32_t a, uint32_t b, const std::string& text);
bool SendCorpText(uint8_t subKind, uint32_t a, uint32_t b, const std::string& text);
bool SendCorpInfoRequest(RequestChannel& channel, uint32_t corporationId);
bool SendCorpInfoRequest(uint32_t corporationId);
// Asks for a scan of the surroundings.
bool SendScanRequest(RequestChannel& channel);
bool SendScanRequest();
bool SendMailListRequest(RequestChannel& channel);
bool SendMailListRequest();
// Sub-kind 5 with the flag set, else 2.
bool SendMail(RequestChannel& channel, bool flag, const std::string& recipient, const std::string& subject, const std::string& body);
bool SendMail(bool flag, const std::string& recipient, const std::string& subject, const std::string& body);
bool SendMailCommand(RequestChannel& channel, uint32_t messageId);
bool SendMailCommand(uint32_t messageId);
bool SendMissionCommand(RequestChannel& channel);
bool SendMissionCommand();
// Sub-kind 1 with the flag set, else 2.
bool SendMissionRequest(RequestChannel& channel, bool flag, uint32_t missionId);
bool SendMissionRequest(bool flag, uint32_t missionId);
bool SendMissionListRequest(RequestChannel& channel);
bool SendMissionListRequest();
// Asks the offer of the available mission in row `row` (-1: none chosen).
bool SendMissionInquiry(RequestChannel& channel, int32_t row);
bool SendMissionInquiry(int32_t row);
// The completion notice of the mission was seen (-1: no mission was shown).
bool SendMissionCompleteAck(RequestChannel& channel, int32_t missionId);
bool SendMissionCompleteAck(int32_t missionId);
bool SendColorChoice(RequestChannel& channel, const std::array<uint32_t, 7>& colors);
bool SendColorChoice(const std::array<uint32_t, 7>& colors);
// The monthly rankings travel as type 117, the total ones as 110.
bool SendRankingsRequest(RequestChannel& channel, bool monthly);
bool SendRankingsRequest(bool monthly);
bool SendRankingsListRequest(RequestChannel& channel);
bool SendRankingsListRequest();
// Sent with the rankings list request as the corporation register opens.
bool SendCorpScreenOpened(RequestChannel& channel);
bool SendCorpScreenOpened();

}  // namespace CommunityRequests

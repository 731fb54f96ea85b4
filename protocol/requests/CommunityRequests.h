#pragma once

#include <array>
#include <cstdint>
#include <string>

// The requests of the chat bar and the community, information and mission screens:
// chat lines, character texts, corporations, mail, missions, rankings, the
// who-is-online list and the colour picker. One function per request; each answers
// whether it was sent.
namespace CommunityRequests {

// A chat line or a slash command ("/spectate", "/command 5").
bool SendChatLine(uint16_t channel, uint32_t a, uint32_t b, const std::string& text);
bool SendCharacterText(const std::string& text, bool flag);
bool SendCharacterTextById(uint32_t characterId, const std::string& text);
bool SendWhoListRequest();
bool SendCorpRequest(uint8_t subKind, const std::string& first, const std::string& second, uint32_t a, uint32_t b,
                     uint32_t c);
bool SendCorpText(uint8_t subKind, uint32_t a, uint32_t b, const std::string& text);
bool SendCorpInfoRequest(uint32_t corporationId);
// Asks for a scan of the surroundings.
bool SendScanRequest();
bool SendMailListRequest();
// Sub-kind 5 with the flag set, else 2.
bool SendMail(bool flag, const std::string& recipient, const std::string& subject, const std::string& body);
bool SendMailCommand(uint32_t messageId);
bool SendMissionCommand();
// Sub-kind 1 with the flag set, else 2.
bool SendMissionRequest(bool flag, uint32_t missionId);
bool SendMissionListRequest();
// Asks the offer of the available mission in row `row` (-1: none chosen).
bool SendMissionInquiry(int32_t row);
// The completion notice of the mission was seen (-1: no mission was shown).
bool SendMissionCompleteAck(int32_t missionId);
bool SendColorChoice(const std::array<uint32_t, 7>& colors);
// The monthly rankings travel as type 117, the total ones as 110.
bool SendRankingsRequest(bool monthly);
bool SendRankingsListRequest();
// Sent with the rankings list request as the corporation register opens.
bool SendCorpScreenOpened();

}  // namespace CommunityRequests

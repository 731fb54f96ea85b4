/*
 * Copies a team-battle galaxy's record and formats its state, time left and season dates as
 * marked-up text.
 */
#include "client/frontend/BlitzServer.h"

#include "client/frontend/GalaxyRecord.h"
#include "client/frontend/GalaxyTexts.h"

#include <array>

namespace {

constexpr std::array<const char*, 8> kStateTexts = {"Waiting for Players", "Will Be Starting Soon", "Teams Chosen, Starting...",
    "Just Started", "Game in Progress", "Game Ending", "Awarding Rating Points", "Game Over Intermission"};

}  // namespace

BlitzServer::BlitzServer(const GalaxyRecord& record, int64_t now)
    : Server(record, now), blitzState(record.blitzState), seasonStart(record.seasonStart), seasonLength(record.seasonLength)
{
}

std::string BlitzServer::GetInfoText()
{
    // The range is checked before indexing, so a negative state or one of 8 and above gets the
    // fallback text.
    std::string state = blitzState >= 0 && blitzState < static_cast<int32_t>(kStateTexts.size()) ? kStateTexts[blitzState] : "Unknown State!";
    // Replaces even an unknown state's text; the time left below still follows blitzState.
    if (bangingFlag == 1)
        state = "~{red}~Banging~{prevcolor}~";
    // Whole minutes, the rest dropped: a length of 3600 and an age of 1530 give 34.
    const std::string timeLeft = blitzState == kInProgressState
        ? GalaxyTexts::Format("%lld minutes", static_cast<long long>((int64_t{length} - age) / 60))
        : std::string("not started yet");
    // The season's end is added in 64 bits, so a late start plus a long season cannot overflow 32.
    return GalaxyTexts::Format("~{green}~%s~{normal}~\n~{yellow}~Game State:~{normal}~ %s    ~{yellow}~Time Left:~{normal}~ %s\n"
                               "~{yellow}~Top Rated Player:~{normal}~ %s",
               description.c_str(), state.c_str(), timeLeft.c_str(), topPlayerName.c_str())
        + GalaxyTexts::Format("\n~{yellow}~Season Started:~{normal}~ %s    ~{yellow}~Season Ends:~{normal}~ %s",
            GalaxyTexts::DateText(seasonStart).c_str(), GalaxyTexts::DateText(int64_t{seasonStart} + seasonLength).c_str());
}

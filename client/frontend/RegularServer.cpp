/*
 * Turns one galaxy's record into the coloured, multi-line text shown for it. GetInfoText first
 * settles the age and end parts from length, age and the flags, later states replacing earlier
 * ones, then brings the corporation score into range and formats everything in one call. FuelRate,
 * FuelWord and CostPart supply the smaller pieces.
 */
#include "client/frontend/RegularServer.h"

#include "client/frontend/GalaxyRecord.h"
#include "client/frontend/GalaxyTexts.h"
#include "game/settings/GalaxySettings.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"

namespace {

constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerDay = 86400;
constexpr uint32_t kMostShownScore = 2000000000u;
constexpr uint32_t kThousandMillion = 1000000000u;

// Both limits are exclusive: a fuel time of 120 gives exactly 0.5 and reads Normal, 119 reads
// Fast, and 182 gives about 0.3297 and reads Slow. A rate of 0 is Slow as well.
const char* FuelWord(float rate)
{
    if (rate > 0.5f)
        return "Fast";
    if (rate < 0.33f)
        return "Slow";
    return "Normal";
}

std::string CostPart(int32_t cost)
{
    if (cost == 1)
        return GalaxyTexts::Format("~{yellow}~Cost: ~{normal}~%d Tourney Point    ", cost);
    // The trailing spaces separate the cost from the colony growth, which follows on the same
    // line. A cost of 0 or less adds nothing.
    if (cost > 1)
        return GalaxyTexts::Format("~{yellow}~Cost: ~{normal}~%d Tourney Points    ", cost);
    return "";
}

}  // namespace

RegularServer::RegularServer(const GalaxyRecord& record, int64_t now) : Server(record, now)
{
    npcCount = record.npcCount;
    fuelTime = record.fuelTime;
    corporationSizeMaximum = record.corporationSizeMaximum;
    colonyGrowth = record.colonyGrowth;
    tourneyPointCost = record.tourneyPointCost;
}

float RegularServer::FuelRate() const
{
    return fuelTime > 0 ? 60.0f / static_cast<float>(fuelTime) : 0.0f;
}

std::string RegularServer::GetInfoText()
{
    const bool isShort = IsShortGalaxy();
    const bool ended = HasEnded();
    const int64_t endTime = startTime + length;

    std::string agePart;
    if (isShort) {
        // Whole hours, rounded down: 3599 seconds shows "0 hours" and 7199 shows "1 hour".
        const int32_t hours = age / kSecondsPerHour;
        agePart = GalaxyTexts::Format("%d %s", hours, hours == 1 ? "hour" : "hours");
    } else {
        const int32_t days = age / kSecondsPerDay;
        agePart = GalaxyTexts::Format("%d %s", days, days == 1 ? "day" : "days");
    }

    std::string endLabel = "~{yellow}~End Time:~{normal}~";
    // A negative length means no end. HasEnded is false for it, so the branch below never sees an
    // unlimited galaxy.
    std::string endText = length < 0 ? "unlimited" : GalaxyTexts::DateText(endTime);
    if (ended) {
        agePart = "~{red}~Game Over  ";
        // A short galaxy restarts within the hour, so its countdown is in minutes.
        const int64_t countdown = isShort ? (int64_t{length} - age + kSecondsPerHour) / 60
                                          : (int64_t{length} + ClockOffsetForSpan(length) - age) / kSecondsPerHour;
        // A short galaxy of 7200 seconds at age 7800 has (7200 - 7800 + 3600) / 60 = 50 minutes
        // left. The limit of -1 keeps the countdown up slightly past zero; at age 10920 it is -2
        // and the end date is shown instead. Longer galaxies also need rebangFlag for a countdown.
        if (countdown >= -1 && (isShort || rebangFlag != 0)) {
            endLabel = "~{yellow}~Time Until Re-Bang:~{normal}~";
            endText = GalaxyTexts::Format(isShort ? "%lld minutes" : "%lld hours", static_cast<long long>(countdown));
        } else {
            endLabel = "~{yellow}~Ended:~{normal}~";
            endText = GalaxyTexts::DateText(endTime);
        }
    }
    // Tested last, so it replaces both the age and the Game Over text; the end part stays as
    // chosen above.
    if (bangingFlag == 1)
        agePart = "~{yellow}~Game is ~{red}~banging";

    // Read as unsigned, because a score above 2,147,483,647 sits in the signed field as a negative
    // number. A stored -1,794,967,296 is 2,500,000,000; one step makes it 1,500,000,000 with
    // reductions at 1, which FormatNumber receives along with the reduced score.
    uint32_t corporationScore = static_cast<uint32_t>(topCorporationScore);
    int32_t reductions = 0;
    while (corporationScore > kMostShownScore) {
        corporationScore -= kThousandMillion;
        ++reductions;
    }
    topCorporationScore = static_cast<int32_t>(corporationScore);

    const float rate = FuelRate();
    const std::string growthPart = GalaxyTexts::Format("~{yellow}~Colony Growth:~{normal}~ %s ", DifficultyName(colonyGrowth).c_str());
    // The arguments must follow the order and types of the placeholders. The strings made inside
    // the call live until it returns, so their c_str pointers hold that long.
    return GalaxyTexts::Format(
        "~{green}~%s\n%s%s    %s %s\n~{yellow}~Fuel Rate:~{normal}~ %s (%.2f/min) ~{yellow}~Corp Size Max:~{normal}~ %d  "
        "~{yellow}~NPCs:~{normal}~ %d\n%s%s\n~{yellow}~Top Player:~{normal}~ %s ~{yellow}~(~{normal}~%s~{yellow}~)\n"
        "~{yellow}~Top Corporation:~{normal}~ %s ~{yellow}~(~{normal}~%s~{yellow}~)",
        description.c_str(), "~{yellow}~Game Age:~{normal}~ ", agePart.c_str(), endLabel.c_str(), endText.c_str(), FuelWord(rate),
        static_cast<double>(rate), corporationSizeMaximum, npcCount, CostPart(tourneyPointCost).c_str(), growthPart.c_str(),
        topPlayerName.c_str(), FormatNumber(topPlayerScore).c_str(), topCorporationName.c_str(),
        FormatNumber(topCorporationScore, false, 0, false, reductions).c_str());
}

/*
 * Builds the wording and colours for the rankings screen from plain values, with no state kept
 * between calls. PrizeTooltip relies on PlacesPaid to decide whether a rank earns anything, and
 * the sentences with numbers mostly go through Printed.
 */
#include "screens/community/RankingsTexts.h"

#include "engine/core/MathUtil.h"
#include "game/text/InputChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace RankingsTexts {

namespace {

// Both numbers arrive as long long, so "%lld" fits whatever integer the caller has. A format with
// one placeholder ignores the second number.
std::string Printed(const char* format, long long a, long long b)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

// Half the pool's points give the number of places: a pool of 20 pays 10, subject to the upper
// limit.
int PlacesPaid(float pool)
{
    const int32_t half = Brisk::SaturatingInt(0.5f * pool);
    return std::clamp(half, 0, kMostPlacesPaid);
}

std::string PrizeTooltip(float pool, int rank)
{
    const int places = PlacesPaid(pool);
    std::string text;
    if (places < rank) {
        text = Printed("Your current ranking of %lld is outside of the top %lld places paid.", rank, places);
    } else {
        // PlaceShare counts places from zero, so rank 3 asks for index 2.
        const float share = PlaceShare(rank - 1, places);
        const int32_t points = Brisk::SaturatingInt(share * pool);
        // A paid place is shown as at least 1 point: a share worth 0.4 reads "1 tourney point".
        text = "At your current ranking you would win " + std::to_string(std::max(points, 1)) + " tourney "
               + (points < 2 ? "point" : "points") + " from this pool.";
    }
    return text + " " + Printed("Top %lld players receive part of the prize pool.", places, 0);
}

// Shows the two largest units, and seconds alone below a minute: 3725 gives "1 hour, 2 mins". Zero
// and negative times give an empty text.
std::string TimeLeft(int64_t seconds)
{
    const long long s = std::max<int64_t>(seconds, 0);
    const long long days = s / 86400;
    const long long hours = (s % 86400) / 3600;
    const long long minutes = (s % 3600) / 60;
    const long long rest = s % 60;
    if (days > 1)
        return Printed(hours == 1 ? "%lld days, %lld hour" : "%lld days, %lld hours", days, hours);
    if (days == 1)
        return Printed(hours == 1 ? "%lld day, %lld hour" : "%lld day, %lld hours", days, hours);
    if (hours > 1)
        return Printed(minutes == 1 ? "%lld hours, %lld min" : "%lld hours, %lld mins", hours, minutes);
    if (hours == 1)
        return Printed(minutes == 1 ? "%lld hour, %lld min" : "%lld hour, %lld mins", hours, minutes);
    if (minutes > 1)
        return Printed(rest == 1 ? "%lld mins, %lld sec!" : "%lld mins, %lld secs!", minutes, rest);
    if (minutes == 1)
        return Printed(rest == 1 ? "%lld minute, %lld sec!" : "%lld minute, %lld secs!", minutes, rest);
    if (rest > 0)
        return Printed(rest == 1 ? "%lld second!" : "%lld seconds!", rest, 0);
    return "";
}

// The texts lack a final full stop because the online suffix completes the sentence.
std::string RowTooltip(bool blitz, uint32_t status, bool online)
{
    std::string text;
    if (blitz) {
        if (status == 0)
            text = "This player has played enough games recently";
        else if (status == 1)
            text = "Players shown in yellow color have not played enough games recently and lose ratings points over time. This "
                   "player needs more wins";
        else
            text = "Players shown in red color have not played enough games to qualify for prizes and final standings. At least "
                   "10 wins are required to qualify. This player needs more wins";
    } else {
        if (status == 0)
            text = "This player has enough followers to avoid losing exp";
        else if (status == 1)
            text = "Players shown in yellow color have too few followers and will lose experience over time. This player needs to "
                   "own more colonists to avoid exp loss";
        else
            text = "Players shown in red color do not have enough followers to avoid automatic exp loss. This player needs to own "
                   "more colonists";
    }
    return text + (online ? ", and is online now." : ".");
}

uint32_t RowColor(bool online, uint32_t status)
{
    // Being online outranks the standing, so an online player with status 2 is green. Red is the
    // low byte: 0x0000B0 is the red named in RowTooltip.
    if (online)
        return 0x00B000;
    if (status == 2)
        return 0x0000B0;
    if (status == 1)
        return 0x00B0B0;
    return 0xC7C7C7;
}

}  // namespace RankingsTexts

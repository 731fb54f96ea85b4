/*
 * Checks the wording and colours of the rankings by passing literal values straight to the text
 * functions, with no window, server message or shared state, so each case stands alone.
 */
#include "screens/community/RankingsTexts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace FileRankingsTextsTest {

// Weights from 20 down to 1 sum to 210, so place 20 earns 40/210, about 0.19, yet the text still
// promises 1 point. Places 20 and 21 pin the last paid place as inclusive.
TEST(RankingsTextsTest, PrizeTooltipPaysTheTopPlacesOfThePool)
{
    // A NaN pool pays no places, while an infinite one keeps the 20 places and caps the points at
    // the largest 32-bit signed integer.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float pool;
        int rank;
        const char* text;
    } cases[] {
        // 20 places share 40: the first gets 20/210 of it, 3 points.
        {40.0f, 1, "At your current ranking you would win 3 tourney points from this pool. Top 20 players receive part of the prize pool."},
        {40.0f, 20, "At your current ranking you would win 1 tourney point from this pool. Top 20 players receive part of the prize pool."},
        {40.0f, 21, "Your current ranking of 21 is outside of the top 20 places paid. Top 20 players receive part of the prize pool."},
        {1.0f, 1, "Your current ranking of 1 is outside of the top 0 places paid. Top 0 players receive part of the prize pool."},
        {nan, 1, "Your current ranking of 1 is outside of the top 0 places paid. Top 0 players receive part of the prize pool."},
        {inf, 1, "At your current ranking you would win 2147483647 tourney points from this pool. Top 20 players receive part of the prize pool."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RankingsTexts::PrizeTooltip(c.pool, c.rank), c.text) << c.pool << " " << c.rank;
}

// At most two units are shown and the rest is dropped: 90061 seconds is 1 day, 1 hour and 61
// seconds, and the 61 vanish. Zero and negative times give empty text.
TEST(RankingsTextsTest, TimeLeftTakesTheLargestUnitsWithTheirSingularForms)
{
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] {
        {86400 + 3600 + 61, "1 day, 1 hour"},
        {2 * 86400 + 7200, "2 days, 2 hours"},
        {7200 + 60, "2 hours, 1 min"},
        {3600 + 300, "1 hour, 5 mins"},
        {61, "1 minute, 1 sec!"},
        {125, "2 mins, 5 secs!"},
        {1, "1 second!"},
        {59, "59 seconds!"},
        {0, ""},
        {-30, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RankingsTexts::TimeLeft(c.seconds), c.text) << c.seconds;
    // Both calls pass the same second argument, so the first alone changes the colour.
    EXPECT_EQ(RankingsTexts::RowColor(true, 2), 0x00B000u);
    EXPECT_EQ(RankingsTexts::RowColor(false, 2), 0x0000B0u);
    EXPECT_EQ(RankingsTexts::RowTooltip(false, 0, true), "This player has enough followers to avoid losing exp, and is online now.");
}

}  // namespace FileRankingsTextsTest

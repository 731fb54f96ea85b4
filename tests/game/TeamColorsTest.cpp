/*
 * Checks the packed colour for each team number, then how the second argument darkens it and how
 * the flag changes team 5 alone.
 */
#include "game/tables/TeamColors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Red takes the lowest byte, so Rgb(225, 107, 0) is 0x006BE1.
uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red | green << 8 | blue << 16;
}

TEST(TeamColorsTest, EveryTeam)
{
    const std::vector<uint32_t> teams = {
        Rgb(190, 190, 190), Rgb(225, 0, 0),   Rgb(0, 135, 225),   Rgb(225, 225, 0),   Rgb(0, 200, 0),    Rgb(75, 75, 75),
        Rgb(225, 107, 0),   Rgb(0, 215, 215), Rgb(225, 0, 224),   Rgb(190, 0, 80),    Rgb(190, 168, 90), Rgb(0, 225, 107),
        Rgb(143, 143, 143), Rgb(107, 225, 0), Rgb(107, 0, 225),   Rgb(66, 92, 225),   Rgb(190, 190, 190),
    };
    for (int team = 0; team <= 16; ++team)
        EXPECT_EQ(TeamColor(team, 0, false), teams[static_cast<size_t>(team)]) << team;
    // A number below the range gets the colour of team 0.
    EXPECT_EQ(TeamColor(-1, 0, false), Rgb(190, 190, 190));
}

TEST(TeamColorsTest, DarkenedAndGrey)
{
    // Levels 2 and 3 divide by 1.5 and drop the fraction: 107 becomes 71. Level 1 keeps three
    // quarters: 107 becomes 80.
    EXPECT_EQ(TeamColor(6, 2, false), Rgb(150, 71, 0));
    EXPECT_EQ(TeamColor(6, 3, false), Rgb(150, 71, 0));
    EXPECT_EQ(TeamColor(6, 1, false), Rgb(168, 80, 0));
    EXPECT_EQ(TeamColor(15, 1, false), Rgb(49, 69, 168));
    EXPECT_EQ(TeamColor(5, 0, true), Rgb(110, 110, 110));
    EXPECT_EQ(TeamColor(5, 0, false), Rgb(75, 75, 75));
    // The flag acts before the darkening: 110 / 1.5 gives 73.
    EXPECT_EQ(TeamColor(5, 2, true), Rgb(73, 73, 73));
    EXPECT_EQ(TeamColor(4, 0, true), Rgb(0, 200, 0));
    EXPECT_EQ(TeamColor(1, 4, false), Rgb(225, 0, 0));
}

}  // namespace

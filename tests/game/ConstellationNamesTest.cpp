/*
 * Checks the lookup from a constellation number and a star number to a display name. Fixed
 * examples cover proper names, letter names, numbered names and the text for places out of range.
 * A sweep over 88 constellations and 24 star numbers then checks that proper names appear just at
 * the listed places.
 */
#include "game/galaxy/ConstellationNames.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(ConstellationNamesTest, KnownExamples)
{
    const GConstellations names;
    EXPECT_EQ(names.StarName(9, 0), "Sirius");
    EXPECT_EQ(names.StarName(9, 1), "Beta Canis Majoris");
    EXPECT_EQ(names.StarName(44, 0), "Sol");
    // From star 24 on the name is a number, the star number plus 26: 24 gives 50, 30 gives 56, and
    // 100 gives 126 further down.
    EXPECT_EQ(names.StarName(0, 24), "50 Arae");
    EXPECT_EQ(names.StarName(0, 30), "56 Arae");
    EXPECT_EQ(names.StarName(88, 0), "an uncharted system");
    EXPECT_EQ(names.StarName(5, -1), "an uncharted system");
    EXPECT_EQ(names.StarName(-1, 3), "an uncharted system");
    EXPECT_EQ(names.StarName(INT_MIN, 0), "an uncharted system");
    EXPECT_EQ(names.StarName(73, 0), "Alpha Ari");
    EXPECT_EQ(names.StarName(87, 23), "Omega Caeli");
    EXPECT_EQ(names.StarName(32, 5), "Zeta Trianguli Australis");
    EXPECT_EQ(names.StarName(26, 100), "126 Canum Venaticorum");
    // Star 14 would be Omicron; the proper name replaces that letter alone, and star 13 stays Xi.
    EXPECT_EQ(names.StarName(75, 14), "Mira");
    EXPECT_EQ(names.StarName(75, 13), "Xi Ceti");
}

TEST(ConstellationNamesTest, EveryFamousStar)
{
    const GConstellations names;
    const std::vector<std::tuple<int, int, const char*>> famous = {
        {1, 0, "Canopus"}, {8, 0, "Capella"}, {9, 0, "Sirius"}, {16, 0, "Betelgeuse"}, {16, 1, "Rigel"},
        {17, 0, "Procyon"}, {18, 0, "Castor"}, {18, 1, "Pollux"}, {23, 0, "Antares"}, {24, 0, "Regulus"},
        {24, 1, "Denebola"}, {25, 0, "Alphard"}, {33, 0, "Arcturus"}, {44, 0, "Sol"}, {46, 0, "Polaris"},
        {50, 0, "Vega"}, {53, 0, "Deneb"}, {60, 0, "Spica"}, {63, 0, "Fomalhaut"}, {64, 0, "Aldebaran"}, {75, 14, "Mira"},
    };
    std::set<std::pair<int, int>> places;
    for (const auto& [constellation, star, name] : famous) {
        EXPECT_EQ(names.StarName(constellation, star), name);
        places.insert({constellation, star});
    }
    // Everything else is a letter and a genitive; no place leads to Altair.
    for (int constellation = 0; constellation < 88; ++constellation) {
        for (int star = 0; star < 24; ++star) {
            const std::string name = names.StarName(constellation, star);
            EXPECT_NE(name, "Altair");
            // Unlisted places must have a space in their name, so a one-word proper name in the
            // wrong place fails here.
            if (!places.count({constellation, star})) {
                EXPECT_NE(name.find(' '), std::string::npos) << name;
            }
            EXPECT_LT(name.size(), 64u);
        }
    }
}

}  // namespace

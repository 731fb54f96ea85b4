/*
 * Checks how experience, reputation, sex and ranking place turn into a rank title, and which names
 * and portraits count as outlaw or female. RankIndex is tested first at its thresholds, because
 * the title rows rely on the same limits. Reputation of zero or more selects the military titles
 * and anything below zero the outlaw ones. The top rank also needs a ranking place, so the row
 * test passes position 1 and a separate test covers the fall to the rank below.
 */
#include "game/tables/RankTitles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(RankTitlesTest, RankIndexAtAndNextToEveryThreshold)
{
    const std::vector<int> thresholds = {0, 10, 100, 500, 1000, 2000, 5000, 10000, 15000, 20000, 25000, 35000, 50000,
                                         100000, 250000, 1000000, 1500000, 1000000000};
    // The entry at index rank is the first experience beyond that rank: 9 is still rank 1 and 10
    // is rank 2. The last rank has nothing above it, so at 1,000,000,000 the min holds the
    // expected index at 17.
    for (int rank = 1; rank < 18; ++rank) {
        EXPECT_EQ(RankIndex(thresholds[static_cast<size_t>(rank)] - 1), rank) << rank;
        EXPECT_EQ(RankIndex(thresholds[static_cast<size_t>(rank)]), std::min(rank + 1, 17)) << rank;
    }
    EXPECT_EQ(RankIndex(-1), 0);
    EXPECT_EQ(RankIndex(INT_MIN), 0);
    EXPECT_EQ(RankIndex(0), 1);
    EXPECT_EQ(RankIndex(9), 1);
    EXPECT_EQ(RankIndex(1499999), 16);
    EXPECT_EQ(RankIndex(1500000), 17);
    EXPECT_EQ(RankIndex(INT_MAX), 17);
}

// One rank with its four titles. Only the experience goes into RankTitle; the rank number just
// labels a failure.
struct TitleRow {
    int rank;
    int experience;
    const char* militaryMale;
    const char* militaryFemale;
    const char* outlawMale;
    const char* outlawFemale;
};

TEST(RankTitlesTest, FourTablesByExperienceReputationAndSex)
{
    const std::vector<TitleRow> rows = {
        {0, -5, "Civilian", "Civilian", "Civilian", "Civilian"},
        {1, 0, "Civilian", "Civilian", "Civilian", "Civilian"},
        {2, 10, "Private", "Private", "Miscreant", "Miscreant"},
        {3, 100, "Corporal", "Corporal", "Delinquent", "Delinquent"},
        {4, 500, "Midshipman", "Midshipwoman", "Nuisance", "Nuisance"},
        {5, 1000, "Sergeant", "Sergeant", "Trouble Maker", "Trouble Maker"},
        {6, 2000, "First Sergeant", "First Sergeant", "Outlaw", "Outlaw"},
        {7, 5000, "Warrant Officer", "Warrant Officer", "Mercenary", "Mercenary"},
        {8, 10000, "Ensign", "Ensign", "Thief", "Thief"},
        {9, 15000, "Lieutenant", "Lieutenant", "Smuggler", "Smuggler"},
        {10, 20000, "Major", "Major", "Robber", "Bad Girl"},
        {11, 25000, "Commander", "Commander", "Public Enemy", "Public Enemy"},
        {12, 35000, "Commodore", "Commodore", "Terrorist", "Dragonlady"},
        {13, 50000, "Colonel", "Colonel", "Pirate", "Pirate"},
        {14, 100000, "Vice Admiral", "Vice Admiral", "Infamous Pirate", "Evil Princess"},
        {15, 250000, "Admiral", "Admiral", "Dread Pirate", "Dread Pirate"},
        {16, 1000000, "Fleet Admiral", "Fleet Admiral", "Galactic Scourge", "Dark Mistress"},
        {17, 1500000, "Emperor", "Empress", "Dark Overlord", "Dread Queen"},
    };
    for (const TitleRow& row : rows) {
        // Ranking position 1 keeps the top rank.
        EXPECT_EQ(RankTitle(row.experience, 0, false, 1, 0), row.militaryMale) << row.rank;
        EXPECT_EQ(RankTitle(row.experience, 5, true, 1, 0), row.militaryFemale) << row.rank;
        EXPECT_EQ(RankTitle(row.experience, -1, false, 1, 0), row.outlawMale) << row.rank;
        EXPECT_EQ(RankTitle(row.experience, INT_MIN, true, 1, 0), row.outlawFemale) << row.rank;
    }
}

TEST(RankTitlesTest, TopRankNeedsARankingPlace)
{
    EXPECT_EQ(RankTitle(9, 5, false, 0, 0), "Civilian");
    EXPECT_EQ(RankTitle(10, 5, false, 0, 0), "Private");
    EXPECT_EQ(RankTitle(2000000, 0, false, 0, 0), "Fleet Admiral");
    EXPECT_EQ(RankTitle(2000000, 0, false, 3, 0), "Emperor");
    EXPECT_EQ(RankTitle(1000000, -1, true, 0, 0), "Dark Mistress");
    // Either condition is enough: a position from 1 to 5 or a tier from 1 to 3. So {6, 2} keeps
    // the title through its tier alone, while {6, 4} in the list below misses both and drops from
    // rank 17 to rank 16.
    const std::vector<std::pair<int, int>> kept = {{1, 0}, {5, 0}, {0, 1}, {0, 3}, {6, 2}};
    for (const auto& [position, tier] : kept)
        EXPECT_EQ(RankTitle(1500000, 0, true, position, tier), "Empress") << position << "," << tier;
    const std::vector<std::pair<int, int>> dropped = {{0, 0}, {6, 0}, {-1, 0}, {0, 4}, {0, -1}, {6, 4}};
    for (const auto& [position, tier] : dropped)
        EXPECT_EQ(RankTitle(1500000, -3, false, position, tier), "Galactic Scourge") << position << "," << tier;
}

TEST(RankTitlesTest, OutlawTitleNames)
{
    // Case is ignored, but the whole name has to match: "Pirates" and a doubled space are refused
    // below. "Civilian" is refused too, although the outlaw titles also start with it.
    for (const char* name : {"dread PIRATE", "Miscreant", "DREAD QUEEN", "bad girl", "Dark Overlord", "evil princess"})
        EXPECT_TRUE(IsOutlawTitleName(name)) << name;
    for (const char* name : {"Admiral", "Civilian", "Empress", "Pirates", "", "Dread  Pirate"})
        EXPECT_FALSE(IsOutlawTitleName(name)) << name;
    EXPECT_FALSE(IsOutlawTitleName(nullptr));
    // Overlong names of 256 and 255 characters must simply fail to match, as must a null pointer.
    EXPECT_FALSE(IsOutlawTitleName(std::string(256, 'a').c_str()));
    EXPECT_FALSE(IsOutlawTitleName(std::string(255, 'a').c_str()));
}

TEST(RankTitlesTest, FemalePortraits)
{
    // The loop runs from -1 to 30, past both ends of the listed numbers, so a portrait wrongly
    // added next to them is noticed as well.
    for (int portrait = -1; portrait <= 30; ++portrait) {
        const bool female = portrait == 4 || portrait == 11 || portrait == 12 || portrait == 14 || portrait == 16 ||
                            portrait == 22 || portrait == 24 || portrait == 26;
        EXPECT_EQ(IsFemalePortrait(portrait), female) << portrait;
    }
}

}  // namespace

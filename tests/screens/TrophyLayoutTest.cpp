#include "screens/player/TrophyLayout.h"

#include <gtest/gtest.h>
#include <vector>

namespace FileTrophyLayoutTest {
namespace {

using TrophyLayout::Cup;

std::vector<int32_t> Awards(int32_t firstId, int32_t count)
{
    std::vector<int32_t> awards;
    for (int32_t i = 0; i < count; ++i)
        awards.push_back(firstId + 3 * (i % 14));
    return awards;
}

}  // namespace

// Ids 1 to 42 count by their place in threes; other ids, badges among them, are no cups.
TEST(TrophyLayoutTest, AwardsCountByKindUpToTwentyFive)
{
    EXPECT_EQ(TrophyLayout::CountCups({1, 4, 40, 2, 41, 3, 42, 43, 44, 0, -2, 1000}), (std::array<int32_t, 3>{3, 2, 2}));
    EXPECT_EQ(TrophyLayout::CountCups(Awards(1, 30)), (std::array<int32_t, 3>{25, 0, 0}));
    EXPECT_EQ(TrophyLayout::Place(Awards(1, 30)).size(), 25u);
    EXPECT_TRUE(TrophyLayout::Place({}).empty());
}

// The cups' places, measured from the profile frame's corner, and their drawing order.
TEST(TrophyLayoutTest, CupsRunDiagonallyInTheirBandsFromTheTopRowDown)
{
    const struct {
        std::vector<int32_t> awards;
        std::vector<Cup> cups;
    } cases[] = {
        {{1}, {{0, 592, 478}}},
        {{1, 4}, {{0, 621, 462}, {0, 592, 478}}},
        {{3}, {{2, 709, 478}}},
        {{2}, {{1, 650, 478}}},
        // One of each kind share the bottom row: kind 2 first.
        {{1, 2, 3}, {{2, 709, 478}, {1, 650, 478}, {0, 592, 478}}},
        // Two of kind 0 beside one of kind 2: the upper cup first.
        {{1, 4, 3}, {{0, 621, 462}, {2, 709, 478}, {0, 592, 478}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrophyLayout::Place(c.awards), c.cups) << c.awards.size();
}

}  // namespace FileTrophyLayoutTest

/*
 * Checks the balancer that moves a list of points to a required total while keeping each within a
 * minimum and maximum. Locked entries hold their value unless the last argument allows one to be
 * released. Which entry gives or takes a point is random, so tests reseed the generator and mostly
 * check sums and ranges.
 */
#include "game/PointBalance.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace {

int Sum(const std::vector<int>& values)
{
    return std::accumulate(values.begin(), values.end(), 0);
}

TEST(PointBalanceTest, BalancedValuesAreLeftAlone)
{
    std::vector<int> values = {5, 5, 5};
    std::array<bool, 3> locked = {false, false, false};
    EXPECT_TRUE(BalancePoints(values, locked, 15, 0, 10, false));
    EXPECT_EQ(values, (std::vector<int> {5, 5, 5}));
}

// The re-creation screen: three abilities summing to 15, each 0..10, the moved one held.
TEST(PointBalanceTest, ReachesTheTotalWithoutTouchingHeldValues)
{
    // Holding 9 leaves 6 for two values that start at 5 each, so four points must go. Fifty seeds
    // try different random choices.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        Brisk::Reseed(seed);
        std::vector<int> values = {9, 5, 5};
        std::array<bool, 3> locked = {true, false, false};
        ASSERT_TRUE(BalancePoints(values, locked, 15, 0, 10, false)) << seed;
        EXPECT_EQ(values[0], 9);
        EXPECT_EQ(Sum(values), 15);
        for (int value : values) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 10);
        }
    }
}

// The biodome's four workforce sliders summing to 100.
TEST(PointBalanceTest, RaisesAndLowersToTheTotal)
{
    Brisk::Reseed(7);
    std::vector<int> values = {0, 0, 0, 10};
    std::array<bool, 4> locked = {false, false, false, true};
    // The three free values start at 0 and must gain 90 between them, so a zero entry still has to
    // be eligible for raising.
    ASSERT_TRUE(BalancePoints(values, locked, 100, 0, 100, false));
    EXPECT_EQ(values[3], 10);
    EXPECT_EQ(Sum(values), 100);

    values = {100, 60, 40, 0};
    locked = {true, false, false, false};
    ASSERT_TRUE(BalancePoints(values, locked, 100, 0, 100, false));
    // With 100 held, the others can only be 0, so the exact result is known whatever the random
    // choices.
    EXPECT_EQ(values, (std::vector<int> {100, 0, 0, 0}));

    // A value above the maximum is brought down too.
    values = {12, 3, 0};
    locked = {false, false, false};
    // The sum is already 15, so a matching total is not enough to return early while 12 exceeds
    // the maximum of 10.
    ASSERT_TRUE(BalancePoints(values, locked, 15, 0, 10, false));
    EXPECT_LE(values[0], 10);
    EXPECT_EQ(Sum(values), 15);
}

TEST(PointBalanceTest, FailsWhenLockedValuesCannotReachTheTotal)
{
    Brisk::Reseed(3);
    std::vector<int> values = {80, 40, 0};
    std::array<bool, 3> locked = {true, true, false};
    // The held values make 120 and the free one is already at its minimum, so nothing can be
    // lowered.
    EXPECT_FALSE(BalancePoints(values, locked, 100, 0, 100, false));
    EXPECT_EQ(values[0], 80);
    EXPECT_EQ(values[1], 40);

    // Too low with everything at its maximum.
    values = {10, 10};
    std::array<bool, 2> two = {false, false};
    // Two values of at most 10 reach 20, short of 25.
    EXPECT_FALSE(BalancePoints(values, two, 25, 0, 10, false));

    // Nothing unlocked at all.
    values = {1, 1};
    two = {true, true};
    EXPECT_FALSE(BalancePoints(values, two, 5, 0, 10, false));
    EXPECT_EQ(values, (std::vector<int> {1, 1}));
}

TEST(PointBalanceTest, UnlocksTheLargestLockedValueWhenAllowed)
{
    Brisk::Reseed(11);
    std::vector<int> values = {70, 50, 0};
    std::array<bool, 3> locked = {true, true, false};
    EXPECT_FALSE(BalancePoints(values, locked, 100, 0, 100, false));
    // Values and locks are restored so that the second call starts from the same state as the
    // first.
    values = {70, 50, 0};
    locked = {true, true, false};
    ASSERT_TRUE(BalancePoints(values, locked, 100, 0, 100, true));
    EXPECT_EQ(Sum(values), 100);
    EXPECT_EQ(values[1], 50);
    // The release is written back to the caller's array: 70 gives way, while 50 stays held.
    EXPECT_FALSE(locked[0]);
}

TEST(PointBalanceTest, ChoosesInProportionToTheValues)
{
    // Lowering one point from {1, 99}: the large entry is picked nearly always.
    int fromLarge = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Brisk::Reseed(seed);
        std::vector<int> values = {1, 99};
        std::array<bool, 2> locked = {false, false};
        ASSERT_TRUE(BalancePoints(values, locked, 99, 0, 100, false));
        fromLarge += values[1] == 98 ? 1 : 0;
    }
    // A choice in proportion to the values would take the point from 99 about 198 times in 200, an
    // even choice about 100 times.
    EXPECT_GT(fromLarge, 180);
}

TEST(PointBalanceTest, MismatchedSpansUseTheShorter)
{
    std::vector<int> values = {5, 5, 99};
    std::array<bool, 2> locked = {false, false};
    EXPECT_TRUE(BalancePoints(values, locked, 10, 0, 10, false));
    // The third value has no lock entry, so it is neither added to the sum nor held to the maximum
    // of 10.
    EXPECT_EQ(values[2], 99);
}

}  // namespace

/*
 * Checks the facings that a fan of shots gets from a heading, a spread and a count. The first lies
 * half the spread before the heading and the rest follow in steps of spread / (count - 1), wrapped
 * by 127.99.
 */
#include "space/weapons/ShotFan.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ShotFanTest, FireWaveAndReverseGunsFacings)
{
    struct Case {
        float heading;
        float spread;
        int count;
        std::vector<float> facings;
    };
    // Seven shots have six gaps, so a spread of 40 gives steps of about 6.67.
    const float s = 40.0f / 6.0f;
    const Case cases[] = {
        // Heading 2: from 109.99 (2 - 20 + 127.99), the fourth lands on 2.0 after the wrap.
        {2.0f, ShotFan::kFireWaveSpread, ShotFan::kFireWaveCount,
         {109.99f, 109.99f + s, 109.99f + 2 * s, 2.0f, 2.0f + s, 2.0f + 2 * s, 2.0f + 3 * s}},
        {64.0f, ShotFan::kFireWaveSpread, ShotFan::kFireWaveCount, {44.0f, 44.0f + s, 44.0f + 2 * s, 64.0f, 64.0f + s, 64.0f + 2 * s, 84.0f}},
        {20.0f, ShotFan::kFireWaveSpread, ShotFan::kFireWaveCount, {0.0f, s, 2 * s, 20.0f, 20.0f + s, 20.0f + 2 * s, 40.0f}},
        {120.0f, ShotFan::kFireWaveSpread, ShotFan::kFireWaveCount,
         {100.0f, 100.0f + s, 100.0f + 2 * s, 120.0f, 120.0f + s, 120.0f + 2 * s - 127.99f, 140.0f - 127.99f}},
        {1.0f, ShotFan::kReverseGunsSpread, ShotFan::kReverseGunsCount, {123.49f, 1.0f, 6.5f}},
        {10.0f, ShotFan::kReverseGunsSpread, ShotFan::kReverseGunsCount, {4.5f, 10.0f, 15.5f}},
    };
    for (const Case& c : cases) {
        const std::vector<float> facings = ShotFan::Facings(c.heading, c.spread, c.count);
        // Stops the test on a wrong size, since the loop below indexes both lists.
        ASSERT_EQ(facings.size(), c.facings.size()) << c.heading;
        for (size_t i = 0; i < facings.size(); ++i)
            EXPECT_NEAR(facings[i], c.facings[i], 2e-4f) << c.heading << " shot " << i;
    }
}

TEST(ShotFanTest, OddCountsStayBounded)
{
    // A single shot has no gap to divide the spread by, so it keeps the heading; zero and negative
    // counts give the same.
    EXPECT_EQ(ShotFan::Facings(12.0f, 40.0f, 1), std::vector<float>{12.0f});
    EXPECT_EQ(ShotFan::Facings(12.0f, 40.0f, 0), std::vector<float>{12.0f});
    EXPECT_EQ(ShotFan::Facings(12.0f, 40.0f, -5), std::vector<float>{12.0f});
    // A huge count is cut to the limit instead of sizing the list.
    EXPECT_EQ(ShotFan::Facings(12.0f, 40.0f, 1 << 30).size(), static_cast<size_t>(ShotFan::kMaxShots));
}

}  // namespace

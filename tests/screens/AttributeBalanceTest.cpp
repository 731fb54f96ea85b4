/*
 * Runs BalanceAttributes over a table of slider positions and held flags, and compares the
 * resulting fractions and whole points. Index 0 is charisma, 1 dexterity and 2 wisdom. The rows
 * are independent of each other, since the function gets its whole input as arguments.
 */
#include "screens/player/AttributeBalance.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(AttributeBalanceTest, TheFreeSlidersTakeUpTheDifferenceAndThePointsAlwaysMakeFifteen)
{
    struct Case {
        const char* what;
        std::array<float, 3> before;
        std::array<bool, 3> held;
        std::array<float, 3> after;
        std::array<int32_t, 3> values;
    };
    // In the third row 0.7 + 0.5 + 0.5 is 0.2 above 1.5, so the two free sliders give 0.1 each and
    // end at 0.4. With dexterity held as well, wisdom alone gives the 0.2 and ends at 0.3. The
    // last row shows that the fractions need not add up to 1.5, while the points still make
    // fifteen.
    const Case cases[] = {
        {"the defaults balance at once", {0.5f, 0.5f, 0.5f}, {false, false, false}, {0.5f, 0.5f, 0.5f}, {5, 5, 5}},
        // The other two would drop below the track, so all count as held; charisma
        // being held, they share the difference. The lost point goes to dexterity.
        {"charisma dragged to the end", {0.999999f, 0.5f, 0.5f}, {true, false, false}, {0.999999f, 0.25f, 0.25f}, {10, 3, 2}},
        {"two free sliders share it", {0.7f, 0.5f, 0.5f}, {true, false, false}, {0.7f, 0.4f, 0.4f}, {7, 4, 4}},
        {"a recently released slider stays", {0.7f, 0.5f, 0.5f}, {true, true, false}, {0.7f, 0.5f, 0.3f}, {7, 5, 3}},
        {"wisdom moved, charisma recently released", {0.5f, 0.5f, 0.2f}, {true, false, true}, {0.5f, 0.8f, 0.2f}, {5, 8, 2}},
        {"dexterity moved, the others would overflow", {0.5f, 0.0f, 0.5f}, {false, true, false}, {0.5f, 0.25f, 0.75f}, {5, 2, 8}},
        {"one slider at the bottom cannot give", {0.999999f, 0.999999f, 0.0f}, {true, false, false}, {0.999999f, 0.500001f, 0.0f},
         {10, 5, 0}},
        {"three maxed sliders", {0.999999f, 0.999999f, 0.999999f}, {false, false, false}, {0.999999f, 0.2500005f, 0.2500005f}, {10, 3, 2}},
        {"a push past the top is held there", {0.0f, 0.6f, 0.0f}, {true, true, true}, {0.0f, 0.999999f, 0.45f}, {1, 10, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AttributeBalance result = BalanceAttributes(c.before, c.held);
        // Fractions are compared with a small tolerance for float rounding; the points below must
        // match exactly.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(result.fractions[i], c.after[i], 2e-6f) << i;
        EXPECT_EQ(result.values, c.values);
        EXPECT_EQ(result.values[0] + result.values[1] + result.values[2], AttributeBalance::kTotalPoints);
        EXPECT_FALSE(result.thumbsReset);
    }
}

}  // namespace

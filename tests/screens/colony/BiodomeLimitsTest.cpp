/*
 * Checks the pure functions that limit transfers between ship and colony, list the tax rates and
 * price a rush, using plain numbers and no screen.
 */
#include "screens/colony/BiodomeLimits.h"

#include <gtest/gtest.h>

namespace FileBiodomeLimitsTest {
namespace {

using namespace BiodomeLimits;

TEST(BiodomeLimits, CreditsKeepThePurseAndTheTreasuryUnderTheirCaps)
{
    struct Case {
        int64_t treasury, purse;
        int32_t pickUp, dropOff;
    };
    // The figures imply caps of 10,000,000 for the treasury and 200,000,000 for the purse:
    // 9,500,000 leaves room for 500,000, and a purse of 199,000,000 for 1,000,000. Past both caps
    // the result is 0, not negative.
    for (const Case c : {Case {9500000, 2000000, 9500000, 500000}, Case {5000000, 199000000, 1000000, 5000000},
             Case {1000, 2000, 1000, 2000}, Case {12000000, 300000000, 0, 0}})
    {
        EXPECT_EQ(CreditsPickUp(c.treasury, c.purse), c.pickUp) << c.treasury << " " << c.purse;
        EXPECT_EQ(CreditsDropOff(c.treasury, c.purse), c.dropOff) << c.treasury << " " << c.purse;
    }
}

TEST(BiodomeLimits, ColonistsFitTheHoldsAndTheBiodome)
{
    // The cap here is 5000, so 4990 inhabitants leave room for 10 of the 50 aboard.
    EXPECT_EQ(ColonistsDropOff(PopulationCap(2, 0), 4990, 50), 10);
    EXPECT_EQ(PopulationCap(1, 0), 1000);
    EXPECT_EQ(PopulationCap(3, -1), 1000000000);
    EXPECT_EQ(ColonistsDropOff(PopulationCap(3, -1), 2000000, 300), 300);
    // A negative cap means no limit, so all 7 may leave.
    EXPECT_EQ(ColonistsDropOff(-1, 5, 7), 7);
    // A colony already past its cap takes none, never a negative amount.
    EXPECT_EQ(ColonistsDropOff(1000, 1200, 50), 0);
    EXPECT_EQ(ColonistsPickUp(40, 25), 25);
    EXPECT_EQ(ColonistsPickUp(-3, 25), 0);
}

TEST(BiodomeLimits, ProtectedColoniesOfferTaxFromFivePercent)
{
    const std::vector<int32_t> protectedRates = TaxRates(true);
    // Both ends are included: 5 to 20 makes 16 rates, 0 to 20 makes 21.
    ASSERT_EQ(protectedRates.size(), 16u);
    EXPECT_EQ(protectedRates.front(), 5);
    EXPECT_EQ(protectedRates.back(), 20);
    const std::vector<int32_t> open = TaxRates(false);
    ASSERT_EQ(open.size(), 21u);
    EXPECT_EQ(open.front(), 0);
    EXPECT_EQ(open.back(), 20);
}

TEST(BiodomeLimits, RushingAFreshBiodomeCosts173000)
{
    EXPECT_EQ(RushCost(3, 0.0f), 173000);
}

}  // namespace
}  // namespace FileBiodomeLimitsTest

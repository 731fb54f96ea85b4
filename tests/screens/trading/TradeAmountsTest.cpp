#include "screens/port/BankLimits.h"
#include "screens/trading/TradeAmounts.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace FileTradeAmountsTest {
namespace {

constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();

struct SliderCase {
    float fraction;
    bool atStart;
    bool atEnd;
    int32_t minimum;
    int32_t maximum;
    int32_t amount;
};

struct PriceCase {
    int32_t amount;
    float unitPrice;
    int32_t step;
    int64_t total;
};

struct CapCase {
    int32_t credits;
    float unitPrice;
    int32_t freeSpace;
    int32_t cap;
};

struct PercentCase {
    int32_t stock;
    int32_t base;
    std::string text;
};

struct BankCase {
    int32_t credits;
    int32_t balance;
    int32_t deposit;
    int32_t withdrawal;
};

}  // namespace

TEST(TradeAmountsTest, AmountsAreClampedAndSteppedWithinTheirLimits)
{
    EXPECT_EQ(TradeAmounts::Clamp(1500, 1, 1000), 1000);
    EXPECT_EQ(TradeAmounts::Clamp(-5, 1, 1000), 1);
    EXPECT_EQ(TradeAmounts::Clamp(0, 0, 0), 0);  // a maximum of 0 also makes the minimum 0
    EXPECT_EQ(TradeAmounts::Clamp(kMost, 1, 10), 10);
    EXPECT_EQ(TradeAmounts::StepDown(1234, 100), 1200);
    EXPECT_EQ(TradeAmounts::StepDown(1234, 0), 1234);  // a zero step never divides
    EXPECT_EQ(TradeAmounts::StepDown(1234, -3), 1234);
}

TEST(TradeAmountsTest, TheSliderEndsGiveTheLimitsAndTheMiddleScalesTheSpan)
{
    const SliderCase cases[] = {
        {0.9999f, false, true, 1, 500, 500},  // thumb at the right end: the maximum
        {0.0f, true, false, 1, 500, 1},        // at the left end: the minimum
        {0.5f, false, false, 1, 500, 251},     // 1 + trunc(500 x 0.5)
        {0.5f, false, false, 0, 0, 0},         // nothing to choose
        {0.99f, false, false, 1, kMost, 2126008832},
        {-0.2f, false, false, 5, 10, 5},       // below the minimum: the minimum
    };
    for (const SliderCase& c : cases) {
        EXPECT_EQ(TradeAmounts::SliderAmount(c.fraction, c.atStart, c.atEnd, c.minimum, c.maximum), c.amount)
            << c.fraction << " over " << c.minimum << ".." << c.maximum;
    }
    EXPECT_FLOAT_EQ(TradeAmounts::SliderFraction(251, 1, 501), 0.5f);
    EXPECT_FLOAT_EQ(TradeAmounts::SliderFraction(0, 0, 0), 0.0f);  // an empty span counts as 1
    EXPECT_FLOAT_EQ(TradeAmounts::SliderFraction(9000, 1, 10), 1.0f);
}

TEST(TradeAmountsTest, TheTotalPricesOneUnitAtLeastAndRoundsDownToTheStep)
{
    const PriceCase cases[] = {
        {1500, 12.0f, 1, 18000},
        {0, 250.0f, 1, 250},          // the price of 0 units is the price of one
        {3, 0.5f, 1, 1},              // 1.5 truncated
        {1, 0.5f, 1, 0},
        {7, 10.0f, 25, 50},           // 70 down to a multiple of 25
        {7, 10.0f, 0, 70},            // a zero step counts as 1
        {kMost, 1000.0f, 1, kMost},   // held to 32 bits
        {100, 0.0f, 1, 0},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(TradeAmounts::TotalPrice(c.amount, c.unitPrice, c.step), c.total) << c.amount << " x " << c.unitPrice;
}

TEST(TradeAmountsTest, TheAffordableCapNeverDividesByAFreeOrFractionalPrice)
{
    const CapCase cases[] = {
        {10000, 120.0f, 500, 83},
        {10000, 120.0f, 20, 20},     // the holds are the limit
        {10000, 120.0f, -4, 0},      // negative free space counts as 0
        {10000, 0.0f, 30, 30},       // a free item: only the holds limit it
        {10000, 0.5f, 30, 30},       // a price below one credit truncates to 0
        {-50, 10.0f, 30, 0},         // debts buy nothing
        {kMost, 1.0f, kMost, kMost},
    };
    for (const CapCase& c : cases)
        EXPECT_EQ(TradeAmounts::AffordableCap(c.credits, c.unitPrice, c.freeSpace), c.cap) << c.credits << " at " << c.unitPrice;
    EXPECT_EQ(TradeAmounts::AffordableUnits(1000, 0), 0);
    EXPECT_EQ(TradeAmounts::AffordableUnits(1000, -3), 0);
    EXPECT_EQ(TradeAmounts::AffordableUnits(1000, 300), 3);
}

TEST(TradeAmountsTest, ARowShowsItsPriceOrItsStockShareOfTheBase)
{
    const PercentCase cases[] = {
        {0, 200, "0%"},        // no stock
        {200, 200, "100%"},    // the whole base
        {900, 200, "100%"},    // never more
        {1, 200, "1%"},        // trunc(0.5 + 1)
        {99, 200, "50%"},
        {50, 0, "0%"},         // no base to divide by
        {1500, -1, "$1,500"},  // money mode shows the unit price
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(TradeAmounts::RowPriceText(1500, c.stock, c.base), c.text) << c.stock << " of " << c.base;
}

TEST(TradeAmountsTest, TheBankKeepsTheAccountAndThePurseWithinTheirCaps)
{
    const BankCase cases[] = {
        {1000, 5000, 1000, 5000},
        {1000, 500000000, 0, 199999000},           // a full account takes nothing more
        {600000000, 0, 500000000, 0},              // the deposit is capped by the account's room
        {200000000, 900, 200000000, 0},            // a full purse withdraws nothing
        {199999500, 900, 199999500, 500},
        {kMost, kMost, 0, 0},                      // sums that would wrap in 32 bits
        {kLeast, kLeast, 0, 0},
        {5, -100, 5, 0},                           // an overdrawn account pays out nothing
    };
    for (const BankCase& c : cases) {
        EXPECT_EQ(BankLimits::MostDeposit(c.credits, c.balance), c.deposit) << c.credits << " / " << c.balance;
        EXPECT_EQ(BankLimits::MostWithdrawal(c.credits, c.balance), c.withdrawal) << c.credits << " / " << c.balance;
    }
}

}  // namespace FileTradeAmountsTest

/*
 * Checks the text the game shows for whole and decimal numbers: thousands separators, dollar sign,
 * padding, colour tags and the limits past which a number is clamped. Tables of inputs and
 * expected strings cover the chosen edge cases. A sweep then compares decimal output with text
 * built by integer arithmetic alone, so the expected side cannot share a float rounding error with
 * the formatter.
 */
#include "game/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

struct NumberCase {
    int value;
    bool dollar;
    // Minimum number of characters for the padded digits, sign and commas; the dollar sign is not
    // counted.
    int width;
    bool colour;
    // Billions added to the magnitude of the value, for amounts an int cannot hold.
    int extraBillions;
    const char* expected;
};

TEST(NumberFormatTest, FormatNumber)
{
    // In the coloured form each comma is wrapped in tags that switch to the normal colour and
    // back, so the digits keep the colour around them.
    const std::string sep = "~{normal}~,~{prevcolor}~";
    const std::string cdollar = "~{normal}~$~{prevcolor}~";
    const std::string clampColoured = "2" + sep + "000" + sep + "000" + sep + "000";
    // Values past 2,000,000,000 either way show that limit, which also covers INT_MIN, whose
    // negation does not fit an int. Inner groups keep their zeros, as in 1,001. Padding goes
    // between the dollar sign and the number: 1,234 has five characters, so width 8 adds three
    // spaces, but the clamped value is not padded. Extra billions are taken modulo 1000, so
    // INT_MAX, 2,147,483,647, gives 647; a negative count adds nothing, and with a negative value
    // they increase the magnitude.
    const std::vector<NumberCase> cases = {
        {0, false, 0, false, 0, "0"},
        {999, false, 0, false, 0, "999"},
        {1000, false, 0, false, 0, "1,000"},
        {1001, false, 0, false, 0, "1,001"},
        {999999, false, 0, false, 0, "999,999"},
        {1000000, false, 0, false, 0, "1,000,000"},
        {1000001, false, 0, false, 0, "1,000,001"},
        {999999999, false, 0, false, 0, "999,999,999"},
        {1000000000, false, 0, false, 0, "1,000,000,000"},
        {1999999999, false, 0, false, 0, "1,999,999,999"},
        {2000000000, false, 0, false, 0, "2,000,000,000"},
        {INT_MAX, false, 0, false, 0, "2,000,000,000"},
        {-1, false, 0, false, 0, "-1"},
        {-5, true, 0, false, 0, "$-5"},
        {-1234567, false, 0, false, 0, "-1,234,567"},
        {-1000, false, 0, false, 0, "-1,000"},
        {-1999999999, false, 0, false, 0, "-1,999,999,999"},
        {-2000000000, true, 0, false, 0, "$-2,000,000,000"},
        {INT_MIN, false, 0, false, 0, "-2,000,000,000"},
        {INT_MIN, true, 0, false, 0, "$-2,000,000,000"},
        {1234, true, 8, false, 0, "$   1,234"},
        {1234, false, 5, false, 0, "1,234"},
        {1234, false, 4, false, 0, "1,234"},
        {-7, false, 4, false, 0, "  -7"},
        {2000000000, false, 20, false, 0, "2,000,000,000"},
        {5, false, 0, false, 2, "2,000,000,005"},
        {5, false, 0, false, INT_MAX, "647,000,000,005"},
        {5, false, 0, false, -3, "5"},
        {-5, false, 0, false, 2, "-2,000,000,005"},
        {1000000, false, 0, false, 0, "1,000,000"},
        {0, true, 0, false, 0, "$0"},
    };
    for (const NumberCase& test : cases)
        EXPECT_EQ(FormatNumber(test.value, test.dollar, test.width, test.colour, test.extraBillions), test.expected) << test.value;

    EXPECT_EQ(FormatNumber(1234, true, 0, true), cdollar + "1" + sep + "234");
    EXPECT_EQ(FormatNumber(1234567, false, 0, true), "1" + sep + "234" + sep + "567");
    EXPECT_EQ(FormatNumber(1000000007, false, 0, true), "1" + sep + "000" + sep + "000" + sep + "007");
    EXPECT_EQ(FormatNumber(12, false, 0, true), "12");
    // Colour tags never pad: the width counts visible characters only in the plain form.
    EXPECT_EQ(FormatNumber(1234, false, 30, true), "1" + sep + "234");
    EXPECT_EQ(FormatNumber(2000000000, false, 0, true), clampColoured);
    EXPECT_EQ(FormatNumber(INT_MIN, true, 0, true), cdollar + "-" + clampColoured);
}

TEST(NumberFormatTest, PaddingStaysWithinTheOldBuffer)
{
    // The padded number stops at 255 characters however large the width. The dollar sign comes on
    // top, so the next result has 256: the sign, 254 spaces and the digit.
    EXPECT_EQ(FormatNumber(1, false, 100000).size(), 255u);
    EXPECT_EQ(FormatNumber(1, true, 300), "$" + std::string(254, ' ') + "1");
}

struct DecimalCase {
    float value;
    // Digits after the point; the table shows that values of 0 or less still print one digit and
    // that 12 is cut to 9.
    int decimals;
    bool dollar;
    bool colour;
    const char* expected;
};

TEST(NumberFormatTest, FormatDecimal)
{
    // From a magnitude of 1e9 the fixed limit is shown, without decimals or dollar sign. 999999936
    // is the largest float below that and still prints in full. With 0 or fewer decimals the
    // fraction is dropped and a zero stands in its place, so 12.75 gives 12.0. The nine-digit case
    // ends in a padded zero: 0.12345679 is already enough to identify the float. Colour tags wrap
    // the dollar sign here but not the comma.
    const std::vector<DecimalCase> cases = {
        {1234.5f, 2, false, false, "1,234.50"},
        {-1.5f, 2, false, false, "-1.50"},
        {-0.5f, 1, false, false, "-0.5"},
        {0.0f, 2, false, false, "0.00"},
        {1e9f, 2, true, false, "1,000,000,000"},
        {3e9f, 2, false, false, "1,000,000,000"},
        {-3e9f, 2, false, false, "-1,000,000,000"},
        {-1e9f, 2, true, true, "-1,000,000,000"},
        {25000000.0f, 2, false, false, "25,000,000.00"},
        {12.0f, 0, false, false, "12.0"},
        {12.75f, -3, false, false, "12.0"},
        {999.5f, 1, false, false, "999.5"},
        {1000.25f, 2, false, false, "1,000.25"},
        {999999.5f, 1, false, false, "999,999.5"},
        {1000000.5f, 1, false, false, "1,000,000.5"},
        {-1234567.5f, 1, false, false, "-1,234,567.5"},
        {0.05f, 3, false, false, "0.050"},
        {12.5f, 2, true, false, "$12.50"},
        {-12.5f, 2, true, false, "$-12.50"},
        {1234.5f, 1, true, true, "~{normal}~$~{prevcolor}~1,234.5"},
        {999999936.0f, 1, false, false, "999,999,936.0"},
        {0.123456789f, 12, false, false, "0.123456790"},
    };
    for (const DecimalCase& test : cases)
        EXPECT_EQ(FormatDecimal(test.value, test.decimals, test.dollar, test.colour), test.expected) << test.value;
}

// The decimal text k / 10^places with `decimals` digits after the point (places <=
// decimals), thousands grouped as a player expects to read them or plain as a literal.
std::string ExpectedDecimal(long long k, int places, int decimals, bool grouped = true)
{
    // For k = 123405 with one place and three decimals, power is 10, the fraction "5" becomes
    // "500", the whole part is 12340, and the result is "12,340.500". k must not be negative and
    // places must be at least 1, or the padding length below would wrap around.
    long long power = 1;
    for (int i = 0; i < places; ++i)
        power *= 10;
    std::string fraction = std::to_string(k % power);
    // to_string drops leading zeros, so 105 with two places has the remainder "5" and needs "05"
    // to read 1.05.
    fraction.insert(0, size_t(places) - fraction.size(), '0');
    fraction.append(size_t(decimals - places), '0');
    const long long whole = k / power;
    std::string wholeText = std::to_string(grouped ? whole % 1000 : whole);
    if (grouped && whole >= 1000) {
        // The same loss hits the last group of thousands: 1005 leaves "5", which must become
        // "005". One comma is enough, because the sweep keeps the whole part below a million.
        wholeText.insert(0, 3 - wholeText.size(), '0');
        wholeText = std::to_string(whole / 1000) + "," + wholeText;
    }
    return wholeText + "." + fraction;
}

// Every value with up to six significant digits, as the float its literal makes, reads
// back with exactly the digits it was written with: 0.7f is "0.7", never "0.6".
TEST(NumberFormatTest, FormatDecimalShowsTheDigitsTheFloatWasMeantToHold)
{
    // The number of places a value is written with and the number it is shown with. Where they
    // differ, as in the 1 and 3 pair, the extra digits must be zeros: 0.7 shows as 0.700.
    struct Sweep {
        int places;
        int decimals;
    };
    for (const Sweep sweep : {Sweep{1, 1}, Sweep{2, 2}, Sweep{1, 3}}) {
        // Ends a sweep after about ten failures, so that one broken rule does not flood the log
        // with thousands of lines.
        int wrong = 0;
        // Every value below 100000 units of the last place, then a stride through the rest.
        for (long long k = 0; k < 1000000 && wrong < 10; k += k < 100000 ? 1 : 37) {
            // This text goes to strtof and must not be grouped, since parsing would stop at the
            // comma and turn 1,234.5 into 1.
            const std::string written = ExpectedDecimal(k, sweep.places, sweep.places, false);
            const float value = std::strtof(written.c_str(), nullptr);
            const std::string expected = ExpectedDecimal(k, sweep.places, sweep.decimals);
            const std::string shown = FormatDecimal(value, sweep.decimals);
            if (shown != expected) {
                ADD_FAILURE() << written << " with " << sweep.decimals << " decimals shows " << shown;
                ++wrong;
            }
            // Zero is left out, because its negation is the float -0 and this check expects a
            // minus sign before the digits.
            if (k > 0 && FormatDecimal(-value, sweep.decimals) != "-" + expected) {
                ADD_FAILURE() << "-" << written << " shows " << FormatDecimal(-value, sweep.decimals);
                ++wrong;
            }
        }
    }
    // The cases first seen wrong.
    EXPECT_EQ(FormatDecimal(0.7f, 1), "0.7");
    // The float nearest to 8.2 is slightly smaller, about 8.1999998, so cutting off its digits
    // would show 8.1. The neighbouring cases lie just below their decimal in the same way.
    EXPECT_EQ(FormatDecimal(8.2f, 1), "8.2");
    EXPECT_EQ(FormatDecimal(0.01f, 2), "0.01");
    EXPECT_EQ(FormatDecimal(99.99f, 2), "99.99");
    EXPECT_EQ(FormatDecimal(4.35f, 2), "4.35");
}

// NaN compares false with every limit, so an ordinary range check would let it through. It is
// expected to show the positive limit, while the infinities take the limit of their own sign.
TEST(NumberFormatTest, FormatDecimalOfNaNAndInfinityShowsTheClamp)
{
    EXPECT_EQ(FormatDecimal(std::numeric_limits<float>::quiet_NaN(), 2), "1,000,000,000");
    EXPECT_EQ(FormatDecimal(std::numeric_limits<float>::infinity(), 2), "1,000,000,000");
    EXPECT_EQ(FormatDecimal(-std::numeric_limits<float>::infinity(), 2), "-1,000,000,000");
}

}  // namespace

/*
 * Checks the engine's number helpers: wrapping, interpolation, integer arithmetic, easing, and the
 * conversions that keep outside numbers in range. Most tests compare literal inputs with literal
 * results, while the square root is checked by its defining inequality and the rounding against
 * std::lround. The helpers are called without any setup except for the square root table, which
 * exists between LibraryInit and LibraryShutdown.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Library.h"

namespace {

using namespace Brisk;

TEST(MathUtilTest, WrappingAndCircles)
{
    // 725 lies two lengths of 360 above the range; taking them off leaves 5.
    EXPECT_FLOAT_EQ(WrapIntoRange(0, 360, 725, 10), 5.0f);
    EXPECT_FLOAT_EQ(WrapIntoRange(0, 360, -30, 1), 330.0f);
    EXPECT_FLOAT_EQ(WrapIntoRange(0, 128, 100, 16), 100.0f);
    EXPECT_FLOAT_EQ(WrapIntoRange(0, 128, 128 * 40, 16), 0.0f);  // too far: the low bound
    // 5.5 is several lengths above the range and the last argument is only 2; the answer stays
    // just under the high bound.
    EXPECT_FLOAT_EQ(WrapIntoRange(0, 1, 5.5f, 2), 1.0f - 1.1920929e-7f);
    // Three lengths of 360 would be needed to bring -1000 up to 80, but the last argument is 1, so
    // the low bound comes back.
    EXPECT_FLOAT_EQ(WrapIntoRange(0, 360, -1000, 1), 0.0f);

    // The shorter way round counts: the plain difference is 340, and 360 - 340 = 20.
    EXPECT_FLOAT_EQ(CircularDistance(10, 350, 360), 20.0f);
    EXPECT_FLOAT_EQ(CircularDistance(10, 100, 360), 90.0f);
    // The sign tells the direction from the first value to the second: 350 to 10 goes up through
    // 0, so it is +20, and the swapped call gives -20.
    EXPECT_FLOAT_EQ(SignedCircularDelta(350, 10, 360), 20.0f);
    EXPECT_FLOAT_EQ(SignedCircularDelta(10, 350, 360), -20.0f);
    EXPECT_FLOAT_EQ(SignedCircularDelta(10, 100, 360), 90.0f);
    EXPECT_FLOAT_EQ(SignedCircularDelta(100, 10, 360), -90.0f);
}

TEST(MathUtilTest, InterpolationAndColours)
{
    EXPECT_FLOAT_EQ(Lerp(10, 20, 0.25f), 12.5f);
    // The weight runs from 0 to 255, not 256, so 255 reaches the end value exactly, also when the
    // values fall, as from 200 to 100.
    EXPECT_EQ(LerpByte(0, 255, 255), 255);
    EXPECT_EQ(LerpByte(0, 255, 127), 127);
    EXPECT_EQ(LerpByte(200, 100, 255), 100);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);

    float r = 2, g = 1, b = 0.5f;
    // The largest channel, 2, is brought to 1 and the others keep their proportion, so green goes
    // from 1 to 0.5.
    NormalizeRGB(r, g, b);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(g, 0.5f);
    float x = 0, y = 0, z = 0;
    // A zero vector has no direction; the answer is the x axis instead of the NaN that 0/0 would
    // give.
    Normalize3(x, y, z);
    EXPECT_EQ(x, 1.0f);
    x = 0, y = 3, z = 4;
    Normalize3(x, y, z);
    EXPECT_FLOAT_EQ(z, 0.8f);
    // Half of 255 is 127.5, which goes up to 128.
    EXPECT_EQ(PercentToByte(50, false), 128);
    EXPECT_EQ(PercentToByte(100, true), 253);
    // 306 answers like 50: only the low eight bits of the percentage count.
    EXPECT_EQ(PercentToByte(256 + 50, false), 128);

    // The last four arguments are the box around the ellipse. Its centre is inside, its corner is
    // outside, and a point on the rim, as at x = 100, counts as outside.
    EXPECT_TRUE(PointInEllipse(50, 25, 0, 0, 100, 50));
    EXPECT_FALSE(PointInEllipse(2, 2, 0, 0, 100, 50));
    EXPECT_FALSE(PointInEllipse(100, 25, 0, 0, 100, 50));
}

TEST(MathUtilTest, IntegerArithmetic)
{
    EXPECT_EQ(PowerOfTen(0), 1);
    EXPECT_EQ(PowerOfTen(-3), 1);
    // The largest power of ten that an int32_t can hold.
    EXPECT_EQ(PowerOfTen(9), 1000000000);
    EXPECT_EQ(Factorial(5), 120u);
    EXPECT_EQ(Factorial(0), 1u);
    EXPECT_EQ(Binomial(5, 2), 10u);
    EXPECT_EQ(Binomial(10, 7), 120u);
    EXPECT_EQ(Binomial(4, 4), 1u);
    EXPECT_EQ(Binomial(4, 0), 0u);
    EXPECT_EQ(Binomial(3, 5), 0u);
    EXPECT_EQ(Binomial(7, 1), 7u);
    EXPECT_EQ(ISqrt(15), 3u);
    EXPECT_EQ(ISqrt(16), 4u);
    EXPECT_EQ(ISqrt(0), 0u);
    EXPECT_EQ(ISqrt(1), 1u);
    // The root is the largest whole number whose square does not pass n: for 99 it is 9, as 81 <=
    // 99 < 100. The last value has the root 2^31, so (root + 1) squared still fits in 64 bits.
    for (uint64_t n : {99ull, 100ull, 1ull << 40, (1ull << 62) + 12345}) {
        uint64_t root = ISqrt(n);
        EXPECT_LE(root * root, n);
        EXPECT_GT((root + 1) * (root + 1), n);
    }
    EXPECT_EQ(IntDistance(0, 0, 3, 4), 5u);
    // The difference, 2^32 - 1, does not fit in 32 signed bits, and its square needs the full
    // unsigned 64-bit range.
    EXPECT_EQ(IntDistance(INT32_MIN, 0, INT32_MAX, 0), 4294967295u);
}

TEST(MathUtilTest, EasingCurves)
{
    // Curve 2 raises t to the third argument: 0.5 squared is 0.25. The last flag turns the curve
    // round, 1 - (1 - 0.5)^2 = 0.75, and the flag before it starts from 1 - t, so 0.25 gives
    // 0.75^2 = 0.5625.
    EXPECT_FLOAT_EQ(Ease(0.5f, 2, 2, false, false), 0.25f);
    EXPECT_FLOAT_EQ(Ease(0.5f, 2, 2, false, true), 0.75f);
    EXPECT_FLOAT_EQ(Ease(0.25f, 2, 2, true, false), 0.5625f);
    // Curve 0 eases both ends, each half scaled to its own power: (2 * 0.25)^2 / 2 = 0.125,
    // mirrored at 0.75 as 1 - 0.125.
    EXPECT_FLOAT_EQ(Ease(0.25f, 0, 2, false, false), 0.125f);
    EXPECT_FLOAT_EQ(Ease(0.75f, 0, 2, false, false), 0.875f);
    EXPECT_NEAR(Ease(0.5f, 1, 1, false, false), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(Ease(0.25f, 3, 2, false, false), 0.5f);
    EXPECT_FLOAT_EQ(Ease(0.75f, 4, 1, false, false), 0.5f);
    EXPECT_NEAR(Ease(0.5f, 7, 1, false, false), 0.5f, 1e-6f);
    EXPECT_NEAR(Ease(0.5f, 8, 1, false, false), 1.0f, 1e-6f);
    EXPECT_NEAR(Ease(0.0f, 9, 1, false, false), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(Ease(0.5f, 10, 2, false, false), 1.0f);
    EXPECT_FLOAT_EQ(Ease(0.25f, 12, 2, false, false), 0.25f);
    EXPECT_FLOAT_EQ(Ease(0.5f, 11, 4, false, false), 1.0f);    // the middle of the profile
    EXPECT_FLOAT_EQ(Ease(0.25f, 11, 4, false, false), 4.0f / 6.0f);
    EXPECT_FLOAT_EQ(Ease(0.5f, 11, 0, false, false), 0.0f);
    EXPECT_FLOAT_EQ(Ease(0.5f, 6, 1, false, false), std::pow(0.5f * 0.5f * 1.5874f, 3.0f) + 0.5f);
    // Another curve answers t unclamped.
    EXPECT_FLOAT_EQ(Ease(1.5f, 99, 1, false, false), 1.5f);
    // Curve 2 holds t at 1 first; without that the power of 1 would give 1.5 here too.
    EXPECT_FLOAT_EQ(Ease(1.5f, 2, 1, false, false), 1.0f);
}

TEST(MathUtilTest, LibraryBuildsAndFreesTheSquareRootTable)
{
    // Must come before SqrtTable is asked. Entry i holds the root of i / 255, so bytes map onto 0
    // to 1.
    LibraryInit();
    const float* table = SqrtTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 0.0f);
    EXPECT_EQ(table[255], 1.0f);
    EXPECT_FLOAT_EQ(table[64], std::sqrt(64.0f / 255.0f));
    LibraryShutdown();
    // Asked anew, because the pointer taken earlier must not be read after the shutdown.
    EXPECT_EQ(SqrtTable(), nullptr);
}

}  // namespace

// In C++ a plain cast of a float outside the int range, or of NaN, is undefined, so each such
// input needs a fixed answer. Floats just below 2^31 are 128 apart: 2147483520 is the last that
// fits, and the next is already 2^31.
TEST(MathUtilTest, FloatsFromOutsideSaturateIntoInts)
{
    const struct {
        float value;
        int32_t expected;
    } cases[] = {
        {0.0f, 0},
        {12.9f, 12},
        {-12.9f, -12},
        {2147483520.0f, 2147483520},
        {2147483648.0f, INT32_MAX},
        {1e30f, INT32_MAX},
        {-2147483648.0f, INT32_MIN},
        {-1e30f, INT32_MIN},
        {std::numeric_limits<float>::infinity(), INT32_MAX},
        {-std::numeric_limits<float>::infinity(), INT32_MIN},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {-std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Brisk::SaturatingInt(c.value), c.expected) << c.value;
}

// The other forms of the one rule for numbers from outside: held within a range (NaN
// at the range's point nearest 0), a u32 count, a 64-bit result, a float kept a float.
TEST(MathUtilTest, NumbersFromOutsideStayWithinTheirRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Fractions are cut toward zero, so 63.9 stays within 0..63 and -0.5 becomes 0. NaN gives 0
    // where the range holds it, else the nearer end: 1 for 1..24, -3 for -9..-3.
    struct Ranged {
        double value;
        int32_t low, high, expected;
    } ranged[] = {
        {nan, 0, 100, 0},         {nan, 1, 24, 1},         {nan, -9, -3, -3},       {infinity, 0, 4096, 4096},
        {-infinity, 0, 4096, 0},  {3.0e38, -5, 5, 5},      {-2147483648.0, 0, 7, 0}, {63.9, 0, 63, 63},
        {-0.5, 0, 63, 0},         {12.7, 0, 63, 12},
    };
    for (const Ranged& c : ranged)
        EXPECT_EQ(Brisk::SaturatingInt(c.value, c.low, c.high), c.expected) << c.value << " in " << c.low << ".." << c.high;
    // A plain cast would turn counts from 0x80000000 up into negative numbers.
    const std::pair<uint32_t, int32_t> counts[] = {{0u, 0}, {7u, 7}, {0x7FFFFFFFu, INT32_MAX}, {0x80000000u, INT32_MAX}, {0xFFFFFFFFu, INT32_MAX}};
    for (const auto& [count, expected] : counts)
        EXPECT_EQ(Brisk::CountToInt(count), expected) << count;
    const std::pair<int64_t, int32_t> wide[] = {{int64_t{0x7FFFFFFF} * 100, INT32_MAX}, {int64_t{INT32_MIN} - 7, INT32_MIN}, {-42, -42}};
    for (const auto& [value, expected] : wide)
        EXPECT_EQ(Brisk::ClampToInt(value), expected) << value;
    // The last argument answers NaN alone; infinities and huge values go to the nearer bound.
    EXPECT_EQ(Brisk::ClampFinite(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1000.0f, 600.0f), 600.0f);
    EXPECT_EQ(Brisk::ClampFinite(std::numeric_limits<float>::infinity(), 0.0f, 1000.0f, 600.0f), 1000.0f);
    EXPECT_EQ(Brisk::ClampFinite(-3.0e38f, 0.0f, 1000.0f, 600.0f), 0.0f);
}

// The inline rounding gives std::lround's value for every float near a half, near
// the 2^23 edge and for random bit patterns of every size (NaN and infinities too).
TEST(MathUtilTest, RoundHalfAwayIsTheLibrarysRounding)
{
    // 0.49999997f is the float just below a half: adding 0.5 in float gives 1.0, so rounding by
    // add and cut would answer 1 instead of 0. From 2^23 = 8388608 on, floats have no fraction
    // left.
    std::vector<float> values = {0.0f, -0.0f, 0.5f, -0.5f, 0.49999997f, -0.49999997f, 8388607.5f, -8388607.5f, 8388608.0f,
                                 -8388608.0f, 16777217.0f, 1e18f, -1e18f, std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min()};
    for (int i = -70000; i <= 70000; ++i) {
        // Exact in float for this whole range, so the neighbours added next sit directly on either
        // side of a true half.
        const float half = float(i) + 0.5f;
        values.insert(values.end(), {half, std::nextafter(half, 0.0f), std::nextafter(half, 1e9f), std::nextafter(half, -1e9f)});
    }
    // A fixed seed gives the same bit patterns on each run, so a failure can be repeated.
    std::mt19937 random(29);
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = random();
        float value;
        // Copying the bytes reinterprets them without breaking the aliasing rules, as a pointer
        // cast would.
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
    }
    for (const float value : values) {
        // Past the long range std::lround's answer is unspecified; both forms call it.
        if (!std::isnan(value) && std::fabs(value) >= 9e18f)
            continue;
        // Stops at the first mismatch, as a broken rounding could otherwise report hundreds of
        // thousands.
        ASSERT_EQ(Brisk::RoundHalfAway(value), std::lround(value)) << value;
    }
}

/*
 * Pins the numeric results of the formulas for planets, stars, facings, spin and sunlight, along
 * with some yes-or-no tests on kinds and numbers. Sizes and facings are checked at exact floats,
 * because the single-precision rounding decides which whole number comes out and a tidier formula
 * could change it. The tables therefore hold hexadecimal floats, which carry no decimal rounding.
 * The other formulas are compared with their expected arithmetic within a small tolerance, and the
 * predicates are run over ranges that reach past both ends of what they accept.
 */
#include "game/BodyFormulas.h"
#include "game/HasObjectKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Two neighbouring floats around one step of the size, so a formula that is off by a single
// rounding fails on one side or the other.
struct SizeBoundary {
    float firstMass;  // the smallest float mass of the size
    float lastBelow;  // the float just below it
    int size;
};

// Found by walking the float masses one by one: each size begins exactly here.
const std::vector<SizeBoundary> kSizeBoundaries = {
    {0x1.e69938p-12f, 0x1.e69936p-12f, 31}, {0x1.0b9cbp-11f, 0x1.0b9caep-11f, 32},
    {0x1.055702p-10f, 0x1.0557p-10f, 40},   {0x1.fe6df2p-10f, 0x1.fe6dfp-10f, 50},
    {0x1.a35374p-9f, 0x1.a35372p-9f, 59},   {0x1.b902d8p-9f, 0x1.b902d6p-9f, 60},
    {0x1.cf6e62p-9f, 0x1.cf6e6p-9f, 61},    {0x1.fe6df6p-7f, 0x1.fe6df4p-7f, 100},
    {0x1.06f2b2p-6f, 0x1.06f2bp-6f, 101},   {0x1.fe6dfcp-4f, 0x1.fe6dfap-4f, 200},
};

TEST(BodyFormulasTest, PlanetSizesAtAndNextToEachBoundary)
{
    for (const SizeBoundary& boundary : kSizeBoundaries) {
        EXPECT_EQ(PlanetSize(boundary.firstMass), boundary.size) << boundary.firstMass;
        EXPECT_EQ(PlanetSize(boundary.lastBelow), boundary.size - 1) << boundary.lastBelow;
        // Checks the table itself: no float lies between the two masses, so the boundary cannot
        // hide in a gap.
        EXPECT_EQ(std::nextafter(boundary.firstMass, 0.0f), boundary.lastBelow);
    }
    // Sizes do not go below 30, and the radius is half the size: 30 gives 15 and 31 gives 15.5. A
    // negative mass is treated like zero.
    EXPECT_EQ(PlanetSize(0), 30);
    EXPECT_EQ(PlanetRadius(0), 15.0f);
    EXPECT_EQ(PlanetSize(-5), 30);
    EXPECT_EQ(PlanetRadius(0x1.e69938p-12f), 15.5f);
    // Not a number gives 0, below the usual minimum of 30, and a size too large for an int stops
    // at the largest int instead of overflowing.
    EXPECT_EQ(PlanetSize(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(PlanetSize(std::numeric_limits<float>::max()), std::numeric_limits<int>::max());
}

// The power is one third rounded to a float, not a cube root: a mass whose radius
// would be exactly 20, 30, 40 or 60 falls just short and gets the smaller size.
TEST(BodyFormulasTest, PerfectCubesFallShortOfTheirSize)
{
    // This mass is 8000 times the mass of radius 1, so the exact radius is 20 and the size 40; the
    // rounded power lands just below and truncation leaves 39.
    EXPECT_EQ(PlanetSize(0x1.0556fcp-10f), 39);
    EXPECT_EQ(PlanetSize(0x1.b902c8p-9f), 59);
    EXPECT_EQ(PlanetSize(0x1.0556fcp-7f), 79);
    EXPECT_EQ(PlanetSize(0x1.b902c8p-6f), 119);
    // Here the exact radius is 15, whose size is the minimum of 30 anyway, so no shortfall can
    // show.
    EXPECT_EQ(PlanetSize(0x1.b902c8p-12f), 30);
}

TEST(BodyFormulasTest, StarRadius)
{
    // The mass that gives a type 0 star a radius of 1. The radius grows with the cube root, so
    // 1000 units give 10 and 8000 give 20.
    const float unit = 0.000000035f * 3.5604718f;
    EXPECT_NEAR(StarRadius(1000 * unit, 0), 10.0f, 1e-4f);
    // The factor under the cube root is the inverse of density: type 6 has half the volume of a
    // type 0 star of the same mass, and type 8 a fifth.
    EXPECT_NEAR(StarRadius(8000 * unit, 6), 20.0f * std::pow(0.5f, 1.0f / 3), 1e-3f);
    EXPECT_NEAR(StarRadius(1000 * unit, 8), 10.0f * std::pow(0.2f, 1.0f / 3), 1e-3f);
    // Red stars are less dense only when heavy.
    EXPECT_NEAR(StarRadius(3.5f, 2), StarRadius(3.5f, 0), 1e-3f);
    // Dividing the mass by 0.75 gives the type 0 star of equal volume: 3.6 of type 2 is as large
    // as 4.8 of type 0.
    EXPECT_NEAR(StarRadius(3.6f, 2), StarRadius(3.6f / 0.75f, 0), 1e-2f);
    // Both limits are strict: a mass of exactly 3.5 is not heavy and one of exactly 0.8 is not
    // light.
    EXPECT_TRUE(IsHeavyStar(3.51f));
    EXPECT_FALSE(IsHeavyStar(3.5f));
    EXPECT_TRUE(IsLightStar(0.79f));
    EXPECT_FALSE(IsLightStar(0.8f));
}

// The step is the boundary's place on the circle, and the facing is what the function returns for
// this y and x. The two differ where rounding falls short, as at step 5, which gives 4.
struct FacingBoundary {
    int step;
    float y;
    float x;
    int facing;
};

// The direction of each facing boundary as floats, with the step the single-precision
// formula gives exactly there (many boundaries land one step low).
const std::vector<FacingBoundary> kFacingBoundaries = {
    {0, -0x1.1a6264p-53f, -0x1p+0f, 127},
    {1, -0x1.91f66p-5f, -0x1.ff621ep-1f, 1},
    {2, -0x1.917a6cp-4f, -0x1.fd88dap-1f, 2},
    {3, -0x1.2c8106p-3f, -0x1.fa7558p-1f, 3},
    {4, -0x1.8f8b84p-3f, -0x1.f6297cp-1f, 4},
    {5, -0x1.f19f98p-3f, -0x1.f0a7fp-1f, 4},
    {6, -0x1.294062p-2f, -0x1.e9f416p-1f, 6},
    {7, -0x1.58f9a8p-2f, -0x1.e2121p-1f, 7},
    {8, -0x1.87de2ap-2f, -0x1.d906bcp-1f, 8},
    {9, -0x1.b5d1p-2f, -0x1.ced7bp-1f, 9},
    {10, -0x1.e2b5d4p-2f, -0x1.c38b3p-1f, 10},
    {11, -0x1.07387ap-1f, -0x1.b72834p-1f, 11},
    {12, -0x1.1c73b4p-1f, -0x1.a9b662p-1f, 12},
    {13, -0x1.30ff8p-1f, -0x1.9b3e04p-1f, 13},
    {14, -0x1.44cf32p-1f, -0x1.8bc806p-1f, 14},
    {15, -0x1.57d694p-1f, -0x1.7b5df2p-1f, 14},
    {16, -0x1.6a09e6p-1f, -0x1.6a09e6p-1f, 16},
    {17, -0x1.7b5df2p-1f, -0x1.57d694p-1f, 17},
    {18, -0x1.8bc806p-1f, -0x1.44cf32p-1f, 18},
    {19, -0x1.9b3e04p-1f, -0x1.30ff8p-1f, 19},
    {20, -0x1.a9b662p-1f, -0x1.1c73b4p-1f, 20},
    {21, -0x1.b72834p-1f, -0x1.07387ap-1f, 21},
    {22, -0x1.c38b3p-1f, -0x1.e2b5d4p-2f, 21},
    {23, -0x1.ced7bp-1f, -0x1.b5d1p-2f, 23},
    {24, -0x1.d906bcp-1f, -0x1.87de2ap-2f, 24},
    {25, -0x1.e2121p-1f, -0x1.58f9a8p-2f, 25},
    {26, -0x1.e9f416p-1f, -0x1.294062p-2f, 26},
    {27, -0x1.f0a7fp-1f, -0x1.f19f98p-3f, 27},
    {28, -0x1.f6297cp-1f, -0x1.8f8b84p-3f, 28},
    {29, -0x1.fa7558p-1f, -0x1.2c8106p-3f, 29},
    {30, -0x1.fd88dap-1f, -0x1.917a6cp-4f, 30},
    {31, -0x1.ff621ep-1f, -0x1.91f66p-5f, 31},
    {32, -0x1p+0f, 0x1.1a6264p-54f, 32},
    {33, -0x1.ff621ep-1f, 0x1.91f66p-5f, 33},
    {34, -0x1.fd88dap-1f, 0x1.917a6cp-4f, 34},
    {35, -0x1.fa7558p-1f, 0x1.2c8106p-3f, 35},
    {36, -0x1.f6297cp-1f, 0x1.8f8b84p-3f, 36},
    {37, -0x1.f0a7fp-1f, 0x1.f19f98p-3f, 37},
    {38, -0x1.e9f416p-1f, 0x1.294062p-2f, 38},
    {39, -0x1.e2121p-1f, 0x1.58f9a8p-2f, 39},
    {40, -0x1.d906bcp-1f, 0x1.87de2ap-2f, 40},
    {41, -0x1.ced7bp-1f, 0x1.b5d1p-2f, 41},
    {42, -0x1.c38b3p-1f, 0x1.e2b5d4p-2f, 42},
    {43, -0x1.b72834p-1f, 0x1.07387ap-1f, 43},
    {44, -0x1.a9b662p-1f, 0x1.1c73b4p-1f, 44},
    {45, -0x1.9b3e04p-1f, 0x1.30ff8p-1f, 45},
    {46, -0x1.8bc806p-1f, 0x1.44cf32p-1f, 46},
    {47, -0x1.7b5df2p-1f, 0x1.57d694p-1f, 47},
    {48, -0x1.6a09e6p-1f, 0x1.6a09e6p-1f, 48},
    {49, -0x1.57d694p-1f, 0x1.7b5df2p-1f, 49},
    {50, -0x1.44cf32p-1f, 0x1.8bc806p-1f, 50},
    {51, -0x1.30ff8p-1f, 0x1.9b3e04p-1f, 50},
    {52, -0x1.1c73b4p-1f, 0x1.a9b662p-1f, 52},
    {53, -0x1.07387ap-1f, 0x1.b72834p-1f, 53},
    {54, -0x1.e2b5d4p-2f, 0x1.c38b3p-1f, 54},
    {55, -0x1.b5d1p-2f, 0x1.ced7bp-1f, 55},
    {56, -0x1.87de2ap-2f, 0x1.d906bcp-1f, 56},
    {57, -0x1.58f9a8p-2f, 0x1.e2121p-1f, 57},
    {58, -0x1.294062p-2f, 0x1.e9f416p-1f, 58},
    {59, -0x1.f19f98p-3f, 0x1.f0a7fp-1f, 59},
    {60, -0x1.8f8b84p-3f, 0x1.f6297cp-1f, 60},
    {61, -0x1.2c8106p-3f, 0x1.fa7558p-1f, 61},
    {62, -0x1.917a6cp-4f, 0x1.fd88dap-1f, 62},
    {63, -0x1.91f66p-5f, 0x1.ff621ep-1f, 63},
    {64, 0x0p+0f, 0x1p+0f, 64},
    {65, 0x1.91f66p-5f, 0x1.ff621ep-1f, 65},
    {66, 0x1.917a6cp-4f, 0x1.fd88dap-1f, 66},
    {67, 0x1.2c8106p-3f, 0x1.fa7558p-1f, 67},
    {68, 0x1.8f8b84p-3f, 0x1.f6297cp-1f, 68},
    {69, 0x1.f19f98p-3f, 0x1.f0a7fp-1f, 69},
    {70, 0x1.294062p-2f, 0x1.e9f416p-1f, 70},
    {71, 0x1.58f9a8p-2f, 0x1.e2121p-1f, 71},
    {72, 0x1.87de2ap-2f, 0x1.d906bcp-1f, 72},
    {73, 0x1.b5d1p-2f, 0x1.ced7bp-1f, 73},
    {74, 0x1.e2b5d4p-2f, 0x1.c38b3p-1f, 74},
    {75, 0x1.07387ap-1f, 0x1.b72834p-1f, 75},
    {76, 0x1.1c73b4p-1f, 0x1.a9b662p-1f, 76},
    {77, 0x1.30ff8p-1f, 0x1.9b3e04p-1f, 77},
    {78, 0x1.44cf32p-1f, 0x1.8bc806p-1f, 78},
    {79, 0x1.57d694p-1f, 0x1.7b5df2p-1f, 79},
    {80, 0x1.6a09e6p-1f, 0x1.6a09e6p-1f, 80},
    {81, 0x1.7b5df2p-1f, 0x1.57d694p-1f, 81},
    {82, 0x1.8bc806p-1f, 0x1.44cf32p-1f, 82},
    {83, 0x1.9b3e04p-1f, 0x1.30ff8p-1f, 83},
    {84, 0x1.a9b662p-1f, 0x1.1c73b4p-1f, 84},
    {85, 0x1.b72834p-1f, 0x1.07387ap-1f, 84},
    {86, 0x1.c38b3p-1f, 0x1.e2b5d4p-2f, 86},
    {87, 0x1.ced7bp-1f, 0x1.b5d1p-2f, 87},
    {88, 0x1.d906bcp-1f, 0x1.87de2ap-2f, 87},
    {89, 0x1.e2121p-1f, 0x1.58f9a8p-2f, 89},
    {90, 0x1.e9f416p-1f, 0x1.294062p-2f, 90},
    {91, 0x1.f0a7fp-1f, 0x1.f19f98p-3f, 91},
    {92, 0x1.f6297cp-1f, 0x1.8f8b84p-3f, 91},
    {93, 0x1.fa7558p-1f, 0x1.2c8106p-3f, 93},
    {94, 0x1.fd88dap-1f, 0x1.917a6cp-4f, 94},
    {95, 0x1.ff621ep-1f, 0x1.91f66p-5f, 94},
    {96, 0x1p+0f, 0x1.1a6264p-54f, 96},
    {97, 0x1.ff621ep-1f, -0x1.91f66p-5f, 97},
    {98, 0x1.fd88dap-1f, -0x1.917a6cp-4f, 98},
    {99, 0x1.fa7558p-1f, -0x1.2c8106p-3f, 99},
    {100, 0x1.f6297cp-1f, -0x1.8f8b84p-3f, 100},
    {101, 0x1.f0a7fp-1f, -0x1.f19f98p-3f, 101},
    {102, 0x1.e9f416p-1f, -0x1.294062p-2f, 101},
    {103, 0x1.e2121p-1f, -0x1.58f9a8p-2f, 103},
    {104, 0x1.d906bcp-1f, -0x1.87de2ap-2f, 104},
    {105, 0x1.ced7bp-1f, -0x1.b5d1p-2f, 105},
    {106, 0x1.c38b3p-1f, -0x1.e2b5d4p-2f, 106},
    {107, 0x1.b72834p-1f, -0x1.07387ap-1f, 107},
    {108, 0x1.a9b662p-1f, -0x1.1c73b4p-1f, 107},
    {109, 0x1.9b3e04p-1f, -0x1.30ff8p-1f, 108},
    {110, 0x1.8bc806p-1f, -0x1.44cf32p-1f, 110},
    {111, 0x1.7b5df2p-1f, -0x1.57d694p-1f, 111},
    {112, 0x1.6a09e6p-1f, -0x1.6a09e6p-1f, 112},
    {113, 0x1.57d694p-1f, -0x1.7b5df2p-1f, 113},
    {114, 0x1.44cf32p-1f, -0x1.8bc806p-1f, 114},
    {115, 0x1.30ff8p-1f, -0x1.9b3e04p-1f, 114},
    {116, 0x1.1c73b4p-1f, -0x1.a9b662p-1f, 115},
    {117, 0x1.07387ap-1f, -0x1.b72834p-1f, 117},
    {118, 0x1.e2b5d4p-2f, -0x1.c38b3p-1f, 118},
    {119, 0x1.b5d1p-2f, -0x1.ced7bp-1f, 119},
    {120, 0x1.87de2ap-2f, -0x1.d906bcp-1f, 120},
    {121, 0x1.58f9a8p-2f, -0x1.e2121p-1f, 121},
    {122, 0x1.294062p-2f, -0x1.e9f416p-1f, 121},
    {123, 0x1.f19f98p-3f, -0x1.f0a7fp-1f, 122},
    {124, 0x1.8f8b84p-3f, -0x1.f6297cp-1f, 124},
    {125, 0x1.2c8106p-3f, -0x1.fa7558p-1f, 125},
    {126, 0x1.917a6cp-4f, -0x1.fd88dap-1f, 126},
    {127, 0x1.91f66p-5f, -0x1.ff621ep-1f, 127},
};

TEST(BodyFormulasTest, FacingsAtAndNextToEveryBoundary)
{
    for (const FacingBoundary& boundary : kFacingBoundaries) {
        // Exactly on a boundary the rounded floats decide, so the expected facing comes from the
        // table and not from the step.
        EXPECT_EQ(VectorToFacing128(boundary.y, boundary.x), boundary.facing) << boundary.step;
        // The circle has 128 steps of pi / 64, counted from -pi. Step 64 is therefore angle 0,
        // straight along +x, and step 96 is pi / 2, along +y.
        const double angle = boundary.step * M_PI / 64 - M_PI;
        // The nudge of 0.0001 is tiny beside a step of about 0.049 but large beside the float
        // error, so the two samples fall surely on either side of the boundary.
        const int before = VectorToFacing128(static_cast<float>(std::sin(angle - 1e-4)), static_cast<float>(std::cos(angle - 1e-4)));
        const int after = VectorToFacing128(static_cast<float>(std::sin(angle + 1e-4)), static_cast<float>(std::cos(angle + 1e-4)));
        // One step back, wrapping round: before step 0 comes (0 + 127) % 128 = 127.
        EXPECT_EQ(before, (boundary.step + 127) % 128) << boundary.step;
        EXPECT_EQ(after, boundary.step) << boundary.step;
    }
}

TEST(BodyFormulasTest, FacingsOfTheAxes)
{
    EXPECT_EQ(VectorToFacing128(0, 1), 64);
    EXPECT_EQ(VectorToFacing128(1, 0), 96);
    EXPECT_EQ(VectorToFacing128(-1, 0), 32);
    // y = 0 becomes a tiny positive y, so straight along -x is the last step, not 0...
    EXPECT_EQ(VectorToFacing128(0, -1), 127);
    // ...and so is a tiny negative y.
    EXPECT_EQ(VectorToFacing128(-1e-8f, -1), 127);
    // Far enough below the axis to keep its sign, so the angle is just above -pi and the count
    // starts at 0. The switch lies somewhere between 1e-8 and 2e-7.
    EXPECT_EQ(VectorToFacing128(-2e-7f, -1), 0);
    EXPECT_NEAR(VectorToFacingFloat(0, 1), 64.0f, 1e-4f);
    // A quarter of pi is 16 steps past 64.
    EXPECT_NEAR(VectorToFacingFloat(1, 1), 80.0f, 1e-4f);
    // Not a number must still give a valid facing, here 0.
    EXPECT_EQ(VectorToFacing128(std::numeric_limits<float>::quiet_NaN(), 1), 0);
}

TEST(BodyFormulasTest, SpinAndRotation)
{
    float first = 0, second = 0;
    // Each byte lowers its own rate from a base value: the first by 0.05 per unit from 0.5, the
    // second by 0.000333 per unit from 0.003333. So -10 raises the first rate to 1.0, and 10
    // brings the second almost to zero.
    SpinRatesFromBytes(0, 0, first, second);
    EXPECT_FLOAT_EQ(first, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.003333f);
    SpinRatesFromBytes(-10, 10, first, second);
    EXPECT_FLOAT_EQ(first, 1.0f);
    EXPECT_FLOAT_EQ(second, 0.003333f - 0.00333f);
    // The ends of the signed byte range: 127 turns the first rate negative, to -5.85, and -128
    // gives the second its largest value.
    SpinRatesFromBytes(127, -128, first, second);
    EXPECT_FLOAT_EQ(first, 0.5f - 6.35f);
    EXPECT_FLOAT_EQ(second, 0.003333f + 128 * 0.000333f);
    // The expected result is 21. The last argument does not simply scale the 20, which would give
    // 20.98, outside the tolerance.
    EXPECT_FLOAT_EQ(RotationIncrement(38, 2, 1, 0.999f), 1 + 10 * 2 * 1.0f);
}

TEST(BodyFormulasTest, Environment)
{
    // Near the star of a yellow sun: c = 1.
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0, 1, 0, 1000), 5 * 0.5f * 0.4f);
    // The second argument is added to 4, giving the leading 5, and the third picks a factor: 1 for
    // type 0, 0.75 for 3, 0.6 for 6 and 0.13 for 8.
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0, 1, 3, 1000), 5 * 0.5f * 0.75f * 0.4f);
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0, 1, 6, 1000), 5 * 0.5f * 0.6f * 0.4f);
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0, 1, 8, 1000), 5 * 0.5f * 0.13f * 0.4f);
    // At half the reach c is 0.6, and it enters squared, hence 0.36. In the far case below, 0.1
    // squared gives the 0.01.
    EXPECT_FLOAT_EQ(SolarIntensityFormula(500, 0, 0, 1000), 4 * 0.5f * 0.36f * 0.4f);
    // Far away: c stays at 0.1; very bright: capped at 2; very dark: at least 0.0001.
    EXPECT_FLOAT_EQ(SolarIntensityFormula(1e6f, 0, 0, 1000), 4 * 0.5f * 0.01f * 0.4f);
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0, 100, 0, 1000), 2.0f);
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0, -4, 0, 1000), 0.0001f);
    // A reach below 1 counts as 1.
    EXPECT_FLOAT_EQ(SolarIntensityFormula(0.5f, 0, 0, 0), SolarIntensityFormula(0.5f, 0, 0, 1));

    // One coefficient for each planet type from 0 to 10, in type order; the function returns it
    // multiplied by 5.7.
    const std::vector<float> values = {0.022f, 0.038f, 0.028f, 0.034f, 0.012f, 0.041f, 0.045f, 0.018f, 0.014f, 0.275f, 0.007f};
    for (int type = 0; type < 11; ++type)
        EXPECT_FLOAT_EQ(SurfaceCoefficient(type, 0), 5.7f * values[static_cast<size_t>(type)]) << type;
    EXPECT_FLOAT_EQ(SurfaceCoefficient(9, 0), 1.5675f);
    // Type 8 with a second argument of 2 is a special case giving zero. The next two lines change
    // one argument at a time to show that neither 8 nor 2 does it alone.
    EXPECT_EQ(SurfaceCoefficient(8, 2), 0.0f);
    EXPECT_FLOAT_EQ(SurfaceCoefficient(8, 1), 5.7f * 0.014f);
    EXPECT_FLOAT_EQ(SurfaceCoefficient(7, 2), 5.7f * 0.018f);
    // Types just outside 0 to 10 give zero, on both sides of the range.
    EXPECT_EQ(SurfaceCoefficient(11, 0), 0.0f);
    EXPECT_EQ(SurfaceCoefficient(-1, 0), 0.0f);
}

// The smallest object that can report a kind, so the predicate can be tested without building a
// real game object.
class KindOnly : public HasObjectKind {
public:
    // In the initialiser the outer name is the member and the inner one the parameter.
    explicit KindOnly(int kind) : kind(kind) { }
    int GetObjectKind() const override { return kind; }

private:
    int kind;
};

TEST(BodyFormulasTest, Predicates)
{
    // A null pointer is allowed and simply answers no.
    EXPECT_FALSE(IsTurretOrBuilding(nullptr));
    for (int kind = 0; kind <= 20; ++kind) {
        const KindOnly object(kind);
        EXPECT_EQ(IsTurretOrBuilding(&object), kind == 11 || kind == 12) << kind;
    }
    EXPECT_TRUE(HasTruceIdBit(1u << 29));
    // With every bit set but 29 the answer must still be no, so the other bits play no part.
    EXPECT_FALSE(HasTruceIdBit(~(1u << 29)));
    // The range runs past both ends of each accepted set. The planet test excludes just 9 and 10,
    // so even -2 passes and callers must check the type's range themselves. Ownership values 2 to
    // 16 and team indexes 0 to 14 are both 15 long, two apart.
    for (int value = -2; value <= 30; ++value) {
        EXPECT_EQ(IsColonizablePlanetType(value), value != 9 && value != 10) << value;
        EXPECT_EQ(IsSurfaceCreatureKind(value), (value >= 4 && value <= 19) || value == 25 || value == 26) << value;
        EXPECT_EQ(IsTeamOwnership(value), value >= 2 && value <= 16) << value;
        EXPECT_EQ(IsTeamIndex(value), value >= 0 && value <= 14) << value;
    }
    // The accepted hulls have gaps at 8 to 10, 12 and 14, so this cannot become a simple range
    // test. The loop also tries -1 and 16, just outside the list.
    const std::vector<int> large = {1, 2, 3, 4, 5, 6, 7, 11, 13, 15};
    for (int hull = -1; hull <= 16; ++hull) {
        const bool expected = std::find(large.begin(), large.end(), hull) != large.end();
        EXPECT_EQ(IsLargeHullType(hull), expected) << hull;
    }
}

}  // namespace

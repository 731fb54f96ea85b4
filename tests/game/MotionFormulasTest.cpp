/*
 * Pins the arithmetic of ship and missile movement with hand-computed values: facing steps to
 * directions, capped acceleration, pushes away from objects, missile steering and turret fire
 * rate. The formulas are free functions without shared state, so each test simply calls them and
 * compares. Many inputs sit at or beyond a limit, where a formula has to clamp instead of running
 * on.
 */
#include "game/MotionFormulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Brisk::Vector2;

// A full turn has 128 steps, starting at (0, -1) and going through (-1, 0), so step n is (-sin,
// -cos) of n * 2 * pi / 128. A quarter turn is 32 steps.
TEST(MotionFormulasTest, FacingSteps)
{
    const Vector2 up = FacingToVector128(0);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, -1.0f, 1e-6f);
    const Vector2 quarter = FacingToVector128(32);
    EXPECT_NEAR(quarter.x, -1.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 0.0f, 1e-6f);
    const Vector2 down = FacingToVector128(64);
    EXPECT_NEAR(down.x, 0.0f, 1e-6f);
    EXPECT_NEAR(down.y, 1.0f, 1e-6f);
    const Vector2 threeQuarters = FacingToVector128(96);
    EXPECT_NEAR(threeQuarters.x, 1.0f, 1e-6f);
    for (int step = 0; step < 128; ++step)
        EXPECT_NEAR(FacingToVector128(step).Length(), 1.0f, 1e-6f) << step;
}

TEST(MotionFormulasTest, VelocityFadesNearTheTopSpeedAndIsCapped)
{
    // At rest the whole delta is added; at 1900 nothing.
    Vector2 result = AddVelocityCapped(Vector2(0, 0), Vector2(30, 40), 5000);
    EXPECT_FLOAT_EQ(result.x, 30);
    EXPECT_FLOAT_EQ(result.y, 40);
    result = AddVelocityCapped(Vector2(1900, 0), Vector2(0, 500), 5000);
    EXPECT_FLOAT_EQ(result.x, 1900);
    EXPECT_FLOAT_EQ(result.y, 0);
    result = AddVelocityCapped(Vector2(2500, 0), Vector2(100, 0), 5000);
    // Above 1900 the term under the square root would be negative, 1 - (2500 / 1900)^2, and give
    // NaN. The delta counts as zero instead, and the existing speed is not pulled down to 1900.
    EXPECT_FLOAT_EQ(result.x, 2500);
    // Half the fade speed: sqrt(1 - 0.25) of the delta.
    result = AddVelocityCapped(Vector2(950, 0), Vector2(0, 100), 5000);
    EXPECT_NEAR(result.y, 100 * std::sqrt(0.75f), 1e-3f);
    // The result stays just under the maximum.
    result = AddVelocityCapped(Vector2(0, 0), Vector2(300, 400), 100);
    EXPECT_NEAR(result.Length(), 100 * 0.9999999f, 1e-4f);
    // Capping shortens the vector from 500 to 100 but keeps its 3:4 direction.
    EXPECT_NEAR(result.x / result.y, 0.75f, 1e-5f);
    result = AddVelocityCapped(Vector2(0, 0), Vector2(0, 50), 100);
    EXPECT_FLOAT_EQ(result.y, 50);
}

TEST(MotionFormulasTest, Pushes)
{
    const Vector2 base(1, 2);
    // The offset is projected on the direction, here 10, and the base is moved that far along it;
    // the sideways 5 is lost.
    Vector2 result = PushOutToDistance(Vector2(1, 0), Vector2(10, 5), 0, base);
    EXPECT_FLOAT_EQ(result.x, 11);
    EXPECT_FLOAT_EQ(result.y, 2);
    // A value of 91 raises the distance to at least 500, so x is 1 + 500. In the next case the
    // projection of 800 is already larger and wins, and the direction (0, 2) is normalised first.
    result = PushOutToDistance(Vector2(1, 0), Vector2(10, 5), 91, base);
    EXPECT_FLOAT_EQ(result.x, 501);
    EXPECT_FLOAT_EQ(result.y, 2);
    result = PushOutToDistance(Vector2(0, 2), Vector2(3, 800), 91, base);
    EXPECT_FLOAT_EQ(result.y, 802);
    // An offset behind the direction still pushes forwards, by at least 0.001.
    result = PushOutToDistance(Vector2(1, 0), Vector2(-10, 0), 0, base);
    EXPECT_NEAR(result.x, 1.001f, 1e-6f);

    Vector2 push(7, 7);
    // The push is the square of 0.035 times the distance left to 950: at 100 that is 29.75
    // squared, about 885. It overwrites the old vector and falls to zero at 950.
    RepellerPush(Vector2(100, 0), push, 89);
    EXPECT_NEAR(push.x, (0.035f * 850) * (0.035f * 850), 1e-2f);
    EXPECT_FLOAT_EQ(push.y, 0);
    // Distances under 1 count as 1, hence 949 and not 949.5.
    RepellerPush(Vector2(0, -0.5f), push, 89);
    EXPECT_NEAR(push.y, -(0.035f * 949) * (0.035f * 949), 1e-2f);
    RepellerPush(Vector2(950, 0), push, 89);
    EXPECT_EQ(push.x, 0.0f);
    EXPECT_EQ(push.y, 0.0f);
    RepellerPush(Vector2(100, 0), push, 0);
    EXPECT_EQ(push.x, 0.0f);
    EXPECT_EQ(push.y, 0.0f);
}

TEST(MotionFormulasTest, DirectionsAndMissiles)
{
    // The offset from (1, 1) to (4, 5) is (3, 4); the result keeps that ratio and has length 4500.
    const Vector2 direction = ScaledDirection(1, 1, 4, 5);
    EXPECT_FLOAT_EQ(direction.x, 2700);
    EXPECT_FLOAT_EQ(direction.y, 3600);

    float first = 0, second = 0, third = 0;
    // The second term is the second argument divided by the first, held between 0 and 1: 1 / 2
    // gives 0.5, 2 / 1 stops at 1, and -1 / 2 stops at 0.
    MissileSteerTerms(2, 1, 10, first, second, third);
    EXPECT_FLOAT_EQ(first, 9.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
    EXPECT_FLOAT_EQ(third, 9.5f);
    MissileSteerTerms(1, 2, 1, first, second, third);
    EXPECT_FLOAT_EQ(second, 1.0f);
    MissileSteerTerms(2, -1, 1, first, second, third);
    EXPECT_FLOAT_EQ(second, 0.0f);

    // 0.00390625 is 0.5 to the eighth power, so the loss grows steeply near 1. At 0.99 it would
    // exceed the whole speed, and the result stops at 0.
    EXPECT_FLOAT_EQ(MissileSpeedFactor(0.5f, 100, 0), (1 - (0.00390625f + 0.1f)) * 100);
    EXPECT_FLOAT_EQ(MissileSpeedFactor(0.99f, 100, 0), 0.0f);
    EXPECT_FLOAT_EQ(MissileSpeedFactor(-0.5f, 100, 0), 150);
    EXPECT_FLOAT_EQ(MissileSpeedFactor(0, 100, 1), 20);

    EXPECT_FLOAT_EQ(ScaledDistance(Vector2(0, 0), Vector2(160, 0)), 10);
    // 160 units scale to 10, so 10 units would be 0.625; the result is never below 3 here.
    EXPECT_FLOAT_EQ(ScaledDistance(Vector2(0, 0), Vector2(10, 0)), 3);
    // The points fit 2 - 0.015 * sqrt(x): 2500 has root 50 and gives 1.25. From 10000 on the value
    // stays at 0.5.
    EXPECT_FLOAT_EQ(FalloffFactor(0), 2);
    EXPECT_FLOAT_EQ(FalloffFactor(2500), 1.25f);
    EXPECT_FLOAT_EQ(FalloffFactor(10000), 0.5f);
    EXPECT_FLOAT_EQ(FalloffFactor(1e9f), 0.5f);
}

TEST(MotionFormulasTest, TurretFireIntervalFallsWithDefenceStrengthAndIgnoresBadValues)
{
    struct Case {
        float strength;
        float seconds;
    };
    // Negative strengths and NaN count as zero strength and give the slowest interval, since a
    // square root of them would be NaN. Positive infinity ends at the 0.5 floor like any large
    // strength.
    const Case cases[] = {
        {0.0f, 2.0f},
        {2500.0f, 1.25f},
        {10000.0f, 0.5f},
        {10001.0f, 0.5f},
        {1e30f, 0.5f},
        {std::numeric_limits<float>::infinity(), 0.5f},
        {-400.0f, 2.0f},
        {std::numeric_limits<float>::quiet_NaN(), 2.0f},
        {-std::numeric_limits<float>::infinity(), 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TurretFireInterval(c.strength), c.seconds) << c.strength;
}

}  // namespace

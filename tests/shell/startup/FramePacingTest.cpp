#include <gtest/gtest.h>

#include <vector>

#include "shell/session/FixedStepDrain.h"
#include "shell/startup/FrameStats.h"
#include "shell/startup/SystemInfo.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"

namespace FileFramePacingTest {
namespace {

TEST(FrameIntervalTest, FollowsTheRefreshRateWithinItsLimits)
{
    struct Case {
        int hertz;
        double seconds;
    };
    const Case cases[] = {
        {144, 0.008},               // 1/100 - 0.002 would be exactly 0.008
        {60, 1.0 / 60.0 - 0.002},   // about 0.01467
        {20, 1.0 / 24.0 - 0.002},   // below 24 Hz counts as 24
        {0, 1.0 / 24.0 - 0.002},    // no rate reported
        {240, 0.008},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FrameIntervalFor(c.hertz), c.seconds) << c.hertz << " Hz";
}

// A session that records its steps and lets each one take a given time on a fake clock.
class RecordingSession {
public:
    explicit RecordingSession(int64_t& clockMs, int64_t msPerStep) : clockMs_(clockMs), msPerStep_(msPerStep) {}
    void FixedStep(double seconds)
    {
        steps.push_back(seconds);
        clockMs_ += msPerStep_;
    }

    std::vector<double> steps;

private:
    int64_t& clockMs_;
    int64_t msPerStep_;
};

struct DrainFixture {
    explicit DrainFixture(int64_t msPerStep, uint32_t randomValue = 1)
        : session(clockMs, msPerStep), drain([this] { return clockMs; }, [this] { return random; }), random(randomValue)
    {
    }
    int Run(double seconds)
    {
        return drain.Run(seconds, [this](double step) { session.FixedStep(step); });
    }

    int64_t clockMs = 0;
    RecordingSession session;
    FixedStepDrain drain;
    uint32_t random;
};

TEST(FixedStepDrainTest, A16MsFrameCarriesTheRestToTheNextFrame)
{
    DrainFixture f(0);
    // 0.016 s: a step leaves 0.006, still above zero, so a second one runs.
    EXPECT_EQ(f.Run(0.016), 2);
    EXPECT_NEAR(f.drain.Accumulator(), -0.004, 1e-12);
    // 0.012 s owed: two steps again, now 0.008 ahead.
    EXPECT_EQ(f.Run(0.016), 2);
    EXPECT_NEAR(f.drain.Accumulator(), -0.008, 1e-12);
    // 0.008 s owed is less than a step: none runs.
    EXPECT_EQ(f.Run(0.016), 0);
    // Over many frames the simulated time follows the frames' time.
    for (int frame = 3; frame < 100; ++frame)
        f.Run(0.016);
    EXPECT_NEAR(double(f.session.steps.size()) * 0.01 + f.drain.Accumulator(), 1.6, 1e-9);
    EXPECT_GT(f.drain.Accumulator(), -0.01);
    EXPECT_LT(f.drain.Accumulator(), 0.01);
    for (double step : f.session.steps)
        EXPECT_DOUBLE_EQ(step, 0.01);
}

TEST(FixedStepDrainTest, ASlowDrainStopsAndRaisesTheStepLevel)
{
    DrainFixture f(60);
    EXPECT_EQ(f.Run(0.5), 1);
    EXPECT_EQ(f.drain.Level(), 1);
    EXPECT_NEAR(f.drain.Accumulator(), 0.49, 1e-12);
    EXPECT_DOUBLE_EQ(f.drain.StepLength(), 0.011);
}

TEST(FixedStepDrainTest, FastFramesLowerTheLevelOnOneRandomFrameInEight)
{
    DrainFixture f(0, 1);
    f.drain.SetLevel(5);
    f.Run(0.016);
    EXPECT_EQ(f.drain.Level(), 5) << "low bits 001: no change";
    f.random = 8;
    f.Run(0.016);
    EXPECT_EQ(f.drain.Level(), 4) << "low bits 000: one lower";
    f.drain.SetLevel(0);
    f.Run(0.016);
    EXPECT_EQ(f.drain.Level(), 0) << "never below 0";
}

TEST(FixedStepDrainTest, AtTheHighestLevelASlowDrainStillStopsAndMayLower)
{
    DrainFixture f(60, 0);
    f.drain.SetLevel(FixedStepDrain::kHighestLevel);
    EXPECT_EQ(f.Run(1.0), 1);
    EXPECT_EQ(f.drain.Level(), FixedStepDrain::kHighestLevel - 1);
    EXPECT_DOUBLE_EQ(f.session.steps[0], 0.11);
}

TEST(FixedStepDrainTest, TheAccumulatorStopsGrowingAtSevenSeconds)
{
    DrainFixture f(60);
    for (int frame = 0; frame < 20; ++frame)
        f.Run(1.0);
    EXPECT_LT(f.drain.Accumulator(), FixedStepDrain::kMostBehind + 1.0);
    EXPECT_GE(f.drain.Accumulator(), FixedStepDrain::kMostBehind - 0.1);
}

// The drain driving the real session on a controlled clock: the steps it runs are
// the session's, of the drain's length, and a slow session raises the length.
TEST(FixedStepDrainTest, TheSessionStepsAtTheDrainsLength)
{
    ArenaView session(Brisk::Rect{0, 0, 640, 480}, ArenaView::Collaborators{});
    session.Step().SetGameConnected(true);
    int64_t clockMs = 0;
    int64_t msPerStep = 0;
    FixedStepDrain drain([&] { return clockMs; }, [] { return 1u; });
    std::vector<double> lengths;
    auto step = [&](double seconds) {
        session.Step().FixedStep(seconds);
        lengths.push_back(session.Step().GetStepSeconds());
        clockMs += msPerStep;
    };
    EXPECT_EQ(drain.Run(0.016, step), 2);
    EXPECT_EQ(drain.Run(0.016, step), 2);
    EXPECT_EQ(drain.Run(0.016, step), 0);
    EXPECT_EQ(lengths, (std::vector<double>{0.01, 0.01, 0.01, 0.01}));

    // Steps that take 60 ms each: one runs per frame and the level rises.
    msPerStep = 60;
    lengths.clear();
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(drain.Run(0.5, step), 1);
    EXPECT_EQ(drain.Level(), 3);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_NEAR(lengths[0], 0.01, 1e-12);
    EXPECT_NEAR(lengths[1], 0.011, 1e-12);
    EXPECT_NEAR(lengths[2], 0.012, 1e-12);

    // Far behind, the accumulator stops growing at seven seconds.
    for (int frame = 0; frame < 20; ++frame)
        drain.Run(1.0, step);
    EXPECT_LT(drain.Accumulator(), FixedStepDrain::kMostBehind + 1.0);
    EXPECT_GE(drain.Accumulator(), FixedStepDrain::kMostBehind - 0.2);
}

TEST(FrameStatsTest, RatesOfTheLastSecondAndTheMinuteAverage)
{
    FrameStats stats;
    for (int i = 0; i < 51; ++i)
        stats.Update(0.02f);
    EXPECT_FLOAT_EQ(stats.InstantRate(), 50.0f);
    EXPECT_NEAR(stats.LastSecondRate(), 50.0f, 0.01f);
    EXPECT_NEAR(stats.Average(), 50.0f / 60.0f, 0.01f);
    // A zero frame time counts as 10 microseconds: no division by zero.
    stats.Update(0.0f);
    EXPECT_FLOAT_EQ(stats.InstantRate(), 100000.0f);
}

// The average over the seconds measured so far starts at the true rate, not at a
// sixtieth of it, and once the minute is full it is the minute's average.
TEST(FrameStatsTest, TheMeasuredAverageNeedsNoMinuteToBeRight)
{
    FrameStats stats;
    EXPECT_EQ(stats.SecondsMeasured(), 0);
    EXPECT_FLOAT_EQ(stats.MeasuredAverage(), 0.0f);
    const auto second = [&stats](int frames) {
        for (int i = 0; i < frames; ++i)
            stats.Update(1.0f / float(frames) + 0.0001f);
    };
    second(40);
    second(40);
    ASSERT_EQ(stats.SecondsMeasured(), 2);
    EXPECT_NEAR(stats.MeasuredAverage(), stats.LastSecondRate(), 1.0f);
    EXPECT_GT(stats.MeasuredAverage(), 30.0f);
    for (int i = 0; i < 70; ++i)
        second(40);
    EXPECT_EQ(stats.SecondsMeasured(), FrameStats::kSeconds);
    EXPECT_NEAR(stats.MeasuredAverage(), stats.Average(), 0.01f);
}

}  // namespace

}  // namespace FileFramePacingTest

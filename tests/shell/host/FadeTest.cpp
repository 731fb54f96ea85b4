#include <gtest/gtest.h>

#include <vector>

#include "shell/host/Fade.h"

namespace {

// The steps a fade takes, one frame each, until it ends (at most 20).
int StepsToEnd(float duration, float frame)
{
    Fade fade;
    fade.Start(duration, Fade::Direction::Out);
    for (int step = 1; step <= 20; ++step) {
        if (fade.Step(frame))
            return step;
    }
    return -1;
}

TEST(FadeTest, EndsOneStepAfterTheTimerRanOut)
{
    struct Case {
        float duration;
        float frame;
        int steps;
    };
    // Exact binary fractions, so the timer lands where the case says.
    const std::vector<Case> cases = {
        {0.5f, 0.25f, 3},   // 0.25, 0, then the end
        {0.5f, 0.375f, 3},  // 0.125, past zero (held at 0), then the end
        {0.5f, 1.0f, 2},    // past zero at once, then the end
        {0.0f, 0.25f, 1},   // a fade of no length ends at its first step
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepsToEnd(c.duration, c.frame), c.steps) << c.duration << " s in frames of " << c.frame;
}

TEST(FadeTest, DarkensTowardsBlackOutAndFromBlackIn)
{
    struct Case {
        Fade::Direction direction;
        float elapsed;
        int level;
    };
    const std::vector<Case> cases = {
        {Fade::Direction::Out, 0.0f, 0},    {Fade::Direction::Out, 0.5f, 128}, {Fade::Direction::Out, 1.0f, 255},
        {Fade::Direction::In, 0.0f, 255},   {Fade::Direction::In, 0.5f, 128},  {Fade::Direction::In, 1.0f, 0},
        {Fade::Direction::Out, 0.25f, 64},
    };
    for (const Case& c : cases) {
        Fade fade;
        fade.Start(1.0f, c.direction);
        fade.Step(c.elapsed);
        EXPECT_EQ(fade.DarkenLevel(), c.level) << (c.direction == Fade::Direction::Out ? "out " : "in ") << c.elapsed;
    }
}

TEST(FadeTest, AStoppedFadeDoesNothingAndDrawsPlainly)
{
    Fade fade;
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fade.Step(1.0f));
    fade.Start(1.0f, Fade::Direction::Out);
    fade.Step(0.75f);
    EXPECT_GT(fade.DarkenLevel(), 0);
    fade.Stop();
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(fade.DarkenLevel(), 0);
    EXPECT_FALSE(fade.Step(1.0f));
}

}  // namespace

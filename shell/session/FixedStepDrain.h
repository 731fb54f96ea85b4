#pragma once

#include <cstdint>
#include <functional>

// Runs the in-space session's simulation in fixed steps, independent of the frame
// rate. Each frame's seconds go into an accumulator (not past 7 s, so a stall never
// leads to an endless catch-up) that is drained in steps of (1 + 0.1 k) x 0.01 s. A
// drain that takes longer than 50 ms stops, leaving the rest for later frames, and
// raises k (at most 100) so fewer, longer steps are needed; otherwise k falls by one
// on a random one frame in eight. The accumulator may end slightly negative, which
// the next frame pays back.
class FixedStepDrain {
public:
    static constexpr double kMostBehind = 7.0;
    static constexpr int64_t kBudgetMs = 50;
    static constexpr int kHighestLevel = 100;

    // Millisecond clock and random numbers, replaceable for tests.
    using Clock = std::function<int64_t()>;
    using Random = std::function<uint32_t()>;

    FixedStepDrain();
    FixedStepDrain(Clock clock, Random random);

    // One frame: `step` runs the session's fixed step; answers the number of steps run.
    using Step = std::function<void(double)>;
    int Run(double seconds, const Step& step);

    double StepLength() const { return (1.0 + 0.1 * level_) * 0.01; }
    double Accumulator() const { return accumulator_; }
    int Level() const { return level_; }
    void SetLevel(int level) { level_ = level; }
    void Reset() { accumulator_ = 0.0; }

private:
    Clock clock_;
    Random random_;
    double accumulator_ = 0.0;
    int level_ = 0;
};

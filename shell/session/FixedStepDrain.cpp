/*
 * Turns uneven frame times into fixed steps; Run measures its own loop and adjusts the level that
 * sets the next call's step length.
 */
#include "shell/session/FixedStepDrain.h"

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

FixedStepDrain::FixedStepDrain() : FixedStepDrain(&Brisk::GetTickMs, &Brisk::RandomNumber) {}

FixedStepDrain::FixedStepDrain(Clock clock, Random random) : clock_(std::move(clock)), random_(std::move(random)) {}

int FixedStepDrain::Run(double seconds, const Step& step)
{
    const int64_t start = clock_();
    if (accumulator_ < kMostBehind)
        accumulator_ += seconds;
    const double length = StepLength();
    int steps = 0;
    bool overBudget = false;
    // At level 0, 0.025 s runs three steps and leaves -0.005 s.
    if (accumulator_ >= length && accumulator_ > 0.0) {
        do {
            accumulator_ -= length;
            step(length);
            ++steps;
            if (clock_() - start > kBudgetMs) {
                // At level 100 this stays false, so the random lowering below can still happen.
                overBudget = level_ < kHighestLevel;
                if (overBudget)
                    ++level_;
                break;
            }
        } while (accumulator_ > 0.0);
    }
    if (!overBudget && level_ > 0 && (random_() & 7) == 0)
        --level_;
    return steps;
}

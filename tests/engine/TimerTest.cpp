/*
 * Drives a timer list by polling it in real time and records which timer fired and when. Delays
 * are checked only from below, since a busy machine may fire late.
 */
#include "engine/core/TimerList.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace Brisk;

namespace {

// Runs `step` until `done` holds or 20 s pass.
template <typename Done, typename Step>
bool RunUntil(Done done, Step step)
{
    int64_t end = GetTickMs() + 20000;
    // The condition is tested before the deadline, so a late success still counts.
    while (!done()) {
        if (GetTickMs() > end)
            return false;
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class CountingHandler : public TimerHandler {
public:
    void HandleTimer(int id) override { fired.push_back({ id, Brisk::GetTickMs() }); }
    struct Firing {
        int id;
        int64_t at;
    };
    std::vector<Firing> fired;
};

}  // namespace

TEST(TimerTest, TimersFireOnceOrRepeat)
{
    // Declared before the list, so it is destroyed after the timers that were given it.
    CountingHandler handler;
    TimerList timers;
    // Taken before the timers are added, so the first repeat can also be held to the full 20 ms.
    int64_t start = Brisk::GetTickMs();
    timers.Add(std::make_unique<Timer>(false, 5, 1, handler));
    timers.Add(std::make_unique<Timer>(true, 20, 2, handler));
    auto count = [&](int id) { return std::count_if(handler.fired.begin(), handler.fired.end(), [id](auto& f) { return f.id == id; }); };

    ASSERT_TRUE(RunUntil([&] { return count(2) >= 3; }, [&] { timers.Update(); }));
    EXPECT_EQ(count(1), 1);
    // The one-shot timer has left the list; the repeating one stays.
    EXPECT_EQ(timers.Count(), 1u);
    // Each repeat comes one interval after the previous firing.
    int64_t previous = start;
    for (const auto& firing : handler.fired) {
        if (firing.id != 2)
            continue;
        EXPECT_GE(firing.at - previous, 20);
        previous = firing.at;
    }
}


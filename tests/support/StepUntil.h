#pragma once

#include <chrono>
#include <thread>

namespace KvTest {

// Runs `step` until `done` holds after it, pausing between steps: how a test waits
// for what another process (an X server, a peer on loopback) does in its own time.
// False once `limit` has passed without.
template <typename Step, typename Done>
bool StepUntil(std::chrono::steady_clock::duration limit, std::chrono::steady_clock::duration pause, Step step, Done done)
{
    using Clock = std::chrono::steady_clock;
    for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
        step();
        if (done())
            return true;
        std::this_thread::sleep_for(pause);
    }
    return false;
}

}  // namespace KvTest

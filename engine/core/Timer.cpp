/*
 * Sets a timer's due time on the millisecond clock and renews it after each firing of a repeating
 * timer.
 */
#include "engine/core/Timer.h"

#include "engine/core/Clock.h"

namespace Brisk {

Timer::Timer(bool repeat, uint32_t intervalMs, int id, TimerHandler& handler)
    : handler_(handler)
    , interval_(intervalMs)
    , id_(id)
    , repeat_(repeat)
    , start_(Brisk::GetTickMs())
    , due_(start_ + intervalMs)
{
}

void Timer::Fire(int64_t now)
{
    handler_.HandleTimer(id_);
    if (repeat_) {
        // Counting from now, not from the old due time, keeps a late timer from firing in a burst.
        start_ = now;
        due_ = now + interval_;
    }
}

}  // namespace Brisk

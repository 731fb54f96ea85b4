/*
 * Fires the due timers of a list against one clock reading and deletes the spent one-shot timers.
 */
#include "engine/core/TimerList.h"

#include "engine/core/Clock.h"

#include <algorithm>

namespace Brisk {

void TimerList::Update()
{
    for (auto& timer : pending_)
        active_.push_back(std::move(timer));
    pending_.clear();

    int64_t now = Brisk::GetTickMs();
    std::vector<Timer*> finished;
    for (size_t i = 0; i < active_.size(); ++i) {
        Timer& timer = *active_[i];
        if (!timer.IsDue(now))
            continue;
        timer.Fire(now);
        if (!timer.Repeats())
            finished.push_back(&timer);
    }
    // Erased only after the loop, since erasing inside it would shift the indexes and skip a
    // timer.
    std::erase_if(active_, [&finished](const std::unique_ptr<Timer>& timer) {
        return std::find(finished.begin(), finished.end(), timer.get()) != finished.end();
    });
}

}  // namespace Brisk

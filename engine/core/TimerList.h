#pragma once

#include "engine/core/Timer.h"

#include <memory>
#include <vector>

namespace Brisk {

// Owns timers and fires the due ones when updated. Timers added while the list
// fires (from a handler) wait for the next update; a one-shot timer is deleted
// after it fired.
class TimerList {
public:
    void Add(std::unique_ptr<Timer> timer) { pending_.push_back(std::move(timer)); }
    void Update();
    size_t Count() const { return pending_.size() + active_.size(); }

private:
    std::vector<std::unique_ptr<Timer>> pending_;
    std::vector<std::unique_ptr<Timer>> active_;
};

}  // namespace Brisk

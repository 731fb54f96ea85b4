#pragma once

#include <cstdint>

namespace Brisk {

// The one operation of whatever a timer calls when it is due.
class TimerHandler {
public:
    virtual void HandleTimer(int id) = 0;

protected:
    ~TimerHandler() = default;
};

// A one-shot or repeating timer over the millisecond clock, run by a TimerList.
// Its handler must outlive it.
class Timer {
public:
    Timer(bool repeat, uint32_t intervalMs, int id, TimerHandler& handler);
    virtual ~Timer() = default;

    bool IsDue(int64_t now) const { return due_ < now; }
    // Calls the handler; a repeating timer starts its next interval.
    void Fire(int64_t now);
    bool Repeats() const { return repeat_; }
    int Id() const { return id_; }

private:
    TimerHandler& handler_;
    uint32_t interval_;
    int id_;
    bool repeat_;
    int64_t start_;
    int64_t due_;
};

}  // namespace Brisk

/*
 * Runs one background thread that polls a set of descriptors and reports readiness through the
 * wake function. Start and Stop hand each watch over through flags guarded by mutex_, with
 * changed_ announcing changes, while an eventfd in the poll set interrupts a wait. A watch that
 * was started needs its Stop before the next Start.
 */
#include "net/SocketWatch.h"

#include "net/Socket.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>

SocketWatch::SocketWatch(std::function<void()> wake)
    : wake_(std::move(wake))
{
}

SocketWatch::~SocketWatch()
{
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        // The thread may be sleeping in poll or on changed_, so both are woken.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopSignal_, &one, sizeof one);
        changed_.notify_all();
        thread_.join();
    }
    if (stopSignal_ >= 0)
        ::close(stopSignal_);
}

bool SocketWatch::StartThread()
{
    if (thread_.joinable())
        return true;
    // Nonblocking because Stop reads it even when no signal was written.
    if (stopSignal_ < 0)
        stopSignal_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (stopSignal_ < 0)
        return false;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

bool SocketWatch::Start(const std::vector<const Socket*>& sockets)
{
    std::vector<int> handles;
    for (const Socket* socket : sockets)
        if (socket && socket->IsValid())
            handles.push_back(socket->Handle());
    // watching_ stays false, so the following Stop answers false at once.
    if (handles.empty())
        return true;
    if (!StartThread())
        return false;
    {
        std::lock_guard lock(mutex_);
        handles_ = std::move(handles);
        watching_ = true;
        waited_ = false;
        readable_ = false;
    }
    changed_.notify_all();
    return true;
}

bool SocketWatch::Stop()
{
    std::unique_lock lock(mutex_);
    if (!watching_)
        return false;
    if (!waited_) {
        // The eventfd keeps its count, so a signal written before the thread reaches poll still
        // ends that wait.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(stopSignal_, &one, sizeof one);
        changed_.wait(lock, [this] { return waited_; });
    }
    // The signal is spent (or was never given): the next watch starts without it.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(stopSignal_, &count, sizeof count);
    watching_ = false;
    return readable_;
}

void SocketWatch::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || (watching_ && !waited_); });
        if (ending_)
            return;
        std::vector<pollfd> entries;
        for (const int handle : handles_)
            entries.push_back(pollfd{handle, POLLIN, 0});
        entries.push_back(pollfd{stopSignal_, POLLIN, 0});
        lock.unlock();
        int ready = 0;
        do
            ready = ::poll(entries.data(), entries.size(), -1);
        while (ready < 0 && errno == EINTR);
        bool readable = ready < 0;
        // The last entry is the stop signal and is left out, so a wait ended by Stop alone does
        // not count as readable.
        for (size_t i = 0; i + 1 < entries.size() && !readable; ++i)
            readable = entries[i].revents != 0;
        // Runs unlocked but before waited_ is set, so Stop returns only after the call ends; a
        // wake function that called Stop would wait on itself.
        if (readable)
            wake_();
        lock.lock();
        readable_ = readable;
        waited_ = true;
        changed_.notify_all();
    }
}

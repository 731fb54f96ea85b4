#pragma once

#include <atomic>
#include <thread>

#include "platform/system/Clock.h"

namespace KvTest {

// Steps a local test server on a thread of its own while the test runs the launcher
// on the main thread; the server stops when the object goes.
template <typename Server>
class RunningServer {
public:
    template <typename... Args>
    explicit RunningServer(Args&&... args) : server_(std::forward<Args>(args)...)
    {
        listening_ = server_.Listen(0);
        if (listening_)
            thread_ = std::thread([this] {
                while (!stop_) {
                    server_.Poll();
                    Platform::SleepMilliseconds(1);
                }
            });
    }
    ~RunningServer() { Stop(); }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    bool Listening() const { return listening_; }
    uint16_t Port() const { return server_.LocalPort(); }
    // Stops the thread; after that the server may be read freely.
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    Server& Get() { return server_; }

private:
    Server server_;
    bool listening_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace KvTest

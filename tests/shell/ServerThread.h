#pragma once

#include "tools/servers/ScriptedServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace ShellTest {

// A local scripted server (login or game) stepped on a thread of its own, so it
// shares no packet buffers with the client under test; the test reads it under the
// lock. It listens on a free loopback port from its construction on.
template <typename Server> class ServerThread {
public:
    ServerThread()
    {
        listening_ = server_.Listen(0);
        port_ = server_.LocalPort();
        thread_ = std::thread([this] {
            while (!stop_) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    server_.Poll();
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~ServerThread()
    {
        stop_ = true;
        thread_.join();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    bool IsListening() const { return listening_; }
    uint16_t Port() const { return port_; }
    // Runs `work` on the server under the lock and answers what it answers.
    template <typename Result = void, typename Work> Result Locked(Work work)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return work(server_);
    }
    std::vector<TestServers::ReceivedMessage> Received()
    {
        return Locked<std::vector<TestServers::ReceivedMessage>>([](Server& s) { return s.Received(); });
    }
    size_t Connections()
    {
        return Locked<size_t>([](Server& s) { return s.ConnectionCount(); });
    }
    void SetScript(TestServers::ServerScript script)
    {
        Locked([&](Server& s) { s.SetScript(std::move(script)); });
    }
    // True once a request of the type arrived.
    bool HasReceived(uint16_t type)
    {
        for (const TestServers::ReceivedMessage& message : Received())
            if (message.type == type)
                return true;
        return false;
    }

private:
    Server server_;
    bool listening_ = false;
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ShellTest

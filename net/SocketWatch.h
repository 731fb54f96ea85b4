#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Socket;

// Lets a thread that sleeps on something else (the main window's wait) hear of data
// arriving on its sockets: between `Start` and `Stop` a thread of the watch's own waits
// until one of them can be read (data, the peer's end or an error) and then calls the
// wake function once, from that thread. The thread is made at the first watch that has
// a socket and ends with the object; `Stop` returns only once it has let go of the
// sockets, so the owner may close them after it.
//
// Failures: when the thread or its stop signal cannot be made, `Start` answers false
// and nothing is watched, so the caller must not sleep long. A wait the system refuses
// counts as readable, so the caller looks at its sockets rather than sleeping on.
class SocketWatch {
public:
    explicit SocketWatch(std::function<void()> wake);
    ~SocketWatch();
    SocketWatch(const SocketWatch&) = delete;
    SocketWatch& operator=(const SocketWatch&) = delete;

    // Watches the sockets that are open (there may be none) until `Stop`; they must
    // stay open until then. False when they cannot be watched.
    bool Start(const std::vector<const Socket*>& sockets);
    // Ends the watch; true when a socket became readable during it.
    bool Stop();

private:
    void Run();
    bool StartThread();

    std::function<void()> wake_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // The descriptors of the current watch.
    std::vector<int> handles_;
    int stopSignal_ = -1;
    bool watching_ = false;
    // The thread has finished the current watch's wait.
    bool waited_ = false;
    bool readable_ = false;
    bool ending_ = false;
    std::thread thread_;
};

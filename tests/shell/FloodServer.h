#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace ShellTest {

// A hostile game server on loopback: it accepts one client, writes the bytes it was
// given as fast as the client takes them, and never reads a byte of what the client
// sends back. Its receive buffer is kept small, so the client's answers soon find no
// room. Made on a thread of its own; it shares nothing with the client but the
// socket. `Port` is 0 when it could not listen.
class FloodServer {
public:
    explicit FloodServer(std::string bytes) : bytes_(std::move(bytes))
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // Set before the connection is made, so the window it offers stays small.
        const int small = 4096;
        ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 1) != 0
            || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~FloodServer()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        ::close(listener_);
    }
    FloodServer(const FloodServer&) = delete;
    FloodServer& operator=(const FloodServer&) = delete;

    uint16_t Port() const { return port_; }

private:
    // Waits a moment for the socket to become ready; false once the test is ending.
    bool WaitFor(int handle, short events)
    {
        pollfd entry{handle, events, 0};
        while (!stop_)
            if (::poll(&entry, 1, 20) > 0)
                return true;
        return false;
    }

    void Serve()
    {
        if (!WaitFor(listener_, POLLIN))
            return;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        for (size_t sent = 0; sent < bytes_.size() && WaitFor(client, POLLOUT);) {
            const ssize_t wrote = ::send(client, bytes_.data() + sent, bytes_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (wrote < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                break;
            if (wrote > 0)
                sent += size_t(wrote);
        }
        // Held open, unread, until the test ends.
        while (!stop_)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(client);
    }

    std::string bytes_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ShellTest

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Loopback helpers for the socket tests.
namespace NetTest {

// Calls step until the condition holds; false when it still does not after a
// generous timeout. Never sleeps against a deadline.
bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& step = {}, int timeoutMs = 20000);

// Bytes waiting to be read on a socket.
size_t PendingBytes(int handle);

// The raw far end of one loopback connection, for writing and reading exact bytes.
// It listens on 127.0.0.1 on a free port; Accept takes the connection made to it.
class LoopbackPeer {
public:
    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    uint16_t Port() const { return port_; }
    // Waits for the connection (stepping the caller's side meanwhile).
    bool Accept(const std::function<void()>& step = {});
    void SetReceiveBuffer(int bytes);

    // Writes all bytes (blocking).
    void Write(const std::vector<uint8_t>& bytes);
    // Writes from the offset on what the socket takes without blocking; answers the
    // new offset.
    size_t WriteAvailable(const std::vector<uint8_t>& bytes, size_t offset);
    // Reads whatever is waiting, without blocking.
    std::vector<uint8_t> ReadAvailable();
    // True once the other side closed or shut the connection down.
    bool SeesEnd();
    void Close();
    int Handle() const { return connection_; }

private:
    int listener_ = -1;
    int connection_ = -1;
    uint16_t port_ = 0;
};

// A frame: u16 total length, u16 type, body.
std::vector<uint8_t> Frame(uint16_t type, const std::vector<uint8_t>& body);

}  // namespace NetTest

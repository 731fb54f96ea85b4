/*
 * Plays the far end of a TCP connection with plain socket calls, so a test decides exactly which
 * bytes travel and when. The constructor starts listening, the code under test connects to the
 * port, and Accept then fills connection_, which the later reads, writes and end checks use.
 * Waiting is done by polling while the caller's side is stepped, so one thread can drive both
 * ends.
 */
#include "tests/net/LoopbackPeer.h"

#include "platform/system/Clock.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NetTest {

bool WaitFor(const std::function<bool()>& condition, const std::function<void()>& step, int timeoutMs)
{
    uint64_t start = Platform::MonotonicMilliseconds();
    while (!condition()) {
        if (Platform::MonotonicMilliseconds() - start > static_cast<uint64_t>(timeoutMs))
            return false;
        if (step)
            step();
        Platform::SleepMilliseconds(1);
    }
    return true;
}

size_t PendingBytes(int handle)
{
    int bytes = 0;
    return ioctl(handle, FIONREAD, &bytes) == 0 ? static_cast<size_t>(bytes) : 0;
}

LoopbackPeer::LoopbackPeer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one at bind, and getsockname has to fetch it
    // afterwards.
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&local), sizeof local);
    ::listen(listener_, 16);
    socklen_t size = sizeof local;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&local), &size);
    port_ = ntohs(local.sin_port);
}

LoopbackPeer::~LoopbackPeer()
{
    Close();
    ::close(listener_);
}

bool LoopbackPeer::Accept(const std::function<void()>& step)
{
    return WaitFor(
        [this] {
            // The listener is a blocking socket. Polling with no wait first keeps accept4 from
            // hanging before step has let the caller connect.
            pollfd entry { listener_, POLLIN, 0 };
            if (::poll(&entry, 1, 0) <= 0)
                return false;
            connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            return connection_ >= 0;
        },
        step);
}

void LoopbackPeer::SetReceiveBuffer(int bytes)
{
    setsockopt(connection_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

void LoopbackPeer::Write(const std::vector<uint8_t>& bytes)
{
    size_t written = 0;
    while (written < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test program.
        ssize_t n = ::send(connection_, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}

size_t LoopbackPeer::WriteAvailable(const std::vector<uint8_t>& bytes, size_t offset)
{
    while (offset < bytes.size()) {
        ssize_t n = ::send(connection_, bytes.data() + offset, bytes.size() - offset, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n <= 0)
            break;
        offset += static_cast<size_t>(n);
    }
    return offset;
}

std::vector<uint8_t> LoopbackPeer::ReadAvailable()
{
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::recv(connection_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n <= 0)
            return bytes;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

bool LoopbackPeer::SeesEnd()
{
    uint8_t byte;
    // Peeking leaves the byte in the queue for ReadAvailable. Unread data therefore hides the end:
    // it shows only once everything before it has been read.
    ssize_t n = ::recv(connection_, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

void LoopbackPeer::Close()
{
    if (connection_ >= 0)
        ::close(connection_);
    // Resetting the handle lets the destructor call Close again without closing a number the
    // system may have given out anew.
    connection_ = -1;
}

std::vector<uint8_t> Frame(uint16_t type, const std::vector<uint8_t>& body)
{
    // The length counts its own four header bytes: a body of 3 gives 7, sent as 07 00. Bodies must
    // stay within 65531 bytes to fit.
    size_t length = body.size() + 4;
    std::vector<uint8_t> frame(length);
    frame[0] = static_cast<uint8_t>(length);
    frame[1] = static_cast<uint8_t>(length >> 8);
    frame[2] = static_cast<uint8_t>(type);
    frame[3] = static_cast<uint8_t>(type >> 8);
    std::copy(body.begin(), body.end(), frame.begin() + 4);
    return frame;
}

}  // namespace NetTest

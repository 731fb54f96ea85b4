/*
 * Exchanges datagrams with one server over a non-blocking socket. Open sets the server's address
 * and binds; Poll then takes at most one datagram per call and passes on those from that server,
 * to which Send also writes.
 */
#include "net/UDPSocket.h"

#include "engine/core/Log.h"
#include "net/HostResolver.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/socket.h>

UDPSocket::UDPSocket()
    : buffer_(new uint8_t[kReceiveBufferSize]())
{
}

bool UDPSocket::Open(uint16_t localPort, const std::string& serverHost, uint16_t serverPort)
{
    // Looked up first, so a failed look-up leaves an earlier socket and server address as they
    // were.
    std::optional<uint32_t> address = HostResolver::ResolveNow(serverHost);
    if (!address)
        return false;
    server_ = {};
    server_.sin_family = AF_INET;
    server_.sin_port = htons(serverPort);
    server_.sin_addr.s_addr = *address;

    Reset(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP));
    if (!IsValid()) {
        Brisk::DebugLine("Error in socket()\n");
        return false;
    }
    sockaddr_in local {};
    local.sin_family = AF_INET;
    // Port 0 lets the system choose one, which LocalPort then tells.
    local.sin_port = htons(localPort);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(Handle(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        Brisk::DebugLine("Error in bind()\n");
        // Leaves the handle invalid, so Poll and Send turn away at once.
        Reset();
        return false;
    }
    return true;
}

uint16_t UDPSocket::LocalPort() const
{
    sockaddr_in local {};
    socklen_t size = sizeof local;
    if (!IsValid() || getsockname(Handle(), reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return 0;
    return ntohs(local.sin_port);
}

int UDPSocket::Poll()
{
    if (!IsValid())
        return Idle;
    sockaddr_in source {};
    socklen_t size = sizeof source;
    ssize_t received = ::recvfrom(Handle(), buffer_.get(), kReceiveBufferSize, 0, reinterpret_cast<sockaddr*>(&source), &size);
    if (received < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Idle : Closed;
    // A stranger's datagram is dropped but still answered as Received, so a caller polling until
    // Idle goes on to those behind it. Testing this first also keeps a stranger's empty datagram
    // from counting as a close.
    if (source.sin_addr.s_addr != server_.sin_addr.s_addr || source.sin_port != server_.sin_port)
        return Received;
    if (received == 0)
        return Closed;
    HandleDatagram(buffer_.get(), static_cast<size_t>(received));
    return Received;
}

bool UDPSocket::Send(const uint8_t* data, size_t length)
{
    if (!IsValid())
        return false;
    ssize_t sent = ::sendto(Handle(), data, length, 0, reinterpret_cast<const sockaddr*>(&server_), sizeof server_);
    // A datagram that would block gives false as well; nothing is kept for a later try.
    if (sent != static_cast<ssize_t>(length)) {
        Brisk::DebugLine("sendto error\n");
        return false;
    }
    return true;
}

void UDPSocket::HandleDatagram(const uint8_t* data, size_t length)
{
    // The bytes lie in buffer_, which the next Poll overwrites.
    currentDatagram_ = PacketReader(data, length);
}

/*
 * Runs a server's accepting and receiving in single steps. Each Poll deletes the connections
 * dropped earlier, advances the time, checks the sockets with a zero timeout, accepts at most one
 * newcomer and receives on those already held. An accepted socket must pass AdmitAddress before a
 * connection object is made for it.
 */
#include "net/TCPListenSocket.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/TCPPacketSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TCPListenSocket::TCPListenSocket()
    : lastStep_(Brisk::GetTickMs())
{
}

TCPListenSocket::~TCPListenSocket()
{
    connections_.clear();
    if (IsValid())
        ::shutdown(Handle(), SHUT_RDWR);
}

bool TCPListenSocket::Listen(uint16_t port)
{
    if (!CreateSocket())
        return false;
    SetOptions(true);
    sockaddr_in local {};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(Handle(), reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
        return false;
    return ::listen(Handle(), 255) == 0;
}

uint16_t TCPListenSocket::LocalPort() const
{
    sockaddr_in local {};
    socklen_t size = sizeof local;
    if (!IsValid() || getsockname(Handle(), reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return 0;
    return ntohs(local.sin_port);
}

int TCPListenSocket::Poll()
{
    RemoveDropped();

    // The clock may be started again by the program the server runs beside (a test
    // server in the launcher's process): a step back counts as no time passing.
    int64_t now = Brisk::GetTickMs();
    // A step 30 seconds late counts as 10, and a clock set back 5 seconds counts as 0.
    double elapsed = std::clamp((now - lastStep_) / 1000.0, 0.0, kMaxStepSeconds);
    lastStep_ = now;
    Tick(elapsed);
    for (auto& connection : connections_)
        connection->Tick(elapsed);

    // entries[0] is the listener and entries[i + 1] belongs to connections_[i], so until the loop
    // below ends connections_ may grow only at its back.
    std::vector<pollfd> entries;
    entries.push_back({ Handle(), POLLIN, 0 });
    for (auto& connection : connections_)
        entries.push_back({ connection->Handle(), POLLIN, 0 });
    if (::poll(entries.data(), entries.size(), 0) < 0)
        return 0;

    // Connections accepted now are read from the next step on.
    size_t known = connections_.size();
    if (entries[0].revents & POLLIN)
        AcceptOne();
    for (size_t i = 0; i < known; ++i) {
        TCPPacketSocket& connection = *connections_[i];
        // Leftover messages raise no POLLIN, since their bytes have already left the socket.
        if (!(entries[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) && !connection.HasUnparsedBytes())
            continue;
        // A connection in dropped_ is still held in connections_, so it is skipped rather than
        // received on again.
        if (std::find(dropped_.begin(), dropped_.end(), &connection) == dropped_.end() && connection.Receive() == 0)
            DropConnection(connection);
    }
    return 1;
}

void TCPListenSocket::AcceptOne()
{
    sockaddr_in peer {};
    socklen_t size = sizeof peer;
    int handle = ::accept4(Handle(), reinterpret_cast<sockaddr*>(&peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (handle < 0)
        return;
    if (size > sizeof peer) {
        char line[160];
        std::snprintf(line, sizeof line,
            "On connect, accept() had more data to write than sockaddr_in struct could hold. originalSize: %d, desiredSize: %d",
            static_cast<int>(sizeof peer), static_cast<int>(size));
        Brisk::AppendLog("socket.log", line, true, false);
    }
    if (!AdmitAddress(ntohl(peer.sin_addr.s_addr))) {
        ::close(handle);
        return;
    }
    AddConnection(handle, peer);
}

bool TCPListenSocket::AdmitAddress(uint32_t address)
{
    auto known = connectionCounts_.find(address);
    if (known == connectionCounts_.end()) {
        // A full table admits new addresses uncounted, which bounds its memory.
        if (connectionCounts_.size() < kMaxTrackedAddresses)
            connectionCounts_[address] = 1;
        return true;
    }
    uint8_t count = known->second;
    // Stopping at 250 keeps the uint8_t from wrapping to 0, which would admit the address again.
    if (known->second < kCountCeiling)
        ++known->second;
    // count excludes this attempt: with limit 10 the tenth sees 9 and passes, the eleventh sees 10
    // and is refused.
    if (count < limit_)
        return true;
    // Testing for a positive limit first avoids dividing by zero. With limit 10, a refusal at
    // count 10 is logged and one at 11 is not.
    if (limit_ > 0 && count % limit_ == 0) {
        char line[128];
        std::snprintf(line, sizeof line, "Refused connection from %u.%u.%u.%u because %d connex this minute.", address >> 24,
            (address >> 16) & 0xFF, (address >> 8) & 0xFF, address & 0xFF, count);
        Brisk::AppendLog("socket.log", line, true, false);
    }
    return false;
}

void TCPListenSocket::Tick(double elapsedSeconds)
{
    minuteSeconds_ += elapsedSeconds;
    if (minuteSeconds_ > 60) {
        // All addresses start afresh together, however recently each one first connected.
        connectionCounts_.clear();
        minuteSeconds_ = 0;
    }
}

void TCPListenSocket::AddConnection(int handle, const sockaddr_in& peer)
{
    connections_.push_back(CreateConnection(handle, peer));
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    Brisk::DebugLine("Adding connection: %d (%s)\n", handle, text);
}

void TCPListenSocket::DropConnection(TCPPacketSocket& connection)
{
    connection.OnDisconnect();
    // Only noted here: erasing now would shift connections_ under Poll's loop.
    if (std::find(dropped_.begin(), dropped_.end(), &connection) == dropped_.end())
        dropped_.push_back(&connection);
}

std::unique_ptr<TCPPacketSocket> TCPListenSocket::CreateConnection(int handle, const sockaddr_in& peer)
{
    return std::make_unique<TCPPacketSocket>(handle, peer, PacketSocketOptions::Client());
}

void TCPListenSocket::RemoveDropped()
{
    for (TCPPacketSocket* connection : dropped_) {
        // Erasing the unique_ptr destroys the connection, so dropped_ must be emptied before its
        // pointers are used again.
        std::erase_if(connections_, [connection](const std::unique_ptr<TCPPacketSocket>& held) { return held.get() == connection; });
    }
    dropped_.clear();
}

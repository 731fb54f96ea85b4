/*
 * Creates the stream socket and sets its options one by one, going on when one is refused.
 * SetOptions needs a valid handle and ends in SetBufferSizes, which records what GrowBuffer
 * reached.
 */
#include "net/TCPSocket.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

bool SetIntOption(int handle, int level, int option, int value)
{
    return setsockopt(handle, level, option, &value, sizeof value) == 0;
}

// Grows one buffer; answers the last size accepted, 0 when none was.
int GrowBuffer(int handle, int option, int size)
{
    int limit = std::max(size, 4096);
    int accepted = 0;
    // A size of 0x40000 takes seven steps from 4096 to 262144; 10000 stops at 8192, as 16384 would
    // exceed it.
    for (int value = 4096; value <= limit; value *= 2) {
        if (!SetIntOption(handle, SOL_SOCKET, option, value))
            break;
        accepted = value;
    }
    return accepted;
}

}  // namespace

bool TCPSocket::CreateSocket()
{
    // SOCK_CLOEXEC keeps programs started by this process from inheriting the connection.
    Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return IsValid();
}

void TCPSocket::SetOptions(bool nonBlocking)
{
    if (!IsValid())
        return;
    // These lines only ever touch "debug.log": the connection works without the options.
    if (!SetIntOption(Handle(), SOL_SOCKET, SO_REUSEADDR, 1))
        Brisk::AppendLog("debug.log", "Error setting socket options: SO_REUSEADDR\n", false, false);
    if (!SetIntOption(Handle(), IPPROTO_TCP, TCP_NODELAY, 1))
        Brisk::AppendLog("debug.log", "Error setting socket options: TCP_NODELAY\n", false, false);
    if (nonBlocking) {
        // F_SETFL replaces the whole set of status flags, so the present ones are read first and
        // kept.
        int flags = fcntl(Handle(), F_GETFL, 0);
        if (flags < 0 || fcntl(Handle(), F_SETFL, flags | O_NONBLOCK) < 0)
            Brisk::DebugLine("Error setting non blocking flag. error code: %d (0 is success)\n", errno);
    }
    SetBufferSizes(Buffers::Both, kDefaultBufferSize);
}

void TCPSocket::SetBufferSizes(Buffers which, int size)
{
    // Both passes this test and the next, so it grows the two buffers.
    if (which != Buffers::Send)
        receiveBufferSize_ = GrowBuffer(Handle(), SO_RCVBUF, size);
    if (which != Buffers::Receive)
        sendBufferSize_ = GrowBuffer(Handle(), SO_SNDBUF, size);
}

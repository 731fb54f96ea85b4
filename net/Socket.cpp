/*
 * Owns a descriptor that changes only through Reset, and answers both waits with one poll call.
 */
#include "net/Socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

Socket::~Socket()
{
    Reset();
}

void Socket::Reset(int handle)
{
    if (handle_ >= 0)
        ::close(handle_);
    handle_ = handle;
}

bool Socket::Wait(short events, int timeoutMs) const
{
    pollfd entry{handle_, events, 0};
    // A count of 0 makes poll ignore the entry and just sleep out the timeout.
    int ready = ::poll(&entry, handle_ >= 0 ? 1 : 0, timeoutMs);
    // poll reports POLLHUP and POLLERR unasked, so a failed socket ends either wait.
    return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
}

bool Socket::WaitReadable(int timeoutMs) const
{
    return Wait(POLLIN, timeoutMs);
}

bool Socket::WaitWritable(int timeoutMs) const
{
    return Wait(POLLOUT, timeoutMs);
}

int Socket::TakeError() const
{
    int error = 0;
    socklen_t length = sizeof error;
    if (handle_ < 0 || ::getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return 0;
    return error;
}

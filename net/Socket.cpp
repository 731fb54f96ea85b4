#include "net/Socket.h"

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

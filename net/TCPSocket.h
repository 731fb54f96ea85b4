#pragma once

#include "net/Socket.h"

#include <cstdint>
#include <netinet/in.h>

// A stream socket with the options every connection and listener of the game
// uses: address reuse, no Nagle delay, non-blocking mode, and socket buffers grown
// step by step up to a size. It remembers the buffer sizes the system accepted
// (the game log-in reports them to the server) and the peer's address. Refused
// options are reported and do not stop the socket.
class TCPSocket : public Socket {
public:
    static constexpr int kDefaultBufferSize = 0x40000;

    enum class Buffers { Both = 0, Receive = 1, Send = 2 };

    TCPSocket() = default;
    explicit TCPSocket(int handle)
        : Socket(handle)
    {
    }

    // Creates the stream socket; false when none could be made.
    bool CreateSocket();
    // Reuse address, no delay, non-blocking when asked, buffers up to 256 KB.
    void SetOptions(bool nonBlocking);
    // Sets each buffer asked for to 4096, 8192, ... doubling while the value does not
    // exceed max(size, 4096), stopping at the first refusal; keeps the last accepted.
    void SetBufferSizes(Buffers which, int size);

    int ReceiveBufferSize() const { return receiveBufferSize_; }
    int SendBufferSize() const { return sendBufferSize_; }
    const sockaddr_in& PeerAddress() const { return peer_; }
    void SetPeerAddress(const sockaddr_in& peer) { peer_ = peer; }

private:
    int receiveBufferSize_ = 0;
    int sendBufferSize_ = 0;
    sockaddr_in peer_ {};
};

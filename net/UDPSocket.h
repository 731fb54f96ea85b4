#pragma once

#include "net/PacketReader.h"
#include "net/Socket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <netinet/in.h>
#include <string>

// A bound, non-blocking datagram socket that talks to one server. Datagrams whose
// sender is not that server's address and port are dropped unread, so nobody else
// can inject state. Each datagram handed on becomes the current one for the
// bounds-checked readers.
class UDPSocket : public Socket {
public:
    static constexpr size_t kReceiveBufferSize = 8192;

    enum PollResult { Closed = 0, Idle = 1, Received = 2 };

    UDPSocket();
    ~UDPSocket() override = default;

    // Looks up the server (IPv4), creates the socket and binds it to the local port
    // on any local address (0: a free port). False when a step fails.
    bool Open(uint16_t localPort, const std::string& serverHost, uint16_t serverPort);
    uint16_t LocalPort() const;

    // Takes one waiting datagram: Idle when not open or nothing waits, Closed on a
    // receive error or an empty datagram, Received when one was taken (handed on, or
    // dropped for its sender). The owner polls at most ten times a frame.
    int Poll();
    // Sends to the server; true when every byte went out.
    bool Send(const uint8_t* data, size_t length);

    PacketReader& CurrentDatagram() { return currentDatagram_; }

protected:
    // One datagram from the server. The base makes it the current datagram.
    virtual void HandleDatagram(const uint8_t* data, size_t length);

private:
    sockaddr_in server_ {};
    std::unique_ptr<uint8_t[]> buffer_;
    PacketReader currentDatagram_;
};

#pragma once

#include <cstdint>

class BuildPacket;

// Where the request senders hand their packets: the game connection of the client
// object. The client installs it for each game connection (GameConnectionChannel);
// with none installed there is no connection, and a sender logs its request as not
// handled and sends nothing.
class RequestChannel {
public:
    // Finishes the packet and sends it (scrambled while the session says so); false
    // when it could not be sent or queued.
    virtual bool SendRequest(BuildPacket& packet) = 0;
    // The counter the next view request carries: 1 for the first of the connection.
    virtual uint32_t NextViewRequestCounter() = 0;

protected:
    ~RequestChannel() = default;
};

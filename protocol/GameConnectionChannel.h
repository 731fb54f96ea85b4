#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/RequestChannel.h"

class ClientServerTCPSocket;

// The request channel over one game connection, installed for its own life: the
// client makes one beside each connection it opens and destroys it with the
// connection. It holds the connection by reference, so it must not outlive it.
class GameConnectionChannel : public RequestChannel {
public:
    explicit GameConnectionChannel(ClientServerTCPSocket& connection);

    bool SendRequest(BuildPacket& packet) override;
    uint32_t NextViewRequestCounter() override;

private:
    ClientServerTCPSocket& connection_;
    Brisk::ScopedService<RequestChannel> installed_ {*this};
};

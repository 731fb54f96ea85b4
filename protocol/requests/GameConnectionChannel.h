#pragma once

#include "protocol/requests/RequestChannel.h"

class ClientServerTCPSocket;

// The request channel over one game connection: requests go out through the
// connection's send path (scrambled, queued when the socket is busy), and the
// view-request counter is the connection's own. The client makes one beside each
// connection and installs it while that connection lives; it must go before the
// connection does.
class GameConnectionChannel final : public RequestChannel {
public:
    explicit GameConnectionChannel(ClientServerTCPSocket& connection)
        : connection_(connection)
    {
    }

    bool Send(BuildPacket& packet) override;
    uint32_t NextViewRequestNumber() override;

private:
    ClientServerTCPSocket& connection_;
};

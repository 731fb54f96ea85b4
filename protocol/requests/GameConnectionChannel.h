#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "protocol/requests/RequestChannel.h"

#include <string>

class ClientServerTCPSocket;

// The request channel over one game connection: requests go out through the
// connection's send path (scrambled, queued when the socket is busy), and the
// view-request counter is the connection's own. The client makes one beside each
// connection and installs it while that connection lives; it must go before the
// connection does.
//
// It is also the world model's way to send a plain chat line (the galaxy editor's
// commands, the spectator dialog): it installs itself as `ChatLineSender` for its
// life (the newest channel wins), so a line can only be sent while a connection
// exists.
class GameConnectionChannel final : public RequestChannel, public ChatLineSender {
public:
    explicit GameConnectionChannel(ClientServerTCPSocket& connection)
        : connection_(connection)
    {
        Brisk::ServiceSlot<ChatLineSender>::Install(this);
    }
    ~GameConnectionChannel() override { Brisk::ServiceSlot<ChatLineSender>::Remove(this); }
    GameConnectionChannel(const GameConnectionChannel&) = delete;
    GameConnectionChannel& operator=(const GameConnectionChannel&) = delete;

    bool Send(BuildPacket& packet) override;
    uint32_t NextViewRequestNumber() override;
    // The chat request with no channel or target, as a line typed in the chat bar.
    void SendChatLine(const std::string& text) override;

private:
    ClientServerTCPSocket& connection_;
};

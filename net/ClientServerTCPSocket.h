#pragma once

#include "net/GameMessageHandlers.h"
#include "net/MessageDispatcher.h"
#include "net/MessageUnwrapper.h"
#include "net/Scrambling.h"
#include "net/TCPPacketSocket.h"

#include <cstdint>
#include <vector>

// The game client's connection to a game server (a galaxy). On top of framing it
// scrambles requests and descrambles messages with the session keys of the
// registered GameClient, lets parsing run only within 10 ms of the start of a
// receive call's pass, inflates compressed messages (type bit 15) and hands each
// message body to the handler attached for its type in its dispatcher, or else to
// the handler slot of its type. A message too short for its type, and a compressed
// message cut before its declared size, that does not inflate, or that inflates to
// more than its declared size, is dropped and the connection goes on. On a lost connection it tells the client, which destroys it.
class ClientServerTCPSocket : public TCPPacketSocket, public GameMessageHandlers {
public:
    static constexpr uint16_t kCompressedFlag = MessageUnwrapper::kCompressedFlag;

    // The client connects with the client's options; the small ring of the launcher's
    // form serves tools that make many short-lived connections.
    explicit ClientServerTCPSocket(const PacketSocketOptions& options = PacketSocketOptions::Client());

    // Scrambles the frame's body with the send key while send scrambling is on.
    bool SendData(const uint8_t* data, size_t length) override;
    // Marks the connection closed, writes why it ended to "debug.log", lets the
    // in-space session and the galaxy list show the loss, and lets the client drop
    // (destroy) this connection. Nothing may touch the object after it returns.
    void OnDisconnect() override;

    // The handlers attached by the protocol layer; they take precedence over the slots.
    MessageDispatcher& Dispatcher() { return dispatcher_; }

    // Coarse clock reading (milliseconds) at the start of the parse pass that handed
    // the last message to the dispatcher.
    int64_t LastReceiveTime() const { return lastReceiveTime_; }

    // The view-request counter, increased by one for each view request before it is
    // sent; a new connection starts at 0.
    uint32_t NextViewRequestNumber() { return ++viewRequests_; }

protected:
    size_t ParseBytes(uint8_t* data, size_t length) override;
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override;

private:
    int64_t lastReceiveTime_;
    uint32_t viewRequests_ = 0;
    // The descrambling tables, looked up once rather than per message.
    const Scrambling::Table& positions_;
    const Scrambling::PositionRow& positionRow_;
    MessageDispatcher dispatcher_;
    std::vector<uint8_t> scratch_;
    MessageUnwrapper unwrapper_;
};

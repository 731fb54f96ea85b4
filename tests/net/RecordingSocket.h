#pragma once

#include "net/TCPPacketSocket.h"
#include "tests/net/LoopbackPeer.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace NetTest {

// A framed connection that records every message handed to it.
class RecordingSocket : public TCPPacketSocket {
public:
    explicit RecordingSocket(const PacketSocketOptions& options = PacketSocketOptions::Client())
        : TCPPacketSocket(options)
    {
    }

    struct Message {
        std::vector<uint8_t> bytes;
        PacketPosition position;
    };
    std::vector<Message> messages;
    // Runs after each recorded message.
    std::function<void()> onMessage;
    // The parse clock in milliseconds: held still unless a test drives it, so a busy
    // machine never cuts a parse pass short in a test about something else.
    int64_t heldClockMs = 0;
    const int64_t* clock = &heldClockMs;

    using TCPPacketSocket::ProcessReceived;

protected:
    int64_t ParseClockMs() const override { return clock ? *clock : TCPPacketSocket::ParseClockMs(); }
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override
    {
        TCPPacketSocket::HandlePacket(message, length, position);
        messages.push_back({ std::vector<uint8_t>(message, message + length), position });
        if (onMessage)
            onMessage();
    }
};

// Connects the socket to 127.0.0.1 at the peer's port and accepts it there.
inline bool ConnectToPeer(TCPPacketSocket& socket, LoopbackPeer& peer)
{
    bool connected = WaitFor([&] { return socket.Connect("127.0.0.1", peer.Port(), false); });
    return connected && peer.Accept();
}

// A recording socket connected to a loopback peer, the connection checked.
struct ConnectedPair {
    explicit ConnectedPair(const PacketSocketOptions& options = PacketSocketOptions::Client())
        : socket(options)
    {
        EXPECT_TRUE(ConnectToPeer(socket, peer));
    }
    LoopbackPeer peer;
    RecordingSocket socket;
};

}  // namespace NetTest

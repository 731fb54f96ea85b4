#pragma once

#include "net/ClientServerTCPSocket.h"
#include "net/PacketReader.h"

#include <functional>
#include <string>
#include <vector>

namespace NetTest {

// The game connection with every handler slot recording what reached it.
class RecordingGameSocket : public ClientServerTCPSocket {
public:
    struct Dispatch {
        uint16_t type;
        std::string handler;
        std::vector<uint8_t> body;
    };
    std::vector<Dispatch> dispatched;
    std::function<void()> onMessage;
    // The parse clock in milliseconds: held still unless a test drives it, so a busy
    // machine never cuts a parse pass short in a test about something else.
    int64_t heldClockMs = 0;
    const int64_t* clock = &heldClockMs;

    using TCPPacketSocket::ProcessReceived;

protected:
    int64_t ParseClockMs() const override { return clock ? *clock : ClientServerTCPSocket::ParseClockMs(); }
#define KV_RECORD_HANDLER(type, name)                                                                                                      \
    void Handle##name(PacketReader& message) override                                                                                      \
    {                                                                                                                                      \
        Record(type, "Handle" #name, message);                                                                                             \
    }
    KV_GAME_MESSAGES(KV_RECORD_HANDLER)
#undef KV_RECORD_HANDLER

private:
    void Record(uint16_t type, const char* handler, PacketReader& message)
    {
        dispatched.push_back(
            { type, handler, std::vector<uint8_t>(message.Data() + message.Position(), message.Data() + message.Length()) });
        if (onMessage)
            onMessage();
    }
};

}  // namespace NetTest

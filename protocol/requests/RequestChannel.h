#pragma once

#include "net/GameRequestType.h"

#include <cstdint>

class BuildPacket;

// Where the request senders hand their packets: the game connection. The client
// installs one (a GameConnectionChannel) for each game connection it holds and
// removes it when the connection goes. With none installed there is no connection:
// a request is logged as not handled and not sent.
class RequestChannel {
public:
    // Finishes the packet and sends it; false when it was not sent.
    virtual bool Send(BuildPacket& packet) = 0;
    // The connection's view-request counter, increased by one first.
    virtual uint32_t NextViewRequestNumber() = 0;
    // Whether a game connection is there to send through now; a connection's own channel
    // always is.
    virtual bool IsConnected() const { return true; }

protected:
    ~RequestChannel() = default;
};

// The installed channel, or null after logging `call` as not handled.
RequestChannel* InstalledChannel(const char* call);

// Sends through the channel; false when it was not sent. A packet made bad by a field
// that did not fit is never sent.
bool SendRequest(RequestChannel& channel, BuildPacket& packet);
// Sends through the installed channel; without one logs `call` as not handled and
// answers false.
bool SendRequest(BuildPacket& packet, const char* call);

// A request of one u32 field, and one without fields.
bool SendU32Request(RequestChannel& channel, GameRequest type, uint32_t value);
bool SendEmptyRequest(RequestChannel& channel, GameRequest type);
// One byte; a sub-kind byte and one or two u32 values.
bool SendByteRequest(RequestChannel& channel, GameRequest type, uint8_t value);
bool SendKindValueRequest(RequestChannel& channel, GameRequest type, uint8_t kind, uint32_t value);
bool SendKindValuesRequest(RequestChannel& channel, GameRequest type, uint8_t kind, uint32_t a, uint32_t b);

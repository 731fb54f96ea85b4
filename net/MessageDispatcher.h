#pragma once

#include "net/GameMessageHandlers.h"
#include "net/GameMessageType.h"

#include <array>
#include <cstdint>

class PacketReader;

// The table of server message handlers that the layers above the socket attach, one
// plain function per message type; each reaches the model and the subsystems it
// tells through their service slots, so it needs no object of its own. A type
// above the highest message type cannot be attached and is never dispatched; a
// type without an attached handler is left to the connection's own slot.
class MessageDispatcher {
public:
    using Handler = void (*)(PacketReader& message);

    // Attaching again replaces the handler; a null handler detaches it. A value
    // outside the protocol's types is not attached.
    void Attach(GameMessage message, Handler handler);
    // Hands the message body to the type's handler; false when none is attached.
    bool Dispatch(uint16_t type, PacketReader& message) const;
    bool HasHandler(uint16_t type) const;

private:
    std::array<Handler, GameMessageHandlers::kHighestType + 1> handlers_ {};
};

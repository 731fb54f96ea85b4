#pragma once

#include "net/GameMessageType.h"

#include <cstdint>

class PacketReader;

// The handler slots of the game connection's dispatcher: one virtual operation per
// server message type that has a handler, reading the message body from the reader
// it is given. A slot whose handler is not overridden ignores its message, as the
// protocol treats any type without a handler; the game connection overrides the
// slots as their handlers are built.
class GameMessageHandlers {
public:
    static constexpr uint16_t kHighestType = kHighestGameMessage;

    using Handler = void (GameMessageHandlers::*)(PacketReader& message);
    // The slot of a type, or null for a type without a handler.
    static Handler SlotFor(uint16_t type);

protected:
    virtual ~GameMessageHandlers() = default;

#define KV_DECLARE_HANDLER(type, name) virtual void Handle##name(PacketReader& message);
    KV_GAME_MESSAGES(KV_DECLARE_HANDLER)
#undef KV_DECLARE_HANDLER
};

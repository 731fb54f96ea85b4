/*
 * Keeps function pointers in a table indexed by message type; HasHandler tests both range and
 * null, so Dispatch can index without a further check.
 */
#include "net/MessageDispatcher.h"

void MessageDispatcher::Attach(GameMessage message, Handler handler)
{
    uint16_t type = TypeOf(message);
    if (type < handlers_.size())
        handlers_[type] = handler;
}

bool MessageDispatcher::Dispatch(uint16_t type, PacketReader& message) const
{
    if (!HasHandler(type))
        return false;
    handlers_[type](message);
    return true;
}

bool MessageDispatcher::HasHandler(uint16_t type) const
{
    return type < handlers_.size() && handlers_[type] != nullptr;
}

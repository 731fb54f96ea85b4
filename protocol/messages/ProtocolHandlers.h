#pragma once

class MessageDispatcher;

// Attaches the handler of every server message type that the protocol layer reads,
// group by group; the composition root calls it for each new game connection.
namespace ProtocolHandlers {
void AttachAll(MessageDispatcher& dispatcher);
}  // namespace ProtocolHandlers

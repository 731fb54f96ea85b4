#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that become chat-bar lines and news: a player's or
// the server's text, the combat log and the scan results.
namespace ChatMessages {
void HandleCommunication(PacketReader& message);
void HandleCombatLog(PacketReader& message);
void HandleScanResults(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace ChatMessages

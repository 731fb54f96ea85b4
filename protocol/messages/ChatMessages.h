#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that become chat-bar lines and news: a player's or
// the server's text, the combat log and the scan results.
namespace ChatMessages {
// u32 flags, long text line.
void HandleCommunication(PacketReader& message);
// u8 kind: one news event shown as a chat line (u8 event kind, u32 time, string captain, string target, four u32
// values, u32 corporation id, string corporation name, f32 experience change), or the news screen's lists (bool clear,
// long text developer news, then the personal and the galactic event lists, each a u32 count of events and a u8
// trailer).
void HandleCombatLog(PacketReader& message);
// u8 kind: a scan list of entries, each after a u8 marker (star systems: u32 system, u32 value; bodies: u32 system,
// u32 planet, u32 moon, u32 value) up to the end marker, or one u32 value.
void HandleScanResults(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace ChatMessages

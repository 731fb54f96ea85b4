#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the server's notices: coded notices, location notices and the
// client's notice text.
namespace NoticeMessages {
// u8 notice code.
void HandleServerNotice(PacketReader& message);
// u8 code: 2 a catalogue line, 65 to 84 an augment's line.
void HandleCatalogueNotice(PacketReader& message);
// u8 kind, f32 value, u32 word (a new send key for some kinds), u32 star-system id.
void HandlePortData(PacketReader& message);
// u32 flag, long text.
void HandleNoticeText(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace NoticeMessages

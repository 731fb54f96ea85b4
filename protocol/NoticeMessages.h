#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the server's notices: coded notices, location notices and the
// client's notice text.
namespace NoticeMessages {
void HandleServerNotice(PacketReader& message);
void HandleCatalogueNotice(PacketReader& message);
void HandlePortData(PacketReader& message);
void HandleNoticeText(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace NoticeMessages

#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the answers to the port, star-dock, bar, trade and store screens.
namespace StationMessages {
void HandleResourceConversion(PacketReader& message);
void HandleMessage26(PacketReader& message);
void HandleMessage27(PacketReader& message);
void HandleTradeOffer(PacketReader& message);
void HandleMessage46(PacketReader& message);
void HandleLoungeResult(PacketReader& message);
void HandleMessage67(PacketReader& message);
void HandleNameResponse(PacketReader& message);
void HandleMessage90(PacketReader& message);
void HandleMessage92(PacketReader& message);

void Attach(MessageDispatcher& dispatcher);
}  // namespace StationMessages

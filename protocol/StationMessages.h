#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the answers to the port, star-dock, bar, trade and store screens.
namespace StationMessages {
void HandleResourceConversion(PacketReader& message);
void HandleBankResult(PacketReader& message);
void HandlePoliceResult(PacketReader& message);
void HandleTradeOffer(PacketReader& message);
void HandleTradeablePlanets(PacketReader& message);
void HandleLoungeResult(PacketReader& message);
void HandleRobberyResult(PacketReader& message);
void HandleNameResponse(PacketReader& message);
void HandleStoreMinimumPurchase(PacketReader& message);
void HandleReferralCodeResult(PacketReader& message);

void Attach(MessageDispatcher& dispatcher);
}  // namespace StationMessages

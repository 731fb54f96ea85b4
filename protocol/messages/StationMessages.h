#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the answers to the port, star-dock, bar, trade and store screens.
namespace StationMessages {
// u8 result, u32 value.
void HandleResourceConversion(PacketReader& message);
// u8 result (0 deposited, 1 too few credits to deposit, 2 withdrawn, 3 too few credits in the account), u32 value.
void HandleBankResult(PacketReader& message);
// u8 result, u32 value (not for result 2), then by result the bounty list (u16 count; per bounty u32 character id,
// string name, f32 bounty, u32 value) or a sighting (string criminal name, i32 star system).
void HandlePoliceResult(PacketReader& message);
// u8 kind, u32 partner id, u8 value, u32 amount, string partner name, bool flag, u32 second value.
void HandleTradeOffer(PacketReader& message);
// u32 count; per planet bool (unused), u16 planet index, u16 moon index, string star-system name.
void HandleTradeablePlanets(PacketReader& message);
// u8 kind, u32 value, then by kind a bar answer (string text, string, i32 star system, u32, u32, string place name) or
// a dice game (u32 die, u32 value).
void HandleLoungeResult(PacketReader& message);
// u8 result.
void HandleRobberyResult(PacketReader& message);
// u8 result, f32 amount, u32 value.
void HandleNameResponse(PacketReader& message);
// u8 minimum purchase.
void HandleStoreMinimumPurchase(PacketReader& message);
// u8 result.
void HandleReferralCodeResult(PacketReader& message);

void Attach(MessageDispatcher& dispatcher);
}  // namespace StationMessages

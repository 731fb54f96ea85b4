#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages about characters, corporations and ships: the
// player's status and other players' profiles, corporation details and lists, the
// captains in the star system, the player's ship record and any ship's appearance.
namespace CharacterMessages {
// u32 mode, u32 corporation id, string name, u8 (unused), u8 count and that many members (string name, u32, u32,
// bool), f32 A, f32 B, u32 count and that many members, u32 C, u32 D, u32 E, f32 F, long text description, long text
// second text.
void HandlePlayerStats(PacketReader& message);
// u32 character id, then the character's status update (also read as the character screen's profile).
void HandleCharacterUpdate(PacketReader& message);
// bool open, u32 character id, then the character record.
void HandleCharacterList(PacketReader& message);
// u32 character id, u32 experience, i32 reputation, bool female, u32 corporation, u32 ranking position, u32 ranking
// tier.
void HandleCorpAffiliation(PacketReader& message);
// u8 result code, u32 value.
void HandleCorpResult(PacketReader& message);
// u16 count; per corporation u32 id, f32 value, string name.
void HandleEmployers(PacketReader& message);
// the player's ship record.
void HandleShipRecord(PacketReader& message);
// u32 object id, u8 hull type, f32 shields, u32 A, u32 B, u32 count and that many u32 equipment codes, u32 count and
// that many modules (u32 item, u8 grade), u32 value, u8 paint.
void HandlePaintJob(PacketReader& message);
// the player ship's modules.
void HandleShipModules(PacketReader& message);
// u32 kind, f32 new experience, f32 new reputation, u32 subject id, f32 amount, f32 change.
void HandleReputationChange(PacketReader& message);
// u8 mode, u32 count; per captain u32 character id, u32 object id, u32 experience, i32 reputation, string name, bool
// female, bool active, u32 ranking position, u32 ranking tier, u32 value.
void HandleCaptainsInSystem(PacketReader& message);
// u32 warp fuel left.
void HandleLowFuelWarning(PacketReader& message);
// bool open, u32 character id, then the ship information: string, string, u8 hull type, u32, u32, the fitted items
// (u32 item, u8 grade, u32 value), a count of (u32, u8) pairs, u8 paint, u32 value, u32 item, u8 grade.
void HandleShipStatus(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace CharacterMessages

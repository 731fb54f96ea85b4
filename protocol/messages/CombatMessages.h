#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages of fights in space: weapons fired and hitting,
// batches of projectiles, mines, domes, pickups, duels, the escape pod, the player
// ship's status and the radar's portraits.
namespace CombatMessages {
// u32 ship object id, u32 weapon selector, u32 value, u32 server time stamp.
void HandleMountedWeaponFire(PacketReader& message);
// u32 server time stamp, u32 shields, f32 energy, u32 (unused), bool (unused), bool flag, f32 engine stop, f32 forced
// turn.
void HandleShipEquipment(PacketReader& message);
// u32 notice kind, f32 value, u32 object id of the other party, u32 value.
void HandleDuelNotice(PacketReader& message);
// u32 server time stamp, u8 filler code and the filler bytes it counts, u32 shooter id, u8 weapon, u32 mode, u32
// target id, u32 value, f32 values by mode, u32, u32 sequence, f32 time.
void HandleWeaponFire(PacketReader& message);
// no body: the player's escape pod was launched.
void HandleEscapePod(PacketReader& message);
// u32 mine object id, u32 value (0 when missing).
void HandleMineState(PacketReader& message);
// u32 id of the alien that turns into a pick-up.
void HandlePickups(PacketReader& message);
// u32 portrait index, u32 portrait layer mask, u32 value.
void HandleRadarPortrait(PacketReader& message);
// u32 dome object id, u32 value, f32 x, f32 y, u32 server time stamp, u8 flag (1 when missing), u8 strength (0 when
// missing), u8 extra (0 when missing).
void HandleDomeShot(PacketReader& message);
// u32 server time stamp, u32 count; per bullet f32 x, f32 y, f32 vx, f32 vy, u32 shooter id, u32 value, u8 kind.
void HandleBulkBullets(PacketReader& message);

// A dome shot's strength: below 200 it becomes 200, or 202 plus the colony's
// galaxy setting level when that level is 2 or more.
int DomeShotStrength(int strength, int colonyLevel);

void Attach(MessageDispatcher& dispatcher);
}  // namespace CombatMessages

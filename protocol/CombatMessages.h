#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages of fights in space: weapons fired and hitting,
// batches of projectiles, mines, domes, pickups, duels, the escape pod, the player
// ship's status and the radar's portraits.
namespace CombatMessages {
void HandleMountedWeaponFire(PacketReader& message);
void HandleShipEquipment(PacketReader& message);
void HandleDuelNotice(PacketReader& message);
void HandleWeaponFire(PacketReader& message);
void HandleEscapePod(PacketReader& message);
void HandleMineState(PacketReader& message);
void HandlePickups(PacketReader& message);
void HandleRadarPortrait(PacketReader& message);
void HandleDomeShot(PacketReader& message);
void HandleBulkBullets(PacketReader& message);

// A dome shot's strength: below 200 it becomes 200, or 202 plus the colony's
// galaxy setting level when that level is 2 or more.
int DomeShotStrength(int strength, int colonyLevel);

void Attach(MessageDispatcher& dispatcher);
}  // namespace CombatMessages

#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages about characters, corporations and ships: the
// player's status and other players' profiles, corporation details and lists, the
// captains in the star system, the player's ship record and any ship's appearance.
namespace CharacterMessages {
void HandlePlayerStats(PacketReader& message);
void HandleCharacterUpdate(PacketReader& message);
void HandleCharacterList(PacketReader& message);
void HandleCorpAffiliation(PacketReader& message);
void HandleCorpResult(PacketReader& message);
void HandleEmployers(PacketReader& message);
void HandleShipRecord(PacketReader& message);
void HandlePaintJob(PacketReader& message);
void HandleShipModules(PacketReader& message);
void HandleReputationChange(PacketReader& message);
void HandleCaptainsInSystem(PacketReader& message);
void HandleLowFuelWarning(PacketReader& message);
void HandleShipStatus(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace CharacterMessages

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
void HandleMessage23(PacketReader& message);
void HandleEmployers(PacketReader& message);
void HandleMessage31(PacketReader& message);
void HandlePaintJob(PacketReader& message);
void HandleMessage33(PacketReader& message);
void HandleReputationChange(PacketReader& message);
void HandleMessage44(PacketReader& message);
void HandleLowFuelWarning(PacketReader& message);
void HandleMessage98(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace CharacterMessages

#pragma once

class MessageDispatcher;
class PacketReader;
struct MovementState;

// The handlers of the messages that move the player between places and create,
// move, label and remove the objects of the in-space session.
namespace SpaceMessages {
void HandleLocationChange(PacketReader& message);
void HandleNewObject(PacketReader& message);
void HandleObjectRemoved(PacketReader& message);
void HandleRemoveObjectsOfType(PacketReader& message);
void HandleObjectLabel(PacketReader& message);
void HandleObjectJump(PacketReader& message);
void HandleMovementState(PacketReader& message);
void HandleTurrets(PacketReader& message);

// A movement state as both the message and the movement datagram carry it (after
// the datagram's kind byte); false when the reader could not read it whole.
bool ReadMovementState(PacketReader& reader, MovementState& state);
// Hands a movement state to the session when it is for the player's location and
// its position lies inside the playing field.
void ApplyMovementState(const MovementState& state);

void Attach(MessageDispatcher& dispatcher);
}  // namespace SpaceMessages

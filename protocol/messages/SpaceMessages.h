#pragma once

class MessageDispatcher;
class PacketReader;
struct MovementState;

// The handlers of the messages that move the player between places and create,
// move, label and remove the objects of the in-space session.
namespace SpaceMessages {
// u8 kind, u32 place, u32 value B, u32 value C, u32 value D, f32 x, f32 y; a field the message ends before
// reads as 0.
void HandleLocationChange(PacketReader& message);
// u32 server time stamp, u16 kind, u32 object id, u16 object type, u32 value, the object's record by kind, then u32
// count and that many u32 list values.
void HandleNewObject(PacketReader& message);
// u32 object id, i32 fallback object id.
void HandleObjectRemoved(PacketReader& message);
// i32 object type (-1 all types), bool keep.
void HandleRemoveObjectsOfType(PacketReader& message);
// u32 object id, string label text.
void HandleObjectLabel(PacketReader& message);
// i32 object id, f32 x, f32 y.
void HandleObjectJump(PacketReader& message);
// u32 server time stamp, u32 location id, u32 object id, f32 x, f32 y, f32 vx, f32 vy, u8 heading, u8 A, u8 B.
void HandleMovementState(PacketReader& message);
// u16 count, u32 object type, u32 owner value, u32 team, u32 count and that many u32 list values; per turret u32 id,
// u8 grid x, u8 grid y, u8 heading, u8 kind.
void HandleTurrets(PacketReader& message);

// A movement state as both the message and the movement datagram carry it (after
// the datagram's kind byte); false when the reader could not read it whole.
bool ReadMovementState(PacketReader& reader, MovementState& state);
// Hands a movement state to the session when it is for the player's location and
// its position lies inside the playing field.
void ApplyMovementState(const MovementState& state);

void Attach(MessageDispatcher& dispatcher);
}  // namespace SpaceMessages

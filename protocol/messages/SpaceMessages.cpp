/*
 * Turns messages about places, objects, movement and turrets into calls on the in-space roles.
 * Fields are read into a local record first, and the role is called only once the required part
 * has been read; optional tails keep their defaults when missing. ReadMovementState and
 * ApplyMovementState are separate so that a movement datagram can use the same layout and the same
 * checks as the message. Stamps become ages through ServerTime::Lag when the message is handled.
 */
#include "protocol/messages/SpaceMessages.h"

#include "engine/core/Log.h"
#include "game/records/CountFits.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/Reach.h"
#include "protocol/messages/ServerTime.h"
#include "protocol/roles/RequestClient.h"
#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/SpaceObjects.h"

#include <cstdio>

namespace {

// The longest list an object message may carry; a longer one is not read.
constexpr uint32_t kMaxObjectList = 200;
// Positions beyond this are outside every playing field.
constexpr float kFieldLimit = 10000.0f;
// A turret stands in the middle of its 128-unit grid cell.
constexpr float kTurretCell = 128.0f;
// The bytes of one turret row: a 4-byte id and four single bytes for grid x, grid y, heading and
// kind. It must change together with the reads in HandleTurrets.
constexpr size_t kTurretBytes = 8;

bool InsideField(float value)
{
    // NaN fails both comparisons and so counts as outside.
    return value >= -kFieldLimit && value <= kFieldLimit;
}

SpaceObjects* Objects(const char* call)
{
    return Reach<SpaceObjects>("SpaceObjects", call);
}

}  // namespace

namespace SpaceMessages {

void HandleLocationChange(PacketReader& message)
{
    // Cleared before anything is read, so even a message that is cut short ends the pending leave.
    if (RequestClient* client = Reach<RequestClient>("RequestClient", "HandleLocationChange"))
        client->SetLeavePending(false);
    LocationChange change;
    message.ReadU8(change.kind);
    message.ReadU32(change.place);
    message.ReadU32(change.b);
    if (message.Failed())
        return;
    // The shorter forms stop after the third value; what they leave out stays 0.
    message.ReadU32(change.c);
    message.ReadU32(change.d);
    message.ReadFloat(change.x);
    message.ReadFloat(change.y);
    if (SpaceClient* client = Reach<SpaceClient>("SpaceClient", "HandleLocationChange"))
        client->ChangeLocation(change);
}

void HandleNewObject(PacketReader& message)
{
    Brisk::DebugLine("handlenewobject\n");
    SpaceObjectRecord record;
    uint32_t stamp = 0;
    message.ReadU32(stamp);
    message.ReadU16(record.kind);
    message.ReadU32(record.id);
    message.ReadU16(record.type);
    // The number of values is fixed by the record, and all of them are required; only the list
    // after them may be missing.
    for (uint32_t& value : record.values)
        message.ReadU32(value);
    if (message.Failed())
        return;
    record.lag = ServerTime::Lag(stamp);
    // The object stands without its list when the list is too long or cut short.
    // A count of 0 is an empty list: the vector reader would take a count of its own.
    uint32_t count = 0;
    // The limit is tested before the list is read. A count of 201 leaves hasList unset and the
    // list empty, yet the object is still created or updated.
    if (message.ReadU32(count) && count <= kMaxObjectList && (count == 0 || message.ReadU32Vector(record.list, count)))
        record.hasList = true;
    else
        record.list.clear();
    if (SpaceObjects* objects = Objects("HandleNewObject"))
        objects->CreateOrUpdate(record);
}

void HandleObjectRemoved(PacketReader& message)
{
    uint32_t id = 0;
    int32_t fallback = 0;
    message.ReadU32(id);
    message.ReadI32(fallback);
    if (message.Failed())
        return;
    if (SpaceObjects* objects = Objects("HandleObjectRemoved"))
        objects->RemoveObject(id, fallback);
}

void HandleRemoveObjectsOfType(PacketReader& message)
{
    // An empty message clears every type.
    int32_t type = -1;
    bool keep = false;
    message.ReadI32(type);
    message.ReadBool(keep);
    if (SpaceObjects* objects = Objects("HandleRemoveObjectsOfType"))
        objects->RemoveObjectsOfType(type, keep);
}

void HandleObjectLabel(PacketReader& message)
{
    uint32_t id = 0;
    std::string text;
    message.ReadU32(id);
    message.ReadString(text);
    if (message.Failed())
        return;
    if (SpaceObjects* objects = Objects("HandleObjectLabel"))
        objects->SetLabel(id, text);
}

void HandleObjectJump(PacketReader& message)
{
    int32_t id = -1;
    float x = 0.0f, y = 0.0f;
    message.ReadI32(id);
    message.ReadFloat(x);
    message.ReadFloat(y);
    if (message.Failed())
        return;
    if (SpaceObjects* objects = Objects("HandleObjectJump"))
        objects->JumpObject(id, x, y);
}

bool ReadMovementState(PacketReader& reader, MovementState& state)
{
    reader.ReadU32(state.stamp);
    reader.ReadU32(state.location);
    reader.ReadU32(state.objectId);
    reader.ReadFloat(state.x);
    reader.ReadFloat(state.y);
    reader.ReadFloat(state.vx);
    reader.ReadFloat(state.vy);
    reader.ReadU8(state.heading);
    reader.ReadU8(state.a);
    reader.ReadU8(state.b);
    // One check after all the reads is enough, as the reader remembers a failure. The state may be
    // partly filled when this returns false, so callers must not apply it.
    return !reader.Failed();
}

void ApplyMovementState(const MovementState& state)
{
    SpaceObjects* objects = Objects("ApplyMovementState");
    // A state for another location is dropped, for instance one that arrives after the player has
    // moved on.
    if (!objects || state.location != objects->PlayerLocation())
        return;
    // A position outside the limits, or one that is NaN, drops the whole state; it is not clamped
    // to the edge.
    if (!InsideField(state.x) || !InsideField(state.y))
        return;
    objects->ApplyMovement(state, ServerTime::Lag(state.stamp));
}

void HandleMovementState(PacketReader& message)
{
    MovementState state;
    if (ReadMovementState(message, state))
        ApplyMovementState(state);
}

void HandleTurrets(PacketReader& message)
{
    uint16_t count = 0;
    if (!message.ReadU16(count) || count == 0)
        return;
    // Type, owner, team and list are sent once and copied into every turret; the rows below fill
    // in only what differs.
    TurretRecord shared;
    uint32_t listCount = 0;
    message.ReadU32(shared.objectType);
    message.ReadU32(shared.ownerValue);
    message.ReadU32(shared.team);
    message.ReadU32(listCount);
    // The size test comes first, so an oversized list is not read. Marking the message failed
    // sends this case through the same exit as a short read.
    if (listCount > 255 || !message.ReadU32Vector(shared.list, listCount))
        message.MarkFailed();
    // The count comes from the message, so it is checked against the row size before a vector of
    // that length is made.
    if (message.Failed() || !CountFits(message, count, kTurretBytes))
        return;
    std::vector<TurretRecord> turrets(count, shared);
    for (TurretRecord& turret : turrets) {
        uint8_t gridX = 0, gridY = 0;
        message.ReadU32(turret.id);
        message.ReadU8(gridX);
        message.ReadU8(gridY);
        message.ReadU8(turret.heading);
        message.ReadU8(turret.kind);
        // The middle of the cell is half a cell past its corner: grid x 3 gives 3 * 128 + 64 =
        // 448.
        turret.x = gridX * kTurretCell + kTurretCell / 2;
        turret.y = gridY * kTurretCell + kTurretCell / 2;
    }
    SpaceObjects* objects = Objects("HandleTurrets");
    if (!objects)
        return;
    for (const TurretRecord& turret : turrets)
        objects->AddTurret(turret);
}

void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::LocationChange, HandleLocationChange);
    dispatcher.Attach(GameMessage::NewObject, HandleNewObject);
    dispatcher.Attach(GameMessage::ObjectRemoved, HandleObjectRemoved);
    dispatcher.Attach(GameMessage::RemoveObjectsOfType, HandleRemoveObjectsOfType);
    dispatcher.Attach(GameMessage::ObjectLabel, HandleObjectLabel);
    dispatcher.Attach(GameMessage::ObjectJump, HandleObjectJump);
    dispatcher.Attach(GameMessage::MovementState, HandleMovementState);
    dispatcher.Attach(GameMessage::Turrets, HandleTurrets);
}

}  // namespace SpaceMessages

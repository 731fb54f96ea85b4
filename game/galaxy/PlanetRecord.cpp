#include "game/galaxy/PlanetRecord.h"

#include "net/PacketReader.h"

bool PlanetRecord::Read(PacketReader& packet)
{
    uint8_t flag = 1;
    packet.ReadU8(flag);
    noData = flag != 0;
    if (noData)
        return !packet.Failed();
    packet.ReadU8(planetType);
    packet.ReadU8(look);
    packet.ReadFloat(size);
    packet.ReadFloat(x);
    packet.ReadFloat(y);
    packet.ReadI32(surfaceValue);
    packet.ReadBool(orbitsPlanet);
    packet.ReadI32(objectId);
    packet.ReadU8(ownerKind);
    if (ownerKind == 2) {
        packet.ReadI32(owner);
        packet.ReadI32(corporation);
    }
    return !packet.Failed();
}

bool SurfaceObjectRecord::Read(PacketReader& packet)
{
    uint8_t bytes[4] = {};
    for (uint8_t& byte : bytes)
        packet.ReadU8(byte);
    column = bytes[0];
    row = bytes[1];
    kind = bytes[2];
    grade = bytes[3];
    packet.ReadI32(id);
    packet.ReadI32(owner);
    packet.ReadI32(team);
    uint32_t count = 0;
    ids.clear();
    if (!packet.ReadU32(count))
        return false;
    // A zero count would make the vector reader take a count of its own.
    if (count > 0)
        packet.ReadU32Vector(ids, count);
    return !packet.Failed();
}

bool DefenceRecord::Read(PacketReader& packet)
{
    packet.ReadI32(status);
    packet.ReadI32(corporation);
    packet.ReadI32(defenceOwner);
    packet.ReadI32(owner);
    packet.ReadFloat(strength);
    packet.ReadI32(cannonA);
    packet.ReadI32(cannonB);
    packet.ReadU8(cannonLeadLevel);
    packet.ReadU8(cannonAimLevel);
    packet.ReadU8(surfaceFlag);
    uint32_t count = 0;
    if (!packet.ReadU32(count) || count > packet.Remaining() / SurfaceObjectRecord::MinimumSize)
        return false;
    objects.assign(count, {});
    for (SurfaceObjectRecord& object : objects)
        object.Read(packet);
    return !packet.Failed();
}

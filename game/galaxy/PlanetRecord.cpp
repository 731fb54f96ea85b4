#include "game/galaxy/PlanetRecord.h"

#include "net/PacketReader.h"

#include <cstdint>

bool PlanetRecord::ReadFieldByField(PacketReader& packet)
{
    // Read into locals and stored together after: a byte stored into the record
    // between two reads may alias the reader, so the reader's position was loaded
    // again for every field. Each field ends as the reads one by one left it.
    uint8_t newType = planetType;
    uint8_t newLook = look;
    float newSize = size;
    float newX = x;
    float newY = y;
    int32_t newSurfaceValue = surfaceValue;
    bool newOrbitsPlanet = orbitsPlanet;
    int32_t newObjectId = objectId;
    uint8_t newOwnerKind = ownerKind;
    int32_t newOwner = owner;
    int32_t newCorporation = corporation;
    packet.ReadU8(newType);
    packet.ReadU8(newLook);
    packet.ReadFloat(newSize);
    packet.ReadFloat(newX);
    packet.ReadFloat(newY);
    packet.ReadI32(newSurfaceValue);
    packet.ReadBool(newOrbitsPlanet);
    packet.ReadI32(newObjectId);
    packet.ReadU8(newOwnerKind);
    if (newOwnerKind == 2) {
        packet.ReadI32(newOwner);
        packet.ReadI32(newCorporation);
    }
    planetType = newType;
    look = newLook;
    size = newSize;
    x = newX;
    y = newY;
    surfaceValue = newSurfaceValue;
    orbitsPlanet = newOrbitsPlanet;
    objectId = newObjectId;
    ownerKind = newOwnerKind;
    owner = newOwner;
    corporation = newCorporation;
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

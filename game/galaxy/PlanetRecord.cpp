#include "game/galaxy/PlanetRecord.h"

#include "net/PacketReader.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace {

// The record's bytes after its no-data flag: type, look, size, x, y, surface value,
// orbit flag, object id and owner kind; owner and corporation follow for kind 2.
constexpr size_t kPlanetFixedBytes = 24;
constexpr size_t kPlanetOwnerBytes = 8;
constexpr size_t kPlanetOwnerKindAt = 23;

}  // namespace

bool PlanetRecord::Read(PacketReader& packet)
{
    uint8_t flag = 1;
    packet.ReadU8(flag);
    noData = flag != 0;
    if (noData)
        return !packet.Failed();
    // A whole record is checked once and taken straight from the bytes: the planet
    // lists of a log-in hold thousands of records, and a check per field was a large
    // share of reading them. A short record goes field by field below and ends as
    // those reads leave it.
    if (packet.Remaining() >= kPlanetFixedBytes) {
        const uint8_t* at = packet.Data() + packet.Position();
        const uint8_t kind = at[kPlanetOwnerKindAt];
        const size_t length = kind == 2 ? kPlanetFixedBytes + kPlanetOwnerBytes : kPlanetFixedBytes;
        if (packet.Remaining() >= length) {
            planetType = at[0];
            look = at[1];
            size = std::bit_cast<float>(PacketReader::LoadU32(at + 2));
            x = std::bit_cast<float>(PacketReader::LoadU32(at + 6));
            y = std::bit_cast<float>(PacketReader::LoadU32(at + 10));
            surfaceValue = static_cast<int32_t>(PacketReader::LoadU32(at + 14));
            orbitsPlanet = at[18] != 0;
            objectId = static_cast<int32_t>(PacketReader::LoadU32(at + 19));
            ownerKind = kind;
            if (kind == 2) {
                owner = static_cast<int32_t>(PacketReader::LoadU32(at + kPlanetFixedBytes));
                corporation = static_cast<int32_t>(PacketReader::LoadU32(at + kPlanetFixedBytes + 4));
            }
            packet.Skip(length);
            return !packet.Failed();
        }
    }
    return ReadFieldByField(packet);
}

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

#include "game/galaxy/AsteroidBeltRecord.h"

#include "net/PacketReader.h"

bool AsteroidBeltRecord::Read(PacketReader& packet)
{
    uint32_t count = 0;
    cells.clear();
    // A zero count would make the vector reader take a count of its own.
    if (packet.ReadU32(count) && count > 0)
        packet.ReadByteVector(cells, count);
    packet.ReadFloat(radius);
    packet.ReadFloat(width);
    packet.ReadFloat(x);
    packet.ReadFloat(y);
    packet.ReadU32(id);
    return !packet.Failed();
}

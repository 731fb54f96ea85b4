/*
 * Decodes a belt in its fixed order: cell count, cells, four floats and the id.
 */
#include "game/galaxy/AsteroidBeltRecord.h"

#include "net/PacketReader.h"

bool AsteroidBeltRecord::Read(PacketReader& packet)
{
    uint32_t count = 0;
    cells.clear();
    if (!packet.ReadU32(count))
        return false;
    // Checked before the cells are read, so a bad count never sizes the vector.
    if (count < 1 || count > MaxCells) {
        packet.MarkFailed();
        return false;
    }
    packet.ReadByteVector(cells, count);
    packet.ReadFloat(radius);
    packet.ReadFloat(width);
    packet.ReadFloat(x);
    packet.ReadFloat(y);
    packet.ReadU32(id);
    return !packet.Failed();
}

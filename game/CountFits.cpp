#include "game/CountFits.h"

#include "net/PacketReader.h"

#include <vector>

bool CountFits(PacketReader& reader, uint64_t count, size_t minimumBytes)
{
    if (minimumBytes == 0 || count <= reader.Remaining() / minimumBytes)
        return true;
    // A read of one byte more than remains fails and marks the reader, reading nothing.
    std::vector<uint8_t> none;
    reader.ReadByteVector(none, reader.Remaining() + 1);
    return false;
}

/*
 * Checks an item count taken from a message against the bytes left in it.
 */
#include "game/records/CountFits.h"

#include "net/PacketReader.h"


bool CountFits(PacketReader& reader, uint64_t count, size_t minimumBytes)
{
    // Dividing avoids the overflow count * minimumBytes could cause. With 10 bytes left and 4 per
    // item, 2 fits and 3 fails.
    if (minimumBytes == 0 || count <= reader.Remaining() / minimumBytes)
        return true;
    reader.MarkFailed();
    return false;
}

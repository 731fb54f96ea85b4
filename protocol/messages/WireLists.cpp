/*
 * Reads a count and its ids into a vector that is emptied first, so a refused count leaves the
 * caller an empty list.
 */
#include "protocol/messages/WireLists.h"

#include "game/records/CountFits.h"
#include "net/PacketReader.h"

#include <cstdint>

namespace WireLists {

bool ReadIds(PacketReader& message, std::vector<int>& out)
{
    out.clear();
    uint32_t count = 0;
    message.ReadU32(count);
    if (message.Failed() || !CountFits(message, count, 4))
        return false;
    // The count has passed the check, so the memory asked for is bounded by the message's size.
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0;
        message.ReadU32(id);
        out.push_back(static_cast<int>(id));
    }
    return !message.Failed();
}

}  // namespace WireLists

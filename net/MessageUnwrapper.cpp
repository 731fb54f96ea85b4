/*
 * Reads the type and, for a compressed body, swaps the caller's reader for one over the inflated
 * bytes.
 */
#include "net/MessageUnwrapper.h"

#include "net/PacketReader.h"

bool MessageUnwrapper::Unwrap(PacketReader& reader, uint16_t& type)
{
    if (!reader.ReadU16(type))
        return false;
    if (!(type & kCompressedFlag))
        return true;
    type &= static_cast<uint16_t>(~kCompressedFlag);
    uint16_t declared = 0;
    if (!reader.ReadU16(declared))
        return false;
    if (declared > capacity_) {
        inflated_ = std::make_unique_for_overwrite<uint8_t[]>(declared);
        capacity_ = declared;
    }
    size_t produced = 0;
    if (!inflater_.Inflate(reader.Data() + reader.Position(), reader.Remaining(), inflated_.get(), declared, produced))
        return false;
    // The new reader borrows inflated_, so it is valid only until Release or the next compressed
    // message reuses the buffer.
    reader = PacketReader(inflated_.get(), produced);
    return true;
}

/*
 * Reads the variable-length fields, each a count followed by data. Counts are checked against the
 * bytes left before anything is copied or allocated, and position_ moves on only past bytes that
 * were accepted.
 */
#include "net/PacketReader.h"

#include <bit>
#include <cstring>

bool PacketReader::ReadString(std::string& out)
{
    uint8_t n = 0;
    bool haveLength = ReadU8(n);
    // Without a length byte n is still 0, so this passes and the branch below empties out and
    // answers false.
    if (!Check(n))
        return false;
    if (n == 0) {
        out.clear();
        return haveLength;
    }
    const char* text = reinterpret_cast<const char*>(data_ + position_);
    // Text ends at the first zero byte, but the position still moves over all n bytes.
    out.assign(text, strnlen(text, n));
    position_ += n;
    return haveLength;
}

bool PacketReader::ReadBlob(std::vector<uint8_t>& out)
{
    out.clear();
    uint16_t n = 0;
    if (!ReadU16(n) || !Check(n))
        return false;
    out.assign(data_ + position_, data_ + position_ + n);
    position_ += n;
    return true;
}

bool PacketReader::ReadCount(size_t& count)
{
    if (count != 0)
        return true;
    uint16_t n = 0;
    if (!ReadU16(n))
        return false;
    count = n;
    return true;
}

bool PacketReader::ReadByteVector(std::vector<uint8_t>& out, size_t count)
{
    out.clear();
    if (!ReadCount(count) || !Check(count))
        return false;
    out.assign(data_ + position_, data_ + position_ + count);
    position_ += count;
    return true;
}

bool PacketReader::ReadU32Vector(std::vector<uint32_t>& out, size_t count)
{
    out.clear();
    if (!ReadCount(count))
        return false;
    // Dividing avoids an overflow in count * 4, and testing before resize means a false count
    // allocates nothing.
    if (count > Remaining() / 4) {
        failed_ = true;
        return false;
    }
    out.resize(count);
    for (uint32_t& value : out)
        ReadU32(value);
    return true;
}

bool PacketReader::ReadStringList(std::string& out, int max)
{
    out.clear();
    uint16_t count = 0;
    if (!ReadU16(count))
        return false;
    int chunks = max > 0 && max < count ? max : count;
    bool ok = true;
    for (int i = 0; i < chunks; ++i) {
        // Past the end every further chunk reads as nothing: stop counting them.
        if (Remaining() == 0) {
            failed_ = true;
            return false;
        }
        std::string chunk;
        // ReadString stands left of && so that it runs even after an earlier chunk failed.
        ok = ReadString(chunk) && ok;
        out += chunk;
    }
    return ok;
}

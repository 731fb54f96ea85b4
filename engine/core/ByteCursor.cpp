#include "engine/core/ByteCursor.h"

#include <cstring>

namespace Brisk {

const uint8_t* ByteCursor::Bytes(uint64_t count)
{
    if (!ok_ || count > Remaining()) {
        ok_ = false;
        position_ = size_;
        return nullptr;
    }
    const uint8_t* at = data_ + position_;
    position_ += size_t(count);
    return at;
}

uint8_t ByteCursor::U8()
{
    const uint8_t* at = Bytes(1);
    return at ? at[0] : 0;
}

uint32_t ByteCursor::U32()
{
    const uint8_t* at = Bytes(4);
    return at ? uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24 : 0;
}

uint64_t ByteCursor::U64()
{
    uint64_t low = U32();
    uint64_t high = U32();
    return ok_ ? low | high << 32 : 0;
}

float ByteCursor::F32()
{
    uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

void PutU8(std::string& out, uint8_t value)
{
    out.push_back(char(value));
}

void PutU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(value >> (8 * i)));
}

void PutU64(std::string& out, uint64_t value)
{
    PutU32(out, uint32_t(value));
    PutU32(out, uint32_t(value >> 32));
}

void PutF32(std::string& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

}  // namespace Brisk

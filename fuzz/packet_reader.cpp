// Runs the packet readers over arbitrary bytes in an arbitrary order: the first
// input byte says how many of the following bytes are reader choices, the rest is
// the message. No read may pass the message's end or claim more than it holds.
#include "net/PacketReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    size_t choices = std::min<size_t>(data[0] % 32, size - 1);
    const uint8_t* ops = data + 1;
    // An exactly sized copy, so that any read past the end is seen by the sanitizer.
    std::vector<uint8_t> message(data + 1 + choices, data + size);
    PacketReader reader(message.data(), message.size());
    for (size_t i = 0; i < choices; ++i) {
        uint8_t u8 = 0;
        uint16_t u16 = 0;
        uint32_t u32 = 0;
        int32_t i32 = 0;
        float f = 0;
        bool b = false;
        std::string text;
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> values;
        size_t before = reader.Position();
        switch (ops[i] % 11) {
        case 0:
            reader.ReadU8(u8);
            break;
        case 1:
            reader.ReadU16(u16);
            break;
        case 2:
            reader.ReadU32(u32);
            break;
        case 3:
            reader.ReadI32(i32);
            break;
        case 4:
            reader.ReadFloat(f);
            break;
        case 5:
            reader.ReadBool(b);
            break;
        case 6:
            reader.ReadString(text);
            if (text.size() > 255)
                std::abort();
            break;
        case 7:
            reader.ReadBlob(bytes);
            break;
        case 8:
            reader.ReadByteVector(bytes, ops[i] >> 4);
            break;
        case 9:
            reader.ReadU32Vector(values, ops[i] & 0x80 ? SIZE_MAX / 4 : 0);
            break;
        default:
            reader.ReadStringList(text, ops[i] >> 5);
            break;
        }
        if (reader.Position() < before || reader.Position() > reader.Length() || bytes.size() > message.size()
            || values.size() * 4 > message.size())
            std::abort();
    }
    return 0;
}

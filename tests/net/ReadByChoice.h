#pragma once

#include "net/PacketReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace NetTest {

// For tests and fuzz targets that run the packet readers in an order of their
// choosing: no GoogleTest here, so fuzz targets can include it too.

// What the reads of ReadByChoice write, for the caller's checks.
struct ReadOutputs {
    std::string text;
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> values;
};

// Does read number `choice` of the eleven PacketReader reads: 0 to 5 the fixed-size
// fields, 6 a string, 7 a blob, 8 a byte vector, 9 a u32 vector, 10 (and above) a
// string list. The count of reads 8 and 9 and the chunk limit of read 10 come from
// count(choice), asked only by those reads.
template <class Count>
void ReadByChoice(PacketReader& reader, unsigned choice, ReadOutputs& out, Count count)
{
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    int32_t i32 = 0;
    float f = 0;
    bool b = false;
    switch (choice) {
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
        reader.ReadString(out.text);
        break;
    case 7:
        reader.ReadBlob(out.bytes);
        break;
    case 8:
        reader.ReadByteVector(out.bytes, static_cast<size_t>(count(choice)));
        break;
    case 9:
        reader.ReadU32Vector(out.values, static_cast<size_t>(count(choice)));
        break;
    default:
        reader.ReadStringList(out.text, static_cast<int>(count(choice)));
        break;
    }
}

}  // namespace NetTest

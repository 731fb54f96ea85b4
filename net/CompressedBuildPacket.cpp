#include "net/CompressedBuildPacket.h"

#include <vector>
#include <zlib.h>

CompressedBuildPacket::CompressedBuildPacket(uint16_t type) : BuildPacket(PacketForm::Plain)
{
    AddU16(0);
    AddU16(type | kCompressedFlag);
    AddU16(0);
}

void CompressedBuildPacket::Finish()
{
    if (IsFinished() || IsBad())
        return;
    size_t rawLength = Size() - kCompressedHeaderSize;
    uLongf packedLength = compressBound(rawLength);
    std::vector<uint8_t> packed(packedLength);
    int result = compress2(packed.data(), &packedLength, Data() + kCompressedHeaderSize, rawLength, 5);
    if (result != Z_OK || packedLength > kCapacity - kCompressedHeaderSize) {
        SetSize(0);
        MarkBad();
        return;
    }
    SetSize(kCompressedHeaderSize);
    PutBytes(packed.data(), packedLength);
    PutU16At(0, static_cast<uint16_t>(Size()));
    PutU16At(4, static_cast<uint16_t>(rawLength));
    SetFinished();
}

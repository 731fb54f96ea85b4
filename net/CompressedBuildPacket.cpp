/*
 * Builds a message whose payload is gathered uncompressed behind a reserved header and replaced by
 * its compressed form in Finish, which then fills in both lengths.
 */
#include "net/CompressedBuildPacket.h"

#include "engine/core/FileUtil.h"

#include <vector>

CompressedBuildPacket::CompressedBuildPacket(uint16_t type)
    : BuildPacket(PacketForm::Plain)
{
    // The lengths at offsets 0 and 4 are placeholders, as neither is known before Finish.
    AddU16(0);
    AddU16(type | kCompressedFlag);
    AddU16(0);
}

void CompressedBuildPacket::Finish()
{
    if (IsFinished() || IsBad())
        return;
    // Must be taken before SetSize cuts the packet back, or the uncompressed length would be lost.
    size_t rawLength = Size() - kCompressedHeaderSize;
    std::vector<uint8_t> packed;
    // Compresses into a separate buffer because the result later overwrites the source bytes.
    bool compressed = Brisk::CompressBuffer(Data() + kCompressedHeaderSize, rawLength, packed, 5);
    if (!compressed || packed.size() > kCapacity - kCompressedHeaderSize) {
        SetSize(0);
        MarkBad();
        return;
    }
    SetSize(kCompressedHeaderSize);
    PutBytes(packed.data(), packed.size());
    // With 100 payload bytes that compress to 40, offset 0 receives 46 (the header counts) and
    // offset 4 receives 100.
    PutU16At(0, static_cast<uint16_t>(Size()));
    PutU16At(4, static_cast<uint16_t>(rawLength));
    SetFinished();
}

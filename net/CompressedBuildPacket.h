#pragma once

#include "net/BuildPacket.h"

// The compressed message form that the game client inflates, written by servers:
// u16 total length, u16 type with bit 15 set, u16 length of the payload before
// compression, then the payload compressed with zlib at level 5 (an empty payload
// too: its 8-byte stream, which the client inflates to an empty message). Fields
// are appended as to any packet; Finish compresses them. A payload that cannot be
// compressed into the 64000-byte capacity makes it bad.
class CompressedBuildPacket : public BuildPacket {
public:
    static constexpr uint16_t kCompressedFlag = 0x8000;
    static constexpr size_t kCompressedHeaderSize = 6;

    explicit CompressedBuildPacket(uint16_t type);

    void Finish() override;
};

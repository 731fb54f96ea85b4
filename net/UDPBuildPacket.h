#pragma once

#include "net/BuildPacket.h"

// One outgoing datagram: a first byte kind | sequence << 2 (kind in bits 0-1,
// sequence in bits 2-7, cut to 8 bits), then the fields. There is no length and no
// type header: the datagram's size is the bytes written, and nothing is masked.
class UDPBuildPacket : public BuildPacket {
public:
    UDPBuildPacket(uint8_t kind, uint32_t sequence);
};

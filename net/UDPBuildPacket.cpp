/*
 * Packs kind and sequence into the first byte: kind 1 with sequence 65 gives 261, cut to 5.
 */
#include "net/UDPBuildPacket.h"

UDPBuildPacket::UDPBuildPacket(uint8_t kind, uint32_t sequence)
    : BuildPacket(PacketForm::Plain)
{
    AddU8(static_cast<uint8_t>(kind | sequence << 2));
}

#pragma once

#include "net/BuildPacket.h"

#include <array>
#include <cstdint>
#include <vector>

// A ship record and a modules message as the server writes them, for the tests and
// the fuzzers' seeds.
namespace GameTest {

struct BayFields {
    uint8_t kind = 0;
    bool withDetails = false;
};

struct ShipFields {
    uint8_t model = 3;
    int32_t shields = 2500;
    std::array<int32_t, 12> cargo = {10, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<BayFields> bays = std::vector<BayFields>(64);
    int32_t holds = 120;
    std::array<int32_t, 3> tradeIn = {1000, 200, 30};
    uint8_t duelEnd = 0;
};

// Mode 1: every bay's kind and, when it has them, its seven detail values.
inline void WriteAllBays(BuildPacket& packet, const std::vector<BayFields>& bays)
{
    packet.AddU8(1);
    for (const BayFields& bay : bays) {
        packet.AddU8(bay.kind);
        packet.AddU8(bay.withDetails ? 1 : 0);
        if (bay.withDetails) {
            for (uint32_t value = 1; value <= 7; ++value)
                packet.AddU32(value);
        }
    }
}

// Mode 0: one bay emptied.
inline void WriteEmptiedBay(BuildPacket& packet, int32_t bay, int32_t kind)
{
    packet.AddU8(0);
    packet.AddU32(static_cast<uint32_t>(bay));
    packet.AddU32(static_cast<uint32_t>(kind));
}

inline void WriteShipRecord(BuildPacket& packet, const ShipFields& s)
{
    packet.AddU8(s.model);
    packet.AddU32(static_cast<uint32_t>(s.shields));
    for (int32_t amount : s.cargo)
        packet.AddU32(static_cast<uint32_t>(amount));
    WriteAllBays(packet, s.bays);
    packet.AddU32(static_cast<uint32_t>(s.holds));
    packet.AddU32(9);
    for (int32_t part : s.tradeIn)
        packet.AddU32(static_cast<uint32_t>(part));
    packet.AddU8(s.duelEnd);
    packet.AddU32(1);
    packet.AddU32(2);
}

}  // namespace GameTest

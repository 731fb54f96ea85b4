/*
 * Writes a mission record, and the progress record that wraps one, into a packet field by field. A
 * test changes the fields it cares about in a default-filled struct and passes it to a writer; the
 * order of the calls is the wire order, so it has to match what the readers consume.
 */
#pragma once

#include "net/BuildPacket.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A mission record as the server writes it, for the tests and the fuzzers' seeds.
namespace GameTest {

struct MissionFields {
    uint8_t kind = 4;
    std::string name = "Cargo run";
    std::string brief = "Carry ore.";
    // At 400 characters this text is longer than a one-byte length could count.
    std::string offer = std::string(400, 'o');
    bool withCompletion = true;
    std::string completion = "Well done.";
    int goals = 2;
    std::vector<std::pair<uint8_t, float>> rewards = {{0, 5000.0f}, {1, 250.0f}, {7, 3.0f}};
    std::vector<std::pair<uint8_t, int32_t>> pairs = {{1, -9}};
};

inline void WriteMission(BuildPacket& packet, const MissionFields& m)
{
    packet.AddU8(m.kind);
    packet.AddString(m.name);
    packet.AddLongText(m.brief);
    packet.AddLongText(m.offer);
    // The flag byte tells the reader whether a completion text follows. Writing the text without
    // it would shift every later field.
    packet.AddU8(m.withCompletion ? 1 : 0);
    if (m.withCompletion)
        packet.AddLongText(m.completion);
    // Counts travel as one byte, so a list here must stay within 255 entries or the count would no
    // longer match what follows.
    packet.AddU8(static_cast<uint8_t>(m.goals));
    for (int goal = 0; goal < m.goals; ++goal) {
        packet.AddU8(static_cast<uint8_t>(goal + 1));
        // Each value encodes its own position: slot 11 of the second goal is 11 * 10 + 1 = 111, so
        // a misplaced read shows up.
        for (uint32_t value = 0; value < 12; ++value)
            packet.AddU32(value * 10 + static_cast<uint32_t>(goal));
        packet.AddU32(100);
        packet.AddU32(200);
        packet.AddU32(300);
    }
    packet.AddU8(static_cast<uint8_t>(m.rewards.size()));
    for (const auto& [kind, amount] : m.rewards) {
        packet.AddU8(kind);
        packet.AddFloat(amount);
    }
    packet.AddU8(static_cast<uint8_t>(m.pairs.size()));
    for (const auto& [kind, value] : m.pairs) {
        packet.AddU8(kind);
        packet.AddU32(static_cast<uint32_t>(value));
    }
}

inline void WriteMissionProgress(BuildPacket& packet, const MissionFields& m)
{
    packet.AddU32(11);
    packet.AddU32(22);
    packet.AddU8(1);
    packet.AddU8(0);
    WriteMission(packet, m);
}

}  // namespace GameTest

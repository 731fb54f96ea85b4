/*
 * Writes character records and status updates field by field in the order the client reads them.
 * The field structs hold defaults that a test changes where it needs to, and the two writers turn
 * them into packet bytes. A status update ends with a whole character record, so a change to the
 * record's layout changes both messages. Some parts are optional, and the reader must learn from a
 * flag or from the client's state whether they are there.
 */
#pragma once

#include "net/BuildPacket.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A character record and a status update as the server writes them, for the tests
// and the fuzzers' seeds.
namespace GameTest {

struct CharacterFields {
    std::string name = "Jo ~Red~";
    std::string rankTitle = "Ensign";
    // Longer than 255 characters, so a length kept in one byte could not hold it.
    std::string quote = std::string(300, 'q');
    uint8_t portrait = 4;
    int32_t experience = 12000;
    int32_t reputation = -250;
    int32_t augments[3] = {3, 0, 8};
    int32_t corporation = 31;
    std::string corporationName = "Stellar Haulers";
    uint8_t stats[3] = {5, 6, 4};
    bool hidden = false;
    // Three placings packed by byte: 2 first places from bit 16 up, 1 second place in the next
    // byte and 3 top-ten finishes in the lowest.
    int32_t rebangPlacings = 0x00020103;
    int32_t achievementPoints = 77;
    int32_t counters[6] = {1, 2, 3, 4, 5, 6};
    float profileValue = 2.5f;
    int32_t secondsSinceOnline = -1;
    int32_t rankingPosition = 12;
    int32_t rankingTier = 1;
    std::string extraText = "extra";
    // A first place, a second place and a code with details in its higher bytes, so one list
    // covers these forms.
    std::vector<int32_t> awards = {1, 8, 40 | 3 << 8 | 1 << 16};
    std::vector<std::pair<int32_t, std::string>> contracts = {{40, "Allies"}, {41, "Friends"}};
    bool teamBattle = false;
    float rating = 1234.5f;
    int32_t badges = 8;
    int32_t daysUntilErasable = 30;
};

inline void WriteCharacterRecord(BuildPacket& packet, const CharacterFields& c)
{
    packet.AddString(c.name);
    packet.AddString(c.rankTitle);
    packet.AddLongText(c.quote);
    packet.AddU8(c.portrait);
    packet.AddU8(9);
    packet.AddU32(static_cast<uint32_t>(c.experience));
    // The cast keeps the bit pattern, so -250 travels as 0xFFFFFF06 and turns back into -250 when
    // read as signed.
    packet.AddU32(static_cast<uint32_t>(c.reputation));
    for (int32_t kind : c.augments)
        packet.AddU32(static_cast<uint32_t>(kind));
    packet.AddU32(static_cast<uint32_t>(c.corporation));
    packet.AddString(c.corporationName);
    packet.AddU32(0);
    packet.AddString("unused");
    for (uint8_t stat : c.stats)
        packet.AddU8(stat);
    packet.AddU8(1);
    packet.AddU8(c.hidden ? 1 : 0);
    // The flag goes out just before this, so the reader knows whether the two values follow. It
    // also governs the award list further down, and both places must agree.
    if (!c.hidden) {
        packet.AddU32(static_cast<uint32_t>(c.rebangPlacings));
        packet.AddU32(static_cast<uint32_t>(c.achievementPoints));
    }
    for (int32_t counter : c.counters)
        packet.AddU32(static_cast<uint32_t>(counter));
    packet.AddFloat(c.profileValue);
    packet.AddU32(static_cast<uint32_t>(c.secondsSinceOnline));
    packet.AddU32(static_cast<uint32_t>(c.rankingPosition));
    packet.AddU32(static_cast<uint32_t>(c.rankingTier));
    packet.AddString(c.extraText);
    if (!c.hidden) {
        packet.AddU32(static_cast<uint32_t>(c.awards.size()));
        for (int32_t award : c.awards)
            packet.AddU32(static_cast<uint32_t>(award));
    }
    // Four 32-bit values follow the award list when there are no contracts and no team battle
    // part. ClientCharacterTest finds the award count by that distance from the end, so a value
    // added here moves it.
    packet.AddU32(static_cast<uint32_t>(c.contracts.size()));
    for (const auto& [id, name] : c.contracts) {
        packet.AddU32(static_cast<uint32_t>(id));
        packet.AddString(name);
    }
    packet.AddU32(5);
    // Nothing in the record announces this part. The reader has to expect it from the client's
    // blitzkrieg state, which a test must set to match.
    if (c.teamBattle) {
        packet.AddFloat(c.rating);
        for (uint32_t counter : {1u, 2u, 3u, 4u})
            packet.AddU32(counter);
        packet.AddU8(1);
    }
    packet.AddU32(static_cast<uint32_t>(c.badges));
    packet.AddU32(static_cast<uint32_t>(c.daysUntilErasable));
}

struct StatusFields {
    int32_t id = 7;
    uint16_t warpFuel = 150;
    int32_t credits = 5000;
    int32_t bank = 900;
    // The player is the CEO of the corporation.
    uint8_t ceoFlag = 1;
    uint8_t nameColor[3] = {10, 20, 30};
    std::vector<uint8_t> colonyBytes = {1, 2, 3};
    // The list has no marker of its own in the message, so this must agree with the server build
    // the client reports.
    bool withFlagColors = true;
    std::vector<uint32_t> flagColors = {4, 8};
};

inline void WriteStatusUpdate(BuildPacket& packet, const StatusFields& s, const CharacterFields& c)
{
    packet.AddU32(static_cast<uint32_t>(s.id));
    packet.AddU16(s.warpFuel);
    packet.AddU32(static_cast<uint32_t>(s.credits));
    packet.AddU32(static_cast<uint32_t>(s.bank));
    packet.AddU8(s.ceoFlag);
    packet.AddU32(66);
    packet.AddU8(0);
    packet.AddU8(2);
    for (uint32_t value : {11u, 12u, 13u, 14u, 15u})
        packet.AddU32(value);
    for (uint8_t component : s.nameColor)
        packet.AddU8(component);
    packet.AddString("status");
    // The count is 16 bits wide, so a list of more than 65535 bytes would be announced with a
    // wrapped length.
    packet.AddU16(static_cast<uint16_t>(s.colonyBytes.size()));
    packet.AddBytes(s.colonyBytes);
    if (s.withFlagColors)
        packet.AddU32List(s.flagColors);
    packet.AddU8(0);
    packet.AddU32(0);
    WriteCharacterRecord(packet, c);
}

}  // namespace GameTest

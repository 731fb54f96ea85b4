/*
 * Packs a SystemSpec into record bytes and has the galaxy's system with that id parse them, so a
 * test spells out only the fields that differ from the defaults.
 */
#pragma once

// Star systems made the way the galaxy handlers make them: each from its record's
// bytes, read by the model's own reader.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"

#include <string>
#include <vector>

namespace HudTest {

struct SystemSpec {
    int id = 0;
    float x = 50000.0f;
    float y = 50000.0f;
    int type = 0;
    float size = 1.0f;
    std::vector<int> links;
    std::string name = "Star";
    bool protectedSpace = false;
};

inline ClientStarSystem* AddSystem(ClientGalaxy& galaxy, const SystemSpec& spec)
{
    ClientStarSystem* system = galaxy.GetStarSystem(spec.id);
    // A repeated id reads the new record into the system already there.
    if (!system)
        system = galaxy.CreateStarSystem(spec.id);
    BuildPacket record(uint16_t(1));
    record.AddU8(0);
    record.AddFloat(spec.x);
    record.AddFloat(spec.y);
    record.AddU32(0);
    // The count is one byte, so 255 links at most: 256 would be written as 0 with 256 ids still
    // following.
    record.AddU8(uint8_t(spec.links.size()));
    record.AddU16(uint16_t(spec.id));
    record.AddU8(uint8_t(spec.type));
    record.AddFloat(spec.size);
    record.AddU8(0);
    record.AddU8(0);
    record.AddBool(spec.protectedSpace);
    for (int link : spec.links)
        record.AddU16(uint16_t(link));
    record.AddString(spec.name);
    PacketReader reader(record.Data() + BuildPacket::kHeaderSize, record.Size() - BuildPacket::kHeaderSize);
    // On a failed read the caller gets null, but a system created above is not removed here.
    return system->ReadFromPacket(reader) ? system : nullptr;
}

}  // namespace HudTest

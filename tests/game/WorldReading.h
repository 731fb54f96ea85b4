#pragma once

// The galaxy model filled from the writers' messages, read as the galaxy handlers
// read them: a star system's record and its planet list.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "tests/game/WorldWriters.h"

#include <vector>

namespace WorldTest {

// The system with the description's id takes its record; false when it refuses it (or the
// galaxy has no such slot).
inline bool ReadSystemInto(ClientGalaxy& galaxy, const SystemSpec& spec)
{
    ClientStarSystem* system = galaxy.GetStarSystem(spec.id);
    BuildPacket packet(12, PacketForm::Plain);
    WriteSystemRecord(packet, spec);
    const std::vector<uint8_t> bytes = BodyBytes(packet);
    PacketReader reader(bytes.data(), bytes.size());
    return system != nullptr && system->ReadFromPacket(reader);
}

// The system's planet list, its port (null: none) and belts.
inline bool ReadBodiesInto(ClientGalaxy& galaxy, int id, const std::vector<PlanetSpec>& planets, const PortSpec* port,
                           const std::vector<BeltSpec>& belts)
{
    ClientStarSystem* system = galaxy.GetStarSystem(id);
    BuildPacket packet(13, PacketForm::Plain);
    WritePlanetList(packet, planets, port, belts);
    const std::vector<uint8_t> bytes = BodyBytes(packet);
    PacketReader reader(bytes.data(), bytes.size());
    return system != nullptr && system->ReadPlanetsFromPacket(reader);
}

}  // namespace WorldTest

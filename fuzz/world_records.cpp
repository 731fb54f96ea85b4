// Feeds arbitrary bytes to every reader of the galaxy model's wire records: the first
// byte picks the reader, the rest is the message. A record must be taken whole or
// not at all, and the model must answer its queries afterwards.
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyProduction.h"
#include "game/colony/ColonyStatusTexts.h"
#include "game/colony/HoldingsExport.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSystems = 8;

void Query(ClientGalaxy& galaxy, ClientStarSystem& system)
{
    system.GetName();
    system.GetOwnershipLevel();
    for (int i = -1; i <= ClientStarSystem::MaxPlanets; ++i) {
        system.GetPlanetReach(i);
        for (int j = -1; j <= ClientStarSystem::MaxMoons; ++j)
            if (ClientPlanet* body = system.GetBody(i, j))
                body->GetName();
    }
    for (int to = -1; to <= kSystems; ++to) {
        galaxy.GetJumpCount(system.GetId(), to);
        system.BuildRouteTo(to);
    }
    if (system.GetPlanetCount() > ClientStarSystem::MaxPlanets)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // An exactly sized copy, so that any read past the end is seen by the sanitizer.
    const std::vector<uint8_t> message(data + 1, data + size);
    PacketReader reader(message.data(), message.size());
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(kSystems);
    ClientStarSystem& system = *galaxy.GetStarSystem(1);
    ClientPlanet planet(&system, 2, -1);
    ClientWharfhold port;
    ClientColony colony;
    switch (data[0] % 11) {
    case 0:
        system.ReadFromPacket(reader);
        break;
    case 1:
        system.ReadPlanetsFromPacket(reader);
        break;
    case 2:
        system.ReadRouteTable(reader);
        break;
    case 3:
        planet.ReadFromPacket(reader);
        break;
    case 4:
        planet.ReadDefensesFromPacket(reader);
        break;
    case 5:
        planet.ReadSurfaceObjects(reader);
        break;
    case 6:
        port.ReadFromPacket(reader);
        port.GetDisplayName();
        port.GetInnRate();
        break;
    case 7:
        galaxy.ReadSpecialItemNames(reader);
        break;
    case 8:
        colony.ReadFromPacket(reader);
        break;
    case 9:
        colony.ReadDetails(reader);
        break;
    default: {
        HoldingsSummary summary;
        if (summary.Read(reader))
            colony.ReadHoldingsRecord(summary);
        break;
    }
    }
    if (reader.Position() > reader.Length())
        std::abort();
    Query(galaxy, system);
    std::vector<std::string> row;
    HoldingsExport::AppendRow(colony, row, 1);
    if (row.size() != HoldingsExport::ColumnCount)
        std::abort();
    ColonyStatusTexts texts(colony);
    texts.GetBuildTimeText();
    texts.GetPollutionText();
    texts.GetWeaponFactoryText();
    texts.GetCreditsChangeText();
    return 0;
}

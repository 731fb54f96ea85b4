/*
 * Builds the holdings list's plain records from the two forms a colony arrives in, a summary row
 * or a full colony, or from a bare planet id. All three go through SetPlanet, so the id agrees
 * with the system, planet and moon numbers split from it.
 */
#include "screens/holdings/HoldingsRecord.h"

#include "game/colony/ClientColony.h"
#include "game/colony/ColonyData.h"
#include "game/galaxy/LocationId.h"

void HoldingsRecord::SetPlanet(int32_t id)
{
    planetId = id;
    SplitLocation(id, systemNumber, planetNumber, moonNumber);
}

HoldingsRecord HoldingsRecord::FromSummary(const HoldingsSummary& row)
{
    HoldingsRecord record;
    record.SetPlanet(row.location);
    record.colonyName = row.name;
    record.planetName = row.locationName;
    record.planetType = row.planetType;
    record.population = row.population;
    record.pollution = row.pollution;
    // The founding time travels unsigned; the UN's colonies carry the top bit.
    record.founded = static_cast<int32_t>(row.founded);
    record.abandoned = row.abandoned;
    // Corporation id 0 means that no corporation holds the colony, which makes it personal.
    record.personal = row.corporationId == 0;
    record.ownerName = row.founderName;
    record.ownerId = row.ownerId;
    record.treasury = row.treasury;
    record.growth = row.growthFactor;
    record.hops = row.hopsAway;
    record.morale = row.morale;
    return record;
}

HoldingsRecord HoldingsRecord::FromColony(const ClientColony& colony)
{
    const ColonyData& d = colony.Data();
    HoldingsRecord record;
    record.SetPlanet(colony.GetLocationKey());
    record.colonyName = colony.GetName();
    record.planetName = colony.GetLocationName();
    record.planetType = colony.GetPlanetType();
    record.population = d.population;
    record.pollution = d.pollution;
    // Converting to signed 32 bits first turns 0xFFFFFFFF into -1; widened straight from an
    // unsigned 32-bit value it would become 4294967295 and no longer read as negative.
    record.founded = static_cast<int32_t>(d.founded);
    record.abandoned = d.abandoned;
    record.personal = colony.IsPersonal();
    record.ownerName = d.founderName;
    record.ownerId = d.ownerId;
    record.treasury = d.treasury;
    record.growth = d.growthFactor;
    record.hops = d.hopsAway;
    record.morale = d.morale;
    return record;
}

HoldingsRecord HoldingsRecord::OnlyPlanet(int32_t id)
{
    HoldingsRecord record;
    record.SetPlanet(id);
    return record;
}

/*
 * Decodes a colony's server messages into its record, writes the player's settings back out, and
 * answers the questions screens ask about the colony. The full and detail decoders work on a copy
 * of the record and move it into place at the end, while the holdings summary is decoded
 * separately and then copied in field by field. The location key is the master of the colony's
 * place: system id, orbit slot and location name are derived from it, and the planet is looked up
 * through it on demand. Relations to the player come from the installed PlayerStanding and are
 * worked out anew on each call.
 */
#include "game/colony/ClientColony.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/colony/PlanetTypeNames.h"
#include "game/colony/ColonyBuildings.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/tables/ItemCode.h"
#include "game/tables/PriceTable.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <cstdint>

namespace {

// One item entry is two 32-bit values, a code and an amount, so 8 bytes.
constexpr size_t kItemPairSize = 8;
constexpr size_t kTitleShortFrom = 9;

void ReadByteBool(PacketReader& packet, bool& out)
{
    packet.ReadBool(out);
}

// The detail block of a colony into d.
void ReadDetailsInto(PacketReader& packet, ColonyData& d)
{
    // This block ends the full message and also arrives alone, so a change to its order affects
    // both decoders. Failures are left for the caller to check.
    for (int32_t& stock : d.stocks)
        packet.ReadI32(stock);
    packet.ReadU32(d.buildings);
    ReadByteBool(packet, d.abandoned);
    packet.ReadI32(d.corporationId);
    packet.ReadI32(d.ownerId);
    packet.ReadString(d.founderName);
    packet.ReadString(d.corporationName);
    ReadByteBool(packet, d.hasCustomName);
    packet.ReadString(d.customName);
    packet.ReadU8(d.keptE);
    packet.ReadFloat(d.keptF);
    packet.ReadFloat(d.keptG);
}

}  // namespace

// Reads straight into the members in message order, so a false result can leave the summary partly
// overwritten and it should not be used then.
bool HoldingsSummary::Read(PacketReader& packet)
{
    packet.ReadI32(location);
    packet.ReadU8(planetType);
    packet.ReadString(name);
    packet.ReadFloat(population);
    packet.ReadFloat(pollution);
    packet.ReadU32(founded);
    packet.ReadBool(abandoned);
    packet.ReadI32(corporationId);
    packet.ReadString(founderName);
    packet.ReadI32(treasury);
    packet.ReadFloat(growthFactor);
    packet.ReadFloat(morale);
    packet.ReadI32(hopsAway);
    packet.ReadI32(ownerId);
    packet.ReadBool(buildingFlag);
    packet.ReadString(locationName);
    return !packet.Failed();
}

// The record's own default serves as the fallback for the galaxy setting.
ClientColony::ClientColony()
{
    data.solarLevel2 = GalaxySettingOr(SettingSolarAim, data.solarLevel2);
}

bool ClientColony::ReadFromPacket(PacketReader& packet)
{
    // Starting from the current record lets fields this message does not carry, such as the
    // founding time and location name, survive the final move.
    ColonyData d = data;
    packet.ReadI32(d.population);
    packet.ReadI32(d.constructionShare);
    packet.ReadI32(d.researchShare);
    packet.ReadI32(d.militaryShare);
    packet.ReadI32(d.harvestShare);
    packet.ReadI32(d.taxRate);
    packet.ReadI32(d.currentBuild);
    packet.ReadFloat(d.morale);
    packet.ReadI32(d.treasury);
    packet.ReadFloat(d.constructionProgress);
    packet.ReadI32(d.factoryItem);
    packet.ReadFloat(d.factoryProgress);
    packet.ReadFloat(d.pollution);
    packet.ReadI32(d.keptA);
    ReadByteBool(packet, d.keptFlag);
    packet.ReadFloat(d.moraleChange);
    packet.ReadI32(d.keptB);
    // The message holds a byte but the record a 32-bit value, so it passes through a local; a
    // failed read leaves the copy's value alone.
    uint8_t government = 0;
    if (packet.ReadU8(government))
        d.government = government;
    for (int32_t& discovery : d.discoveries)
        packet.ReadI32(discovery);
    // Any nonzero value counts as on; WriteSettings sends it back as exactly 1 or 0.
    uint32_t environment = 0;
    packet.ReadU32(environment);
    d.environment = environment != 0;

    // The list replaces the old stocks, so they are cleared first; otherwise an item missing from
    // the new list would keep its former amount.
    d.itemStocks.fill(0);
    uint32_t count = 0;
    // The count is checked against the bytes left before looping: with 80 bytes remaining, 10
    // pairs pass and 11 are refused. Returning here leaves the record untouched, as only the copy
    // has changed.
    if (!packet.ReadU32(count) || count > packet.Remaining() / kItemPairSize)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t code = 0, amount = 0;
        packet.ReadI32(code);
        packet.ReadI32(amount);
        // The code indexes the stock array, so 0 and codes outside the price range are dropped.
        // Their amount has already been read, which keeps the next pair aligned. If a code is
        // repeated, the last amount wins.
        if (code != 0 && IsValidPriceIndex(code))
            d.itemStocks[static_cast<size_t>(code)] = amount;
    }

    packet.ReadI32(d.keptD);
    ReadByteBool(packet, d.isProtected);
    packet.ReadI32(d.disasters);
    packet.ReadFloat(d.pollutionRate);
    packet.ReadI32(d.solarShots);
    packet.ReadI32(d.solarFrequency);
    uint8_t level = 0;
    if (packet.ReadU8(level))
        d.solarLevel1 = level;
    if (packet.ReadU8(level))
        d.solarLevel2 = level;
    packet.ReadFloat(d.keptC);
    for (int32_t& setting : d.harvestSettings)
        packet.ReadI32(setting);
    packet.ReadFloat(d.growthFactor);
    packet.ReadI32(d.hopsAway);
    packet.ReadFloat(d.protectionLeft);
    uint8_t cargo = 0;
    if (packet.ReadU8(cargo))
        d.cargoValue = cargo;
    uint8_t queueLength = 0;
    packet.ReadU8(queueLength);
    // A length of 0 must still empty the queue, so the clear stands outside the test.
    d.buildQueue.clear();
    if (queueLength > 0)
        packet.ReadByteVector(d.buildQueue, queueLength);
    ReadByteBool(packet, d.flagI);
    ReadDetailsInto(packet, d);
    // One check covers the reads above, and it comes before anything reaches the live record.
    if (packet.Failed())
        return false;
    // The shares, the tax rate and the refinery's work are percents: a figure outside
    // them is held to them, so nothing worked out from them leaves the int range.
    for (int32_t* percent : {&d.constructionShare, &d.researchShare, &d.militaryShare, &d.harvestShare, &d.taxRate})
        *percent = std::clamp(*percent, 0, 100);
    for (int32_t& work : d.harvestSettings)
        work = std::clamp(work, 0, 100);
    d.detailsReceived = true;
    data = std::move(d);
    return true;
}

bool ClientColony::ReadDetails(PacketReader& packet, bool* buildingsChanged)
{
    ColonyData d = data;
    ReadDetailsInto(packet, d);
    if (packet.Failed())
        return false;
    // The comparison has to precede the move, which overwrites the old building set. On a failed
    // read the caller's flag is not written.
    if (buildingsChanged)
        *buildingsChanged = d.buildings != data.buildings;
    data = std::move(d);
    return true;
}

// Takes a summary that has already been decoded, so it writes to the record directly. The
// summary's location is not applied here; SetLocationKey does that and also overwrites the
// location name, so the later of the two calls decides the name.
void ClientColony::ReadHoldingsRecord(const HoldingsSummary& s)
{
    data.planetTypeFallback = s.planetType;
    data.customName = s.name;
    // The summary carries the population as a float, while the record keeps a whole number.
    data.population = Brisk::SaturatingInt(s.population);
    data.founded = s.founded;
    data.abandoned = s.abandoned;
    data.corporationId = s.corporationId;
    data.pollution = s.pollution;
    data.founderName = s.founderName;
    data.treasury = s.treasury;
    data.growthFactor = s.growthFactor;
    data.hopsAway = s.hopsAway;
    data.ownerId = s.ownerId;
    // The flag stands for building bit 2 alone, the one HasTopRefinery tests; the other building
    // bits stay as they were.
    if (s.buildingFlag)
        SetBuilding(2);
    else
        ClearBuilding(2);
    data.locationName = s.locationName;
    data.morale = s.morale;
    data.summaryReceived = true;
}

// The order of the fields is the message layout. Signed values are sent as their 32-bit pattern,
// so -1 goes out as 0xFFFFFFFF.
void ClientColony::WriteSettings(BuildPacket& p) const
{
    for (int32_t value : {data.constructionShare, data.researchShare, data.militaryShare, data.harvestShare,
                          data.government, data.taxRate, data.currentBuild})
        p.AddU32(static_cast<uint32_t>(value));
    p.AddBool(data.hasCustomName);
    p.AddString(data.customName);
    p.AddU32(static_cast<uint32_t>(data.solarShots));
    p.AddU32(static_cast<uint32_t>(data.solarFrequency));
    p.AddU32(data.environment ? 1u : 0u);
    for (int32_t setting : data.harvestSettings)
        p.AddU32(static_cast<uint32_t>(setting));
}

// Keeps the key and the parts derived from it in step. Without a galaxy the location name becomes
// empty, even if a summary had supplied one.
void ClientColony::SetLocationKey(int key)
{
    locationKey = key;
    int system = -1, planet = -1, moon = -1;
    SplitLocation(key, system, planet, moon);
    systemId = system;
    indexPair = LocationToOrbitSlot(key);
    const ClientGalaxy* galaxy = GetClientGalaxy();
    data.locationName = galaxy ? galaxy->GetPlanetName(system, planet, moon) : std::string();
}

// Without recompute only the system id changes, and the key, the name and GetPlanet still refer to
// the old place. To change both parts, pass false here and true to SetPlanetIndex, so the key is
// built once from the final pair.
void ClientColony::SetStarSystemId(int id, bool recompute)
{
    systemId = id;
    if (recompute)
        SetLocationKey(MakeLocation(systemId, OrbitSlotPlanet(indexPair), OrbitSlotMoon(indexPair), -1, false));
}

void ClientColony::SetPlanetIndex(int pair, bool recompute)
{
    indexPair = pair;
    if (recompute)
        SetLocationKey(MakeLocation(systemId, OrbitSlotPlanet(indexPair), OrbitSlotMoon(indexPair), -1, false));
}

ClientPlanet* ClientColony::GetPlanet() const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    return galaxy ? galaxy->GetBodyByLocationKey(locationKey) : nullptr;
}

// Tries the stored system id first and falls back to the system of the planet found by the
// location key.
ClientStarSystem* ClientColony::GetStarSystem() const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    if (ClientStarSystem* system = galaxy ? galaxy->GetStarSystem(systemId) : nullptr)
        return system;
    const ClientPlanet* planet = GetPlanet();
    return planet ? planet->GetStarSystem() : nullptr;
}

// The type from the holdings summary stands in while the planet itself cannot be looked up.
int ClientColony::GetPlanetType() const
{
    const ClientPlanet* planet = GetPlanet();
    return planet ? planet->GetPlanetType() : data.planetTypeFallback;
}

std::string ClientColony::GetPlanetTypeName(int flag) const
{
    const PlanetTypeNames* names = Brisk::ServiceSlot<PlanetTypeNames>::Get();
    return names ? names->PlanetTypeName(GetPlanetType(), flag) : std::string();
}

// The cast drops the fraction: an X of 1250 gives 12 in hundredths. A result of 0 can mean that no
// system was found as well as a real coordinate.
int ClientColony::GetGalaxyX(bool hundredths) const
{
    const ClientStarSystem* system = GetStarSystem();
    return system ? static_cast<int>(hundredths ? system->GetX() / 100.0f : system->GetX()) : 0;
}

int ClientColony::GetGalaxyY(bool hundredths) const
{
    const ClientStarSystem* system = GetStarSystem();
    return system ? static_cast<int>(hundredths ? system->GetY() / 100.0f : system->GetY()) : 0;
}

// An index outside the settings is ignored; the value is stored as given.
void ClientColony::SetHarvestSetting(int i, int value)
{
    if (i >= 0 && i < ColonyData::HarvestCount)
        data.harvestSettings[static_cast<size_t>(i)] = value;
}

std::string ClientColony::GetName() const
{
    return data.hasCustomName ? data.customName : data.locationName;
}

// Founder names of nine bytes or more drop the last word to shorten the title: "Ann" gives "Ann's
// Personal Colony", but "Alexander" gives "Alexander's Personal".
std::string ClientColony::GetTitle() const
{
    const bool shortForm = data.founderName.size() >= kTitleShortFrom;
    const char* kind = IsPersonal() ? "'s Personal" : "'s Corporate";
    return data.founderName + kind + (shortForm ? "" : " Colony");
}

bool ClientColony::IsAllied() const
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    return player && player->IsAlliedCorporation(data.corporationId);
}

// The order of the tests matters: a planet that is not hostile, or an alliance, settles the answer
// before ownership is considered. With no planet record the colony's own data decides, and with no
// player standing the colony counts as hostile.
bool ClientColony::IsHostile() const
{
    const ClientPlanet* planet = GetPlanet();
    if ((planet && !planet->IsHostile()) || IsAllied())
        return false;
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    if (!player)
        return true;
    // Owner 0 is excluded so that it can never match a character id of 0.
    if (data.ownerId != 0 && data.ownerId == player->CharacterId())
        return false;
    // Someone else's personal colony is hostile here, whatever the player's corporation. A
    // corporate one is hostile only if the corporations differ: 7 against 7 gives false.
    return IsPersonal() || data.corporationId != player->CorporationId();
}

bool ClientColony::CanPlayerManage() const
{
    // The player manages the colonies the character owns: a personal one while flying
    // with a team, a corporate one of the player's corporation always.
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    // Owner 0 never qualifies, so an unset owner cannot match the player.
    if (!player || data.ownerId == 0 || data.ownerId != player->CharacterId())
        return false;
    if (!IsPersonal())
        return data.corporationId == player->CorporationId();
    return player->ShipTeam() != 0;
}

bool ClientColony::HasBuilding(int n) const
{
    return TestBit(data.buildings, n);
}

void ClientColony::SetBuilding(int n)
{
    SetBit(data.buildings, n);
}

void ClientColony::ClearBuilding(int n)
{
    ClearBit(data.buildings, n);
}

// An index out of range reads as 0, which HasResource reports as not present.
int ClientColony::GetResource(int i) const
{
    return (i >= 0 && i < ColonyData::DiscoveryCount) ? data.discoveries[static_cast<size_t>(i)] : 0;
}

int ClientColony::GetStockEntry(int i) const
{
    return (i >= 0 && i < ColonyData::StockCount) ? data.stocks[static_cast<size_t>(i)] : 0;
}

int ClientColony::GetItemStock(int code) const
{
    return IsValidPriceIndex(code) ? data.itemStocks[static_cast<size_t>(code)] : 0;
}

bool ClientColony::CanBuild(int kind) const
{
    return CanBuildCheck(kind, data.buildings, GetPlanetType(), false);
}

bool ClientColony::IsBuildingAvailable(int kind) const
{
    return BuildingAvailable(kind, data.buildings, GetPlanetType());
}

// Compares the first eight stocks with the recipe and stops at the first shortage; a stock equal
// to the need is enough, so 10 held against 10 needed passes. Nothing is deducted.
bool ClientColony::HasResourcesFor(int item) const
{
    const PriceTable* prices = Brisk::ServiceSlot<const PriceTable>::Get();
    if (!prices) {
        Brisk::LogNotHandled("PriceTable", "GetRecipe");
        return false;
    }
    const PriceTable::Recipe recipe = prices->GetRecipe(item);
    for (int i = 0; i < 8; ++i)
        if (data.stocks[static_cast<size_t>(i)] < PriceTable::RecipeAmount(recipe, i))
            return false;
    return true;
}

// The higher bit is tested first, so a colony with both bits 4 and 5 gets 3. With neither the
// level is 1, never 0.
int ClientColony::GetBiodomeLevel() const
{
    return HasBuilding(5) ? 3 : HasBuilding(4) ? 2 : 1;
}

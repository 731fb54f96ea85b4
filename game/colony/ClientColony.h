#pragma once

#include "engine/core/Lifeline.h"
#include "game/colony/ColonyData.h"

#include <string>

class BuildPacket;
class ClientPlanet;
class ClientStarSystem;
class PacketReader;

// The client's record of one colony on a planet or moon: population and workforce,
// morale, treasury, pollution, stockpiles, discoveries, buildings, the build project,
// the weapons factory, protection and the solar cannon. The colony registry owns the
// records of the player's holdings; a planet owns the record of its colony.
//
// Its place is its location key; the planet and star system are looked up by that
// key each time, never kept. Decoders read a whole message into a copy and take it
// only when it was complete: a short message, or an item list longer than its bytes,
// changes nothing. The record is used on the main thread only; the holdings export
// takes its rows here and hands plain text to its worker.
class ClientColony {
public:
    ClientColony();

    bool ReadFromPacket(PacketReader& packet);
    // buildingsChanged, when given, tells whether the building set changed.
    bool ReadDetails(PacketReader& packet, bool* buildingsChanged = nullptr);
    void ReadHoldingsRecord(const HoldingsSummary& summary);
    void WriteSettings(BuildPacket& packet) const;

    const ColonyData& Data() const { return data; }
    // For the colony screens, which change shares and settings before sending them.
    ColonyData& MutableData() { return data; }

    bool IsRegistered() const { return registered; }
    void SetRegistered(bool value) { registered = value; }

    // Location.
    void SetLocationKey(int key);
    void SetStarSystemId(int id, bool recompute);
    void SetPlanetIndex(int pair, bool recompute);
    int GetLocationKey() const { return locationKey; }
    int GetStarSystemId() const { return systemId; }
    ClientPlanet* GetPlanet() const;
    ClientStarSystem* GetStarSystem() const;
    int GetPlanetType() const;
    std::string GetPlanetTypeName(int flag) const;
    int GetGalaxyX(bool hundredths) const;
    int GetGalaxyY(bool hundredths) const;
    void SetHarvestSetting(int i, int value);

    // Names and relations.
    std::string GetName() const;
    const std::string& GetLocationName() const { return data.locationName; }
    const std::string& GetFounderName() const { return data.founderName; }
    const std::string& GetCorporationName() const { return data.corporationName; }
    std::string GetTitle() const;
    bool IsAllied() const;
    bool IsHostile() const;
    bool IsFriendly() const { return !IsHostile() && !IsAllied(); }
    bool CanPlayerManage() const;
    bool IsPersonal() const { return data.corporationId == 0; }

    // Buildings, resources and stocks.
    bool HasBuilding(int n) const;
    void SetBuilding(int n);
    void ClearBuilding(int n);
    bool HasRefinery() const { return HasBuilding(0); }
    // "Refinery Level 3", the refinery's top level.
    bool HasTopRefinery() const { return HasBuilding(2); }
    bool HasWeaponFactory() const { return HasBuilding(8); }
    bool HasResource(int i) const { return GetResource(i) > 0; }
    int GetResource(int i) const;
    int GetStockEntry(int i) const;
    int GetItemStock(int code) const;
    bool CanBuild(int kind) const;
    bool IsBuildingAvailable(int kind) const;
    bool HasResourcesFor(int item) const;
    int GetBiodomeLevel() const;

    // What the colony screens follow (LiveRef): the planet's record, or the
    // registry, ends the colony with it.
    const Brisk::Lifeline& GetLifeline() const { return lifeline; }

private:
    ColonyData data;
    Brisk::Lifeline lifeline;
    bool registered = true;
    int systemId = -1;
    int indexPair = -1;
    int locationKey = -1;
};

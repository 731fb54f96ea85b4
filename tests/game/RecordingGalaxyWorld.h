#pragma once

// Recording stand-ins for the services the world model calls in the client, the
// session, the galaxy map and the connection, which cannot run in these tests.
#include "game/ChatLineSender.h"
#include "game/PlayerStanding.h"
#include "game/ShownPlace.h"
#include "game/SunlightLevels.h"
#include "game/colony/PlanetTypeNames.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/PlanetObjects.h"
#include "game/galaxy/PlanetRecord.h"
#include "game/galaxy/StarSystemRefresh.h"
#include "game/settings/GalaxySettingValues.h"

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace WorldTest {

// Where the session is, set by the test.
class RecordingPlace : public ShownPlace {
public:
    int shown = -1;
    bool inSpace = true;
    int location = -1;

    int ShownStarSystemId() const override { return shown; }
    bool IsInSpace() const override { return inSpace; }
    int CurrentLocation() const override { return location; }
};

// The star systems' rebuilds, in order.
class RecordingSystemRefresh : public StarSystemRefresh {
public:
    std::vector<std::pair<int, SystemRefresh>> refreshes;
    int showNone = 0;

    // The systems of each call that ended several together.
    std::vector<std::vector<int>> endedTogether;

    void RefreshStarSystem(int systemId, SystemRefresh what) override { refreshes.emplace_back(systemId, what); }
    void StarSystemsEnded(std::span<const int> systemIds) override { endedTogether.emplace_back(systemIds.begin(), systemIds.end()); }
    void ShowNoStarSystem() override { ++showNone; }
    void RefreshHoldings() override {}

    int Count(int systemId, SystemRefresh what) const
    {
        int n = 0;
        for (const auto& [id, kind] : refreshes)
            n += id == systemId && kind == what;
        return n;
    }
    // How often the session was told to drop the system's cached objects, alone or
    // with others.
    int DropCount(int systemId) const
    {
        int n = Count(systemId, SystemRefresh::CachedObjects);
        for (const std::vector<int>& ids : endedTogether)
            n += static_cast<int>(std::count(ids.begin(), ids.end(), systemId));
        return n;
    }
};

// What the planet records hand the session: body refreshes, ground objects, surfaces
// redrawn and defences changing hands.
class RecordingPlanetObjects : public PlanetObjects {
public:
    std::vector<int> bodyRefreshes;
    std::vector<SurfaceObjectRecord> placed;
    std::vector<int> surfacesRefreshed;
    std::vector<std::pair<int, int>> defenceOwners;

    void RefreshBodyObject(int loc) override { bodyRefreshes.push_back(loc); }
    void SetDefenceOwnership(int team, int owner) override { defenceOwners.emplace_back(team, owner); }
    void PlaceSurfaceObject(const SurfaceObjectRecord& record) override { placed.push_back(record); }
    void RefreshSurface(int location) override { surfacesRefreshed.push_back(location); }
};

// A fixed star light, so a picture lit by it has known colours.
class FixedSunlight : public SunlightLevels {
public:
    float SolarIntensity(float, float, int) const override { return 0.9f; }
};

// Planet type names that show the type and flag they were asked for.
class NumberedPlanetTypes : public PlanetTypeNames {
public:
    std::string PlanetTypeName(int planetType, int flag) const override
    {
        return "Type" + std::to_string(planetType) + "/" + std::to_string(flag);
    }
};

class RecordingMap : public GalaxyMapView {
public:
    int selected = -1;
    int dirty = 0;
    int SelectedSystem() const override { return selected; }
    void SetSelectedSystem(int id) override { selected = id; }
    void MarkDirty() override { ++dirty; }
};

class FixedStanding : public PlayerStanding {
public:
    int character = 42;
    int corporation = 5;
    std::vector<int> allies = {9};
    float reputation = 0.0f;
    double credits = 0.0;
    double bank = 0.0;
    bool blitz = false;
    bool timedProtection = true;
    int team = 0;

    int CharacterId() const override { return character; }
    int CorporationId() const override { return corporation; }
    bool IsAlliedCorporation(int id) const override
    {
        for (int ally : allies)
            if (ally == id)
                return true;
        return false;
    }
    float Reputation() const override { return reputation; }
    double Credits() const override { return credits; }
    double BankBalance() const override { return bank; }
    bool IsBlitzkriegGalaxy() const override { return blitz; }
    bool HasTimedProtection() const override { return timedProtection; }
    int ShipTeam() const override { return team; }
};

class FixedSettings : public GalaxySettingValues {
public:
    std::map<int, int> values;
    bool FindWholeValue(int id, int& value) const override
    {
        auto it = values.find(id);
        if (it == values.end())
            return false;
        value = it->second;
        return true;
    }
};

class RecordingChat : public ChatLineSender {
public:
    std::vector<std::string> lines;
    void SendChatLine(const std::string& text) override { lines.push_back(text); }
};

}  // namespace WorldTest

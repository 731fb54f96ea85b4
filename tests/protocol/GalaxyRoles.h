/*
 * Turns the calls that message handlers make on the game's services into lines of text that a test
 * can compare. Each class implements the service interfaces and installs itself for them as long
 * as it lives, so code that looks up a service reaches the recorder. The log belongs to the caller
 * and is held by reference: it must outlive the recorders, and sharing one log keeps the order of
 * calls across them.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/StationRefresh.h"
#include "game/records/ClientCommodity.h"
#include "game/galaxy/GalaxyMapView.h"
#include "protocol/roles/ColonyScreens.h"
#include "protocol/roles/GalaxyMapPanels.h"
#include "protocol/roles/HoldingsScreen.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/protocol/RecordingRoles.h"

#include <string>

// Recording stand-ins for what the galaxy handlers tell: the galaxy map and its
// panels, the colony and holdings screens and the session's port screens, each
// writing one line per call into the shared log.
namespace ProtocolTest {

class RecordingGalaxyMap : public GalaxyMapView, public GalaxyMapPanels {
public:
    explicit RecordingGalaxyMap(Log& log) : log_(log) {}
    int SelectedSystem() const override { return selected; }
    // The selection is kept for SelectedSystem() to return but not logged, so a change of it never
    // appears in a test's expected lines.
    void SetSelectedSystem(int id) override { selected = id; }
    // The model marks the map dirty itself for many changes: counted, not logged.
    void MarkDirty() override { ++dirty; }
    void UpdateSystemData(int systemNumber, int a, int b) override
    {
        log_.push_back("system data " + std::to_string(systemNumber) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void SetAnnotation(int systemNumber, const std::string& note) override
    {
        log_.push_back("note " + std::to_string(systemNumber) + " " + note);
    }
    void ClearSystemFlags(uint32_t color) override { log_.push_back("clear flags " + std::to_string(color)); }

    int selected = -1;
    int dirty = 0;

private:
    Log& log_;
    // Declared after the data members, so the object is installed only once they are set and is
    // taken out before they go.
    Brisk::ScopedService<GalaxyMapView> view_ {*this};
    Brisk::ScopedService<GalaxyMapPanels> panels_ {*this};
};

class RecordingColonyScreens : public ColonyScreens, public HoldingsScreen {
public:
    explicit RecordingColonyScreens(Log& log) : log_(log) {}
    void RefreshColonyScreens() override { log_.push_back("colony screens"); }
    void BeginList(uint32_t total, bool clearFirst) override
    {
        // The last word shows the flag: a total of 4 without clearing gives "holdings begin 4
        // keep".
        log_.push_back("holdings begin " + std::to_string(total) + (clearFirst ? " clear" : " keep"));
    }
    void ShowTotal(uint32_t total) override { log_.push_back("holdings total " + std::to_string(total)); }
    void AddRow(const HoldingsSummary& row) override
    {
        log_.push_back("row " + std::to_string(row.location) + " " + row.name + " " + row.locationName);
    }
    void AddColonyDetails(const ClientColony& colony) override
    {
        log_.push_back("details " + std::to_string(colony.GetLocationKey()));
    }
    void AddHolding(int32_t location) override { log_.push_back("holding " + std::to_string(location)); }

private:
    Log& log_;
    Brisk::ScopedService<ColonyScreens> colony_ {*this};
    Brisk::ScopedService<HoldingsScreen> holdings_ {*this};
};

// Where the in-space session is, with its port-screen refreshes in the log.
class RecordingShownPorts : public WorldTest::RecordingPlace, public StationRefresh {
public:
    explicit RecordingShownPorts(Log& log) : log_(log) {}
    // These two calls leave no trace in the log, so a test cannot tell from it whether they were
    // made.
    void SyncStationObject(int) override {}
    void RemoveStationObject(int) override {}
    void RefreshPortScreens(int systemId) override { log_.push_back("ports " + std::to_string(systemId)); }
    void RefreshPortCommodity(int systemId, const ClientCommodity& changed) override
    {
        // Starts like the line for a full refresh but adds the item, as in "ports 3 item 40 grade
        // 0 at 777", so a test can tell the two calls apart.
        log_.push_back("ports " + std::to_string(systemId) + " item " + std::to_string(changed.id) + " grade " +
                       std::to_string(changed.grade) + " at " + std::to_string(changed.price));
    }

private:
    Log& log_;
    // One object stands for both the place the session shows and the receiver of station
    // refreshes, so it is installed once for each interface.
    Brisk::ScopedService<ShownPlace> placeInstalled_ {*this};
    Brisk::ScopedService<StationRefresh> installed_ {*this};
};

}  // namespace ProtocolTest

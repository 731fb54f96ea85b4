/*
 * Feeds star systems to a galaxy from packets and sorts what a session then shows of them.
 * ReadSystem and ReadPlanets write a body with the shared test writers and pass it to the system's
 * own readers, so a test works with data that has been through the real parsing. The test then
 * drives the view and calls Count for the live bodies in its world. Refresh requests come back
 * through callbacks into fields of the fixture.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCommodity.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/bodies/GWharfhold.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace SpaceTest {

// The bodies a session shows, by kind.
struct ShownBodies {
    // These pointers are borrowed from the view's world, so a list is good only until the session
    // drops its objects; count again after each change.
    std::vector<GStar*> stars;
    std::vector<GPlanet*> planets;
    std::vector<GWharfhold*> stations;
    std::vector<GAsteroidBelt*> belts;
    std::vector<GWarpTunnel*> tunnels;
};

// A real session over a galaxy of five system slots whose records the test reads as
// the galaxy handlers would, through the roles the session installs; the port screen
// and holdings refreshes it passes to its owner are counted.
class ShownSystemFixture : public ::testing::Test {
protected:
    // The id in the spec also selects the system that reads the record, so the galaxy must already
    // hold it.
    void ReadSystem(const WorldTest::SystemSpec& spec)
    {
        BuildPacket packet(12, PacketForm::Plain);
        WorldTest::WriteSystemRecord(packet, spec);
        const auto bytes = WorldTest::BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(spec.id)->ReadFromPacket(reader));
    }

    // The system's planet list with one asteroid belt.
    void ReadPlanets(int id, const std::vector<WorldTest::PlanetSpec>& planets, const WorldTest::PortSpec* port)
    {
        // A null port is passed on to the writer as a list without one. The belt is added whatever
        // the caller gives, so a test that counts belts has to expect it.
        BuildPacket packet(13, PacketForm::Plain);
        WorldTest::BeltSpec belt;
        belt.cells = {1, 1, 1, 1};
        WorldTest::WritePlanetList(packet, planets, port, {belt});
        const auto bytes = WorldTest::BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(id)->ReadPlanetsFromPacket(reader));
    }

    ShownBodies Count() const
    {
        ShownBodies shown;
        for (Brisk::DrawListElement* element : view->World().Objects().Elements()) {
            // The draw list can hold elements that are not space objects; for those the cast gives
            // null. Objects flagged as removed may still be listed and are not shown bodies.
            auto* object = dynamic_cast<GObj*>(element);
            if (object == nullptr || object->State().removed)
                continue;
            if (auto* star = dynamic_cast<GStar*>(object))
                shown.stars.push_back(star);
            if (auto* planet = dynamic_cast<GPlanet*>(object))
                shown.planets.push_back(planet);
            if (auto* station = dynamic_cast<GWharfhold*>(object))
                shown.stations.push_back(station);
            if (auto* belt = dynamic_cast<GAsteroidBelt*>(object))
                shown.belts.push_back(belt);
            if (auto* tunnel = dynamic_cast<GWarpTunnel*>(object))
                shown.tunnels.push_back(tunnel);
        }
        return shown;
    }

    // The view comes last among the members, so it is destroyed first, while the galaxy, the
    // timers and the fields its callbacks write to still exist.
    ClientGalaxy galaxy;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient {client};
    // The system of each port-screen refresh, with the changed item's code (-1: all).
    std::vector<std::pair<int32_t, int>> portRefreshes;
    int holdingsRefreshes = 0;
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(
        Brisk::Rect {0, 0, 1024, 768},
        ArenaView::Collaborators {.timers = &timers,
                                  .refreshPortScreens =
                                      [this](int32_t id, const ClientCommodity* changed) {
                                          // A null item means that all of them changed and is
                                          // stored as -1, so a refresh of system 3 for everything
                                          // reads {3, -1}.
                                          portRefreshes.emplace_back(id, changed ? changed->id : -1);
                                      },
                                  .refreshHoldings = [this] { ++holdingsRefreshes; }});
};

}  // namespace SpaceTest

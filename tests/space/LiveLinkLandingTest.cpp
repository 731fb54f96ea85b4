// Landing waits for a live link to the galaxy: the player's ship, flown by the real
// session into a planet with Enter Mode on, full energy and warp fuel, has its entry
// accepted (it flashes) only while the game connection brought a message within 3 s,
// and within 0.8 s it or the datagram connection did.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "protocol/roles/ShipClient.h"
#include "protocol/roles/SpaceObjects.h"
#include "space/bodies/GPlanet.h"
#include "space/ships/GPlayerShip.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/WorldReading.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace FileLiveLinkLandingTest {
namespace {

using namespace WorldTest;

class LiveLinkLandingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ships.record.SetModel(1);
        ships.record.SetModeLevel(3.0f);
        world.character = &character;
        character.SetWarpFuel(100.0f);
        ASSERT_TRUE(galaxy.CreateStarSystems(2));
        ASSERT_TRUE(ReadSystemInto(galaxy, SystemSpec{.id = 1, .name = "Vega"}));
        ASSERT_TRUE(ReadBodiesInto(galaxy, 1, {PlanetSpec{.body = {.size = 0.5f, .x = 2000.0f, .y = 0.0f}}}, nullptr, {}));
    }
    // A fresh session in the system, the ship flown into the planet's side with Enter
    // Mode on; whether the planet took it (the accepted entry's flash) in a second.
    bool Lands()
    {
        std::vector<MovementReport> outbox;
        ArenaView view(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.controlOutbox = &outbox, .timers = &timers});
        view.Step().SetGameConnected(true);
        view.PlaceSession().EnterStarSystem(galaxy.GetStarSystem(1));
        view.World().SetPlayerShipId(1000);
        view.Messages().CreateOrUpdate(SpaceObjectRecord{.kind = 2, .id = 1000});
        auto* ship = dynamic_cast<GPlayerShip*>(view.World().PlayerShip());
        GPlanet* planet = nullptr;
        for (GObj* object : view.ShipLink().Objects())
            if (auto* body = dynamic_cast<GPlanet*>(object))
                planet = body;
        if (ship == nullptr || planet == nullptr) {
            ADD_FAILURE() << "no ship or no planet";
            return false;
        }
        view.Flight().SetEnterMode(true);
        ship->SetPosition(planet->GetX() - planet->GetRadius() - 40.0f, planet->GetY());
        ship->SetVelocity(300.0f, 0.0f);
        for (int step = 0; step < 60; ++step) {
            view.Condition().SetEnergy(view.Condition().GetMaxEnergy());
            view.Step().FixedStep(1.0 / 60.0);
            if (ship->IsFlashing())
                return true;
        }
        return false;
    }

    ClientGalaxy galaxy;
    SessionTimers timers;
    ClientCharacter character;
    GameTest::RecordingClient world;
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> installedShips{ships};
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
};

TEST_F(LiveLinkLandingTest, ThePlanetTakesTheShipOnlyOverALiveLink)
{
    struct Case {
        int64_t sinceGameMessage;
        int64_t sinceDatagram;
        bool lands;
    };
    const Case cases[] = {
        {100, ArenaClient::kNeverReceived, true},
        {900, 100, true},
        {900, 900, false},
        {900, ArenaClient::kNeverReceived, false},
        {3100, 100, false},
    };
    for (const Case& c : cases) {
        client.sinceGameMessageMs = c.sinceGameMessage;
        client.sinceDatagramMs = c.sinceDatagram;
        EXPECT_EQ(Lands(), c.lands) << c.sinceGameMessage << " ms, datagrams " << c.sinceDatagram << " ms";
    }
}

}  // namespace
}  // namespace FileLiveLinkLandingTest

// What the ships ask the session that the session takes from the client, the
// character and the ship record: the frame rate the other ships' smoothing follows,
// the staff account, the warp fuel held and the fuel a jump takes, and the timer that
// keeps an object request from going twice.
#include "space/arena/ArenaView.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"
#include "space/ships/PlayerShipSession.h"
#include "space/ships/RemoteShipSession.h"
#include "tests/game/RecordingWorld.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace FilePlayerShipLinkTest {
namespace {

class PlayerShipLinkTest : public ::testing::Test {
protected:
    PlayerShipSession& Ships() const { return *Brisk::ServiceSlot<PlayerShipSession>::Get(); }
    RemoteShipSession& RemoteShips() const { return *Brisk::ServiceSlot<RemoteShipSession>::Get(); }

    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

}  // namespace

TEST_F(PlayerShipLinkTest, TheFrameRateAndTheStaffAccountAreTheClients)
{
    client.averageFrameRate = 23.5f;
    client.frameRateHigh = true;
    client.staff = true;
    EXPECT_FLOAT_EQ(RemoteShips().AveragedFrameRate(), 23.5f);
    EXPECT_TRUE(RemoteShips().IsFrameRateHigh());
    EXPECT_TRUE(Ships().IsStaffAccount());
    client.frameRateHigh = false;
    client.staff = false;
    EXPECT_FALSE(RemoteShips().IsFrameRateHigh());
    EXPECT_FALSE(Ships().IsStaffAccount());

    // Without the client: the smoothing's 60 frames, no effects to spare, no staff.
    Brisk::ServiceSlot<ArenaClient>::Install(nullptr);
    EXPECT_FLOAT_EQ(RemoteShips().AveragedFrameRate(), 60.0f);
    EXPECT_FALSE(RemoteShips().IsFrameRateHigh());
    EXPECT_FALSE(Ships().IsStaffAccount());
    EXPECT_FALSE(Ships().IsStateTimerActive());
    Brisk::ServiceSlot<ArenaClient>::Install(&client);
}

// A jump through a tunnel is refused while the fuel held is below the ship's figure;
// without the records the tank counts as empty and a jump as the dearest, so nothing
// the ship does is allowed on a figure it never had.
TEST_F(PlayerShipLinkTest, TheFuelHeldIsTheCharactersAndAJumpsCostTheShipRecords)
{
    EXPECT_FLOAT_EQ(Ships().GetWarpFuel(), 0.0f) << "no character";
    EXPECT_FLOAT_EQ(Ships().WarpFuelNeeded(), 10.0f) << "no ship record";

    ClientCharacter character;
    GameTest::RecordingClient world;
    world.character = &character;
    character.SetWarpFuel(340.0f);
    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> shipsInstalled{ships};
    EXPECT_FLOAT_EQ(Ships().GetWarpFuel(), 340.0f);
    EXPECT_FLOAT_EQ(Ships().WarpFuelNeeded(), ships.record.GetWarpFuelEfficiency());
}

TEST_F(PlayerShipLinkTest, TheOwnShieldsTextFollowsTheOption)
{
    EXPECT_FALSE(Ships().AlwaysShowsOwnShields()) << "no options record";
    ClientOptions options;
    view.reset();
    view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.options = &options});
    EXPECT_FALSE(Ships().AlwaysShowsOwnShields());
    options.alwaysShowShieldsText = true;
    EXPECT_TRUE(Ships().AlwaysShowsOwnShields());
    view.reset();
}

TEST_F(PlayerShipLinkTest, TheRequestTimerIsTheClients)
{
    Ships().SetStateTimer(1234);
    EXPECT_EQ(client.stateTimerValues, (std::vector<int32_t>{1234}));
    client.stateTimerActive = true;
    EXPECT_TRUE(Ships().IsStateTimerActive());
}

// The Tactical Scanner reads other ships' shields and the Battle Scanner sees cloaked
// ships; the other scanners and modules do neither, and without a ship record the
// player has no scanner at all.
TEST_F(PlayerShipLinkTest, TheShipRecordsScannersDecideWhatThePlayerReadsAndSees)
{
    EXPECT_FALSE(RemoteShips().PlayerReadsShields()) << "no ship record";
    EXPECT_FALSE(view->PlayerSeesCloaked()) << "no ship record";

    KvTest::ShipRecordOnly ships;
    Brisk::ScopedService<ShipClient> shipsInstalled{ships};
    struct Case {
        std::vector<ClientShip::Equipment> modules;
        bool readsShields;
        bool seesCloaked;
    };
    const Case cases[] = {
        {{}, false, false},
        {{{17, 1}, {18, 2}, {62, 1}}, false, false},
        {{{19, 0}}, true, false},
        {{{20, 0}}, false, true},
        {{{62, 1}, {20, 2}, {19, 1}}, true, true},
    };
    for (const Case& c : cases) {
        ships.record.SetModules(c.modules);
        EXPECT_EQ(RemoteShips().PlayerReadsShields(), c.readsShields) << c.modules.size() << " modules";
        EXPECT_EQ(view->PlayerSeesCloaked(), c.seesCloaked) << c.modules.size() << " modules";
    }
}

// The jump point drops the ship at a random system of the galaxy: any of them over
// enough draws, never a removed one, and with none to land on the caller keeps its
// own position.
TEST_F(PlayerShipLinkTest, AJumpPointPicksARandomSystemOfTheShownGalaxy)
{
    Brisk::Vector2 position(0.0f, 100.0f);
    EXPECT_FALSE(Ships().PickRandomSystem(position)) << "no shown system";
    EXPECT_FLOAT_EQ(position.y, 100.0f);

    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(4));
    for (int id = 0; id < 4; ++id)
        galaxy.GetStarSystem(id)->SetPosition(float(id) * 1000.0f, -float(id));
    galaxy.RemoveStarSystem(2);
    view->Place().SetStarSystem(galaxy.GetStarSystem(0));
    Brisk::Reseed(77);
    std::set<std::pair<float, float>> landed;
    int misses = 0;
    for (int draw = 0; draw < 200; ++draw) {
        Brisk::Vector2 target(0.0f, 100.0f);
        if (Ships().PickRandomSystem(target))
            landed.insert({target.x, target.y});
        else
            ++misses;
    }
    EXPECT_EQ(landed, (std::set<std::pair<float, float>>{{0.0f, 0.0f}, {1000.0f, -1.0f}, {3000.0f, -3.0f}}));
    EXPECT_GT(misses, 0) << "the removed system's entry is drawn too";
    view->Place().SetStarSystem(nullptr);
}

}  // namespace FilePlayerShipLinkTest

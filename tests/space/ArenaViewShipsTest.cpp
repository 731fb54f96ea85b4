// What the ships ask the session that the session takes from the client, the
// character and the ship record: the frame rate the other ships' smoothing follows,
// the staff account, the warp fuel held and the fuel a jump takes, and the timer that
// keeps an object request from going twice.
#include "space/arena/ArenaView.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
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

namespace FileArenaViewShipsTest {
namespace {

class ArenaViewShipsTest : public ::testing::Test {
protected:
    PlayerShipSession& Ships() const { return *Brisk::ServiceSlot<PlayerShipSession>::Get(); }
    RemoteShipSession& RemoteShips() const { return *Brisk::ServiceSlot<RemoteShipSession>::Get(); }

    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

}  // namespace

TEST_F(ArenaViewShipsTest, TheFrameRateAndTheStaffAccountAreTheClients)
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
TEST_F(ArenaViewShipsTest, TheFuelHeldIsTheCharactersAndAJumpsCostTheShipRecords)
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

TEST_F(ArenaViewShipsTest, TheOwnShieldsTextFollowsTheOption)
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

TEST_F(ArenaViewShipsTest, TheRequestTimerIsTheClients)
{
    Ships().SetStateTimer(1234);
    EXPECT_EQ(client.stateTimerValues, (std::vector<int32_t>{1234}));
    client.stateTimerActive = true;
    EXPECT_TRUE(Ships().IsStateTimerActive());
}

}  // namespace FileArenaViewShipsTest

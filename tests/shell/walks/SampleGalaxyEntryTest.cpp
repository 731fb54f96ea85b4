// Entering the run command's sample galaxy (tools/sample-galaxy/galaxy.script) with
// the client object over real loopback sockets, as a newcomer does: the galaxy asks
// for a character, the creation is accepted, the galaxy, the placement and the ships'
// records follow, and the session has the player's ship where the server put it and
// the two other ships.
#include "shell/session/WorldHost.h"
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/settings/GalaxySettingValues.h"
#include "platform/files/RegularFile.h"
#include "screens/player/CharCreateWnd.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"
#include "space/RelationRules.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "tools/servers/ServerScript.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace FileSampleGalaxyEntryTest {
namespace {

// The galaxy's U.N. protection time, when it has one.
class ProtectionSetting : public GalaxySettingValues {
public:
    // Writes the value for whatever id is asked but reports it found for id 10 alone, so a caller
    // must go by the result before using the value. Any other setting reads as absent.
    bool FindWholeValue(int id, int& value) const override
    {
        value = seconds;
        return id == 10;
    }
    // The second test changes this while the object is installed and expects the next answer to
    // follow it.
    int seconds = 0;
};

// The client comes from the base fixture, and the server is a member here, so the server is
// destroyed before the base's members are.
class SampleGalaxyEntryTest : public ShellTest::ClientFixture {
protected:
    void TearDown() override
    {
        client_->World().LeaveWorld();
        DestroyClientGalaxy();
    }

    ShellTest::ServerThread<TestServers::GameServer> server_;
};

}  // namespace

TEST_F(SampleGalaxyEntryTest, ThePlacementAndTheShipsRecordsGiveTheSessionThePlayersShip)
{
    // The script is in place before the client is given the server's address, so the first
    // exchange already plays the sample galaxy.
    server_.SetScript(KvTest::ReadSampleScript("galaxy.script"));
    ASSERT_TRUE(server_.IsListening());
    client_->Login().SetCredentials("Newcomer", "any");
    client_->Front().CloseLoginWnd();
    ASSERT_NE(client_->Front().OpenServerListWnd(), nullptr);
    // Set by hand, as no server is picked from the list with a click.
    client_->Front().GetServerListWnd()->SetConnecting(true);
    client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; })) << "the galaxy asks for a character";
    CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
    creation->GetNameEdit()->SetEditText("Newcomer");
    // The button's state and its command are both given directly, since no mouse input is
    // simulated here.
    creation->GetDoneButton()->SetSelected(true);
    creation->OnCommand(CharCreateWnd::kDoneId);

    ASSERT_TRUE(RunUntil([&] {
        const ArenaView* session = client_->World().Arena();
        // The order matters: the session and the ship are tested for null before the count is
        // read. Three is the player's ship plus 101 and 102, which are looked up below.
        return session && session->World().PlayerShip() && session->World().Registry().ShipCount() >= 3;
    })) << "the player's ship and both other ships";
    // Safe to dereference only because the wait above ended with a session present.
    ArenaView& session = *client_->World().Arena();
    EXPECT_EQ(session.Place().GetStarSystemId(), 0);
    EXPECT_EQ(session.World().PlayerShipId(), 1000);
    auto* ship = dynamic_cast<GPlayerShip*>(session.World().PlayerShip());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetId(), 1000);
    EXPECT_EQ(ship->GetHullType(), 1);
    // The tolerance accepts x from 550 to 650, and y below from 250 to 350.
    EXPECT_NEAR(ship->GetX(), 600.0f, 50.0f) << "at the placement, at most nudged to a free spot";
    EXPECT_NEAR(ship->GetY(), 300.0f, 50.0f);
    EXPECT_FALSE(session.Step().IsShipless());
    EXPECT_FALSE(session.Messages().IsPlacementPending());
    for (const int32_t other : {101, 102}) {
        auto* otherShip = dynamic_cast<GOtherShip*>(session.World().FindObjectById(other, false, false));
        ASSERT_NE(otherShip, nullptr) << other;
        EXPECT_TRUE(session.World().Registry().IsInShipSet(otherShip));
    }
    EXPECT_EQ(client_->Creation().GetCharCreateWnd(), nullptr) << "entering the world closes the creation screen";
}

// The hostility rules of the space objects read the client's flags.
TEST_F(SampleGalaxyEntryTest, TheClientAnswersTheRelationRules)
{
    // The same pointer serves the whole test, so the later checks show that the answers are worked
    // out at each call and not kept.
    const RelationRules* rules = Brisk::ServiceSlot<RelationRules>::Get();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->HasUNProtection()) << "a galaxy without settings protects";
    ProtectionSetting setting;
    Brisk::ScopedService<GalaxySettingValues> installed(setting);
    // The edges of the protecting range: 0 and 99999999 still protect, while -1 and 100000000, one
    // step outside, do not. The first entry names std::pair so that the type of the list can be
    // deduced.
    for (const auto& [seconds, protects] : {std::pair{259200, true}, {0, true}, {99999999, true}, {-1, false}, {100000000, false}})
    {
        setting.seconds = seconds;
        EXPECT_EQ(rules->HasUNProtection(), protects) << seconds;
    }
    EXPECT_FALSE(rules->IsOnPlanetSurface()) << "no session";
    EXPECT_FALSE(rules->IsObserver());
    EXPECT_FALSE(rules->HasCorporationAccess());
    // Access was refused just above, so the next answer can only come from this flag.
    client_->World().SetCorporationAccess(true);
    EXPECT_TRUE(rules->HasCorporationAccess());
}

}  // namespace FileSampleGalaxyEntryTest

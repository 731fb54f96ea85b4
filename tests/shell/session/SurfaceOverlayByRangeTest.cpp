// The galaxy's choice of the planet-surface overlay by range: the last byte of its
// id-list message, over a real game connection on loopback and the client's real
// dispatcher, reaches the crosses the session's surface asks for; going back to the
// front end (the session state's reset) ends it, so the next session marks the
// surface's marked cells again.
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/GalaxyLogin.h"
#include "shell/session/WorldHost.h"
#include "space/arena/ArenaView.h"
#include "space/arena/SurfaceTerrain.h"
#include "space/terrain/TerrainMap.h"
#include "space/world/WorldPlace.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/shell/fixtures/WorldClientFixture.h"
#include "tools/servers/GameServer.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace FileSurfaceOverlayByRangeTest {
namespace {

using TestServers::ScriptAction;
using TestServers::ServerScript;

class SurfaceOverlayByRangeTest : public ShellTest::WorldClientFixture {
protected:
    // Logs in to a galaxy that answers the log-in with its id lists (none), the
    // account values and the overlay byte, then open space of system 2; the session
    // exists once this returns.
    void EnterWithOverlayByte(uint8_t overlayByte)
    {
        const std::vector<uint8_t> idLists = GameTest::Body([overlayByte](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(0);
            p.AddU32(0);
            p.AddU32(259200);
            p.AddU32(0);
            p.AddU8(overlayByte);
        });
        const std::vector<uint8_t> placement = GameTest::Body([](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(2);
            p.AddU32(7);
        });
        ServerScript script;
        script.onMessage[uint16_t(GameRequest::GameLogin)] = {ScriptAction::Send(uint16_t(GameMessage::GalaxyIdLists), idLists),
                                                              ScriptAction::Send(uint16_t(GameMessage::LocationChange), placement)};
        server_.SetScript(script);
        ASSERT_TRUE(server_.IsListening());
        client_->Login().SetCredentials("Vega", "secret");
        client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
        ASSERT_TRUE(RunUntil([&] { return client_->World().IsInWorld(); }));
    }

    // Whether the crosses the session shows while its terrain effect runs, on a surface
    // whose own range flag is off, mark the cells in reach rather than the marked ones.
    bool SessionMarksByRange()
    {
        ArenaView* session = client_->World().Arena();
        if (session == nullptr) {
            ADD_FAILURE() << "no session";
            return false;
        }
        // The planet record has a surface once it is handed out for change.
        const GPlanetSurface& surface = planet_.GetSurface();
        session->Place().ShowSurface(system_, WorldPlace::Surface{.planet = &planet_, .ambientLight = 1.0f});
        const TerrainOverlay* overlay = session->Terrain().OverlayNow(4.0f, 0);
        if (overlay == nullptr || overlay->surface != &surface) {
            ADD_FAILURE() << "no crosses over the surface shown";
            return false;
        }
        return overlay->byRange;
    }

    ShellTest::ServerThread<TestServers::GameServer> server_;
    // The surface shown; it outlives every session (the fixture's tear-down leaves the world).
    ClientStarSystem system_{nullptr, 2};
    ClientPlanet planet_{nullptr, 0, -1};
};

TEST_F(SurfaceOverlayByRangeTest, TheMessagesLastByteMarksTheCellsInReachUntilTheSessionStateResets)
{
    ASSERT_EQ(planet_.GetSurface().GetSurfaceFlag(), 0);
    ASSERT_NO_FATAL_FAILURE(EnterWithOverlayByte(1));
    EXPECT_TRUE(SessionMarksByRange()) << "the galaxy asked for the cells in reach";

    client_->Login().ReturnToFrontEnd(true);
    client_->AfterDraw();
    client_->AfterDraw();
    ASSERT_FALSE(client_->World().IsInWorld());
    client_->World().EnterWorld();
    ASSERT_TRUE(client_->World().IsInWorld());
    EXPECT_FALSE(SessionMarksByRange()) << "the reset forgot the last galaxy's choice";
}

TEST_F(SurfaceOverlayByRangeTest, AClearLastByteLeavesTheMarkedCells)
{
    ASSERT_NO_FATAL_FAILURE(EnterWithOverlayByte(0));
    EXPECT_FALSE(SessionMarksByRange());
}

}  // namespace
}  // namespace FileSurfaceOverlayByRangeTest

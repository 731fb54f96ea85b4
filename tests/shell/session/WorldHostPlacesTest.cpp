// The server's placements of the player as the world hands them to the in-space
// session it owns: entering the world, open space in the same or another
// system, planet surfaces and their moon codes, docked screens, and leaving.
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ViewCamera.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "space/arena/ArenaView.h"
#include "tests/shell/fixtures/WorldClientFixture.h"

#include <string>

namespace {

// Feeds location changes by hand into the client's world and checks what becomes of the in-space
// session. Setting a galaxy address first marks an entry as pending; the first placement then
// creates the session, and later ones move that same session about. Leaving is deferred: a log-out
// request takes effect only as the deferred actions run at a frame's end, so the tests step those
// passes themselves.
class WorldHostPlacesTest : public ShellTest::WorldClientFixture {};

TEST_F(WorldHostPlacesTest, TheFirstPlacementMakesTheSessionAndLeavingDestroysIt)
{
    // The address leaves the entry pending without making a session; the first placement below
    // does both remaining steps, creating the session and clearing the pending state.
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    ASSERT_TRUE(client_->Connection().IsEnterPending());
    ASSERT_EQ(client_->World().Arena(), nullptr);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    ArenaView* session = client_->World().Arena();
    ASSERT_NE(session, nullptr);
    // Both slots lead to objects inside the session, so they have to be emptied when it is
    // destroyed, or later lookups would reach freed memory. The end of this test checks that.
    ASSERT_NE(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get()->surroundings, static_cast<ObjectSurroundings*>(&session->Place()));
    EXPECT_EQ(Brisk::ServiceSlot<ShownPlace>::Get(), &session->PlaceSession());
    EXPECT_NE(session->Camera().GetCamera(), nullptr) << "made with its camera";
    EXPECT_EQ(session->Place().GetStarSystemId(), 2);
    EXPECT_FALSE(client_->Connection().IsEnterPending());
    EXPECT_LE(client_->World().MsSinceLocationChange(), 1000);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    EXPECT_EQ(client_->World().Arena(), session) << "a session exists: no second one";

    client_->Login().RequestLogOut(true);
    EXPECT_TRUE(client_->Login().IsGalaxyReconnectRequested());
    // Leaving takes two passes: after the first the session pointer must still be the same one,
    // and the second destroys it.
    client_->World().RunDeferredActions();
    EXPECT_EQ(client_->World().Arena(), session) << "the world is left at the next frame's end";
    client_->World().RunDeferredActions();
    EXPECT_EQ(client_->World().Arena(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<const ObjectRoles>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<ShownPlace>::Get(), nullptr);
}

TEST_F(WorldHostPlacesTest, ALogOutWithoutReconnectFadesTheScreenAtTheFramesEnd)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    ASSERT_NE(client_->Hud(), nullptr);
    // Taken before the log-out and read again after AfterDraw, so the chat bar must be closed by
    // that one pass but not yet destroyed.
    const ChatBar* bar = client_->Hud()->GetChatBar();
    ASSERT_NE(bar, nullptr);
    client_->Login().RequestLogOut(false);
    EXPECT_FALSE(client_->Login().IsGalaxyReconnectRequested());
    EXPECT_FALSE(client_->Effects().ScreenFade().IsActive());
    client_->AfterDraw();
    EXPECT_TRUE(client_->Effects().ScreenFade().IsActive());
    EXPECT_GT(client_->Effects().HoldTimer(), 0.0f);
    EXPECT_TRUE(bar->IsClosed()) << "the world's screens close on the way out";
}

TEST_F(WorldHostPlacesTest, PlacementsByKind)
{
    struct Case {
        LocationChange change;
        bool arriving;
        int system;
        bool docked;
        bool surface;
        int planet;
        int moon;
        // What the location bar's text ends with after the place's name, or "=" and the
        // whole text.
        std::string location;
    };
    // The rows run in order on one session, so each starts from the state the row before left. The
    // last two name no known system and therefore repeat the Earth row's values. In the surface
    // rows 0x0302 is 3 * 256 + 2, or 770, below 1536, while 1538 - 1536 gives planet 2; both end
    // in system 1 with planet and moon at -1.
    const Case cases[] = {
        // Open space in the current system keeps the session there without arrival.
        { Change(0, 1, 0), false, 1, false, false, -1, -1, " (0,0)" },
        { Change(0, 2, 0), true, 2, false, false, -1, -1, " (0,0)" },
        { Change(1, 3, 2), true, 2, true, false, -1, -1, "" },
        { Change(2, 3, 2), true, 2, true, false, -1, -1, "" },
        // A code below 1536 names planet 2's moon 3; from 1536 on the planet itself.
        // The sample systems have no bodies, so the surface is not entered.
        { Change(3, 0x0302, 1, 99), true, 1, false, false, -1, -1, "" },
        { Change(3, 1536 + 2, 1, 99), true, 1, false, false, -1, -1, "" },
        { Change(4, 0, 0), true, 0, true, false, -1, -1, "=Earth (UN)" },
        // An unknown system changes nothing.
        { Change(1, 3, 1999), true, 0, true, false, -1, -1, "=Earth (UN)" },
        { Change(0, 0xFFFFFFFFu, 0), true, 0, true, false, -1, -1, "=Earth (UN)" },
    };
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    // Starts the session in system 1, which is why the first row expects no arrival.
    client_->World().OnLocationChanged(Change(0, 1, 0));
    ArenaView* session = client_->World().Arena();
    ASSERT_NE(session, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.change.kind) + " " + std::to_string(c.change.place));
        client_->World().OnLocationChanged(c.change);
        // Fatal on a mismatch, because the checks below read through this pointer.
        ASSERT_EQ(client_->World().Arena(), session);
        EXPECT_EQ(session->Place().GetArrival().arriving, c.arriving);
        EXPECT_EQ(session->Place().GetArrival().record, 7u);
        EXPECT_EQ(session->Place().GetStarSystemId(), c.system);
        EXPECT_EQ(session->Place().IsDockedScreenUp(), c.docked);
        EXPECT_EQ(session->Place().HasSurfaceLocation(), c.surface);
        EXPECT_EQ(session->Place().GetPlanetIndex(), c.planet);
        EXPECT_EQ(session->Place().GetMoonIndex(), c.moon);
        const std::string& location = session->PlaceSession().GetLocationText();
        if (c.location.starts_with("=")) {
            EXPECT_EQ(location, c.location.substr(1));
        } else {
            // An empty ending matches every text, so for those rows only the size check counts: it
            // demands a non-empty place name.
            EXPECT_TRUE(location.ends_with(c.location)) << location;
            EXPECT_GT(location.size(), c.location.size()) << "names the place";
        }
    }
}

} // namespace

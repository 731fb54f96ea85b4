/*
 * Checks the labels, texts and frame animation of named space objects, beacons and warp tunnels.
 * The fixture installs an ObjectRoles session made of a recording place and a viewpoint that knows
 * the player's ship; a test changes these and then asks the object again. Ownership is judged
 * against that ship, so the case tables are built around its id 500 and team 3. One test stays
 * outside the fixture to run with no session.
 */
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/bodies/GBeacon.h"
#include "space/bodies/GNamedObj.h"
#include "space/bodies/GWarpTunnel.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/BlitFixtures.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

namespace {


class NamedObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ship.SetId(500);
        ship.MutableState().team = 3;
        viewpoint.playerShip = &ship;
    }

    // Gives an animated object four frames it owns.
    static void AddFrames(Brisk::Sprite& sprite)
    {
        sprite.SetFramesShared(false);
        for (int i = 0; i < 4; ++i)
            sprite.AddFrame(KvTest::MakeBitmap(8, 8, [](int, int) { return 0xFF404040u; }).release(), false);
    }

    KvTest::RecordingPlace place;
    KvTest::FixedViewpoint viewpoint;
    ObjectRoles session{.lighting = &place, .surroundings = &place, .viewpoint = &viewpoint};
    // Declared after session and the roles it points to, so the service is taken down before they
    // are destroyed.
    Brisk::ScopedService<const ObjectRoles> installed{session};
    GObj ship;
};

TEST_F(NamedObjectsTest, LabelsHideForUnseenCloaksThePlayersShipAndWarp)
{
    struct Case {
        const char* what;
        int32_t team;
        bool cloaked;
        bool seesCloaked;
        bool playersOwn;
        bool warp;
        bool visible;
    };
    const Case cases[] = {
        {"plain", 7, false, false, false, false, true},
        {"cloaked, another team", 7, true, false, false, false, false},
        {"cloaked, seen with the module", 7, true, true, false, false, true},
        {"cloaked, the player's team", 3, true, false, false, false, true},
        {"cloaked, team 0 like nobody", 0, true, false, false, false, false},
        {"the player's own ship", 3, false, false, true, false, false},
        {"during warp", 7, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // A fresh object each round keeps an earlier row's cloak and id from carrying over. The
        // viewpoint is shared by the rows, so both its flags are written every time.
        GNamedObj object(100, 20, "Arial", 12, false);
        object.MutableState().team = c.team;
        if (c.cloaked)
            object.SetStatusCode(1, GObj::kCloakCode);
        // The object only borrows the ship's id and is a different instance, so the player's own
        // ship is recognised by id and not by address.
        if (c.playersOwn)
            object.SetId(ship.GetId());
        viewpoint.seesCloaked = c.seesCloaked;
        viewpoint.warpEngaged = c.warp;
        EXPECT_EQ(object.IsLabelVisible(), c.visible) << c.what;
    }
}

TEST_F(NamedObjectsTest, TheLabelIsTheNameAndSitsCentredUnderThePicture)
{
    GNamedObj object(100, 20, "Arial", 12, false);
    EXPECT_EQ(object.GetLabelColor(), GNamedObj::kLabelColor);
    object.SetLabel("Captain Vex", 0x00FF00);
    EXPECT_EQ(object.GetTypeName(), "Captain Vex");
    EXPECT_EQ(object.GetLabelColor(), 0x00FF00u);
    object.AddFrame(KvTest::MakeBitmap(40, 30, [](int, int) { return 0xFF808080u; }).release(), false);
    object.MoveTo(200, 100, false);
    int32_t x = 0, y = 0;
    object.GetLabelPosition(x, y);
    // The picture's middle is 200 + 40 / 2 = 220, and half the label width of 100 to its left
    // gives 170. The label's top is the picture's lower edge, 100 + 30.
    EXPECT_EQ(x, 200 + 20 - 50);
    EXPECT_EQ(y, 130);
    // Clicks on the label hit the object.
    object.SetHitSize(40, 30);
    // One rectangle encloses picture and label: the wider label sets left and right, the picture
    // sets the top, and the label's height sets the bottom.
    const Brisk::Rect hit = object.GetHitRect(false);
    EXPECT_EQ(hit.left, 170);
    EXPECT_EQ(hit.top, 100);
    EXPECT_EQ(hit.right, 270);
    EXPECT_EQ(hit.bottom, 130 + object.GetLabel()->GetHeight());
}

TEST_F(NamedObjectsTest, TheDefaultBeaconMessageReadsDashesToOthers)
{
    // The player's ship is id 500 of team 3; a new beacon has team 0.
    struct Case {
        const char* what;
        int32_t owner;
        int32_t shipTeam;
        const char* message;
        bool own;
        const char* label;
    };
    // A matching owner id or a matching team makes a beacon the player's own: in the last row 77
    // is not 500, but the beacon's team 0 equals the ship's 0. The default text is matched in any
    // letter case, yet shown as it was given.
    const Case cases[] = {
        {"another player's", 77, 3, "beacon", false, "--"},
        {"another player's, any case", 77, 3, "BeAcOn", false, "--"},
        {"another player's own message", 77, 3, "Trade here", false, "Trade here"},
        {"the player's own", 500, 3, "beacon", true, "beacon"},
        {"team 0 on both sides", 77, 0, "Beacon", true, "Beacon"},
    };
    for (const Case& c : cases) {
        ship.MutableState().team = c.shipTeam;
        GBeacon beacon(c.owner, c.message, "Arial", 12);
        EXPECT_TRUE(beacon.Is(ObjectKind::Beacon));
        EXPECT_EQ(beacon.IsOwnBeacon(), c.own) << c.what;
        EXPECT_EQ(beacon.GetTypeName(), c.label) << c.what;
        EXPECT_EQ(beacon.GetLabelColor(), GNamedObj::kLabelColor) << c.what;
    }
}

// The fixture is left out because it would install a session. Without one there is no player's
// ship to compare with, so ownership and editing are both refused.
TEST(NamedObjectsNoSessionTest, WithoutASessionNoBeaconIsOwnedAndNoEditBegins)
{
    GBeacon beacon(1, "beacon", "Arial", 12);
    EXPECT_FALSE(beacon.IsOwnBeacon());
    EXPECT_EQ(beacon.GetTypeName(), "--");
    EXPECT_FALSE(beacon.BeginEditMessage());
    EXPECT_FALSE(beacon.IsEditing());
}

TEST_F(NamedObjectsTest, BeaconsAnimateAtMostOneStepATickAndStopWhileEdited)
{
    GBeacon beacon(500, "Hello", "Arial", 12);
    AddFrames(beacon);
    struct Step {
        double dt;
        int32_t frame;
    };
    // The interval is 0.0625 s; a long tick still advances one step.
    const Step steps[] = {{0.05, 0}, {0.05, 1}, {0.0625, 1}, {0.001, 2}, {1.0, 3}, {0.0, 3}, {0.07, 0}};
    // The timer must be strictly past the interval and restarts from zero after a step. Two ticks
    // of 0.05 s make 0.1 and give frame 1; 0.0625 s only reaches the interval, and 0.001 s more
    // passes it. The 1.0 s tick leaves no remainder, or the 0.0 s tick after it would step again.
    // The last step wraps from frame 3 to 0.
    for (const Step& s : steps) {
        beacon.Tick(s.dt);
        EXPECT_EQ(beacon.GetCurrentFrame(), s.frame) << s.dt;
    }

    ASSERT_TRUE(beacon.BeginEditMessage());
    EXPECT_TRUE(beacon.IsEditing());
    for (int i = 0; i < 5; ++i)
        beacon.Tick(0.1);
    EXPECT_EQ(beacon.GetCurrentFrame(), 0);

    // Enter ends the edit; with no connection the text is dropped and the label stays.
    EXPECT_TRUE(beacon.OnEnterKey(0));
    EXPECT_FALSE(beacon.IsEditing());
    EXPECT_EQ(beacon.GetTypeName(), "Hello");
    beacon.Tick(0.1);
    EXPECT_EQ(beacon.GetCurrentFrame(), 1);

    // Another player's beacon cannot be edited.
    GBeacon foreign(77, "Hello", "Arial", 12);
    foreign.MutableState().team = 9;
    EXPECT_FALSE(foreign.BeginEditMessage()) << "a click there is not the beacon's";
    EXPECT_FALSE(foreign.IsEditing());
}

TEST_F(NamedObjectsTest, WarpTunnelsNameTheirDestinationAndNeverStopAnimating)
{
    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(8));
    ClientStarSystem* here = galaxy.GetStarSystem(1);
    ClientStarSystem* there = galaxy.GetStarSystem(6);
    ASSERT_NE(here, nullptr);
    ASSERT_NE(there, nullptr);
    BuildPacket packet(12, PacketForm::Plain);
    WorldTest::SystemSpec spec;
    spec.id = 6;
    spec.name = "Altair";
    WorldTest::WriteSystemRecord(packet, spec);
    const auto bytes = WorldTest::BodyBytes(packet);
    PacketReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(there->ReadFromPacket(reader));
    place.system = here;

    GWarpTunnel tunnel(6);
    EXPECT_TRUE(tunnel.Is(ObjectKind::WarpTunnel));
    EXPECT_TRUE(tunnel.IsFixedBody(false));
    tunnel.SetLabel("Altair gate", GNamedObj::kLabelColor);
    EXPECT_EQ(tunnel.GetTypeName(), "Altair gate");
    tunnel.SetDestinationForm(true);
    EXPECT_EQ(tunnel.GetTypeName(), "Warp to Altair");
    // The text is worked out on each call: a change of place alone turns the wording, with no new
    // call to the tunnel.
    place.onSurface = true;
    EXPECT_EQ(tunnel.GetTypeName(), "Blast off to Altair");

    // The galaxy has no system 77 to take a name from, so the destination form falls back to the
    // label.
    GWarpTunnel nowhere(77);
    nowhere.SetLabel("Somewhere", GNamedObj::kLabelColor);
    nowhere.SetDestinationForm(true);
    EXPECT_EQ(nowhere.GetTypeName(), "Somewhere");

    AddFrames(tunnel);
    // Unlike a beacon, a tunnel steps on its first tick, however short. The next 0.05 s is too
    // little for another step, a further 0.05 s is enough, and a whole second still gives only
    // one.
    const int32_t expected[] = {1, 1, 2, 3};
    tunnel.Tick(0.01);
    EXPECT_EQ(tunnel.GetCurrentFrame(), expected[0]);
    tunnel.Tick(0.05);
    EXPECT_EQ(tunnel.GetCurrentFrame(), expected[1]);
    tunnel.Tick(0.05);
    EXPECT_EQ(tunnel.GetCurrentFrame(), expected[2]);
    tunnel.Tick(1.0);
    EXPECT_EQ(tunnel.GetCurrentFrame(), expected[3]);
}

}  // namespace

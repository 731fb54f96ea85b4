// The session's questions about places, its courses, and the
// fixed step flying the active autopilot with the ship's own controls.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/ArenaInput.h"
#include "space/ships/AutopilotCourses.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/GObj.h"
#include "space/ships/AutopilotPair.h"
#include "tests/game/WorldReading.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerShipLink.h"

namespace FileArenaViewPlacesTest {
namespace {

using namespace WorldTest;

// System 2 linked to 3; system 4 linked to nothing.
class ArenaViewPlacesTest : public ::testing::Test {
protected:
    // The records are read before the session enters system 2, so what the tests find there comes
    // from filled systems. An assertion failing inside ReadSystem returns only from that helper,
    // not from SetUp.
    void SetUp() override
    {
        ASSERT_TRUE(galaxy.CreateStarSystems(5));
        ReadSystem({.id = 2, .links = {3}, .name = "Vega"});
        ReadSystem({.x = 300.0f, .id = 3, .links = {2}, .name = "Sirius"});
        ReadSystem({.x = 900.0f, .id = 4, .name = "Lonely"});
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    }

    void ReadSystem(const SystemSpec& spec)
    {
        BuildPacket packet(12, PacketForm::Plain);
        WriteSystemRecord(packet, spec);
        // The bytes stay in a local because the reader is given a bare pointer to them; a
        // temporary would be gone before ReadFromPacket runs.
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(spec.id)->ReadFromPacket(reader));
    }

    GObj& AddShip(float x, float y)
    {
        auto* ship = new GObj;
        ship->SetPosition(x, y);
        view->World().SetPlayerShip(ship);
        return *ship;
    }

    // Members are destroyed in reverse order, so the view goes first, while the client, the timers
    // and the galaxy whose system it shows still exist.
    ClientGalaxy galaxy;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

TEST_F(ArenaViewPlacesTest, TheFlyingAreaLiesBetweenTheStarAndTheSystemsEdge)
{
    struct Case {
        float x, y;
        bool inside;
    };
    // By distance from the star the points lie at 0, about 141, 400, about 3551, about 5091 and
    // 5001, and only the third and fourth are inside. (3600, 3600) has both coordinates below
    // 5000, so checking each axis against 5000 would let it in.
    const Case cases[] = {
        {0.0f, 0.0f, false},       {100.0f, 100.0f, false}, {400.0f, 0.0f, true},
        {3000.0f, 1900.0f, true},  {3600.0f, 3600.0f, false}, {0.0f, 5001.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->PlaceSession().IsInSystemBounds(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST_F(ArenaViewPlacesTest, ATunnelNearTheShipIsFoundAndAFreeSpotIsNeverInsideTheStar)
{
    const GObj* tunnel = view->Courses().FindWarpTunnel(3);
    ASSERT_NE(tunnel, nullptr);
    EXPECT_TRUE(view->Place().IsNearWarpOrPort(false)) << "without a ship";
    // With no ship the answer was yes; from here it depends on distance: 1000 units off is near,
    // 1400 is not. The flag differs between the two calls, so the pair does not pin one limit.
    AddShip(tunnel->GetX() - 1000.0f, tunnel->GetY());
    EXPECT_TRUE(view->Place().IsNearWarpOrPort(false));
    view->World().PlayerShip()->SetPosition(tunnel->GetX() - 1400.0f, tunnel->GetY());
    EXPECT_FALSE(view->Place().IsNearWarpOrPort(true));
    EXPECT_EQ(view->Place().FindNearestObject(32, tunnel->GetX() + 10.0f, tunnel->GetY(), 1.0f, 1.0f, false), tunnel);
    // The search above asks for 32, which is bit 5; this mask has only bits 31 and 1, so the
    // tunnel is passed over even at its own position. It is put together unsigned, as 0x80000000
    // does not fit in an int32_t.
    const int32_t planetsOnly = int32_t(0x80000000u | (1u << 1));
    EXPECT_EQ(view->Place().FindNearestObject(planetsOnly, tunnel->GetX(), tunnel->GetY(), 1.0f, 1.0f, false), nullptr)
        << "a mask without the tunnel's type";

    // At the star the spot moves out of it, to a place the ship fits.
    EXPECT_FALSE(view->Place().IsFreeSpotForShip(Brisk::Vector2(0.0f, 0.0f)));
    // The spot found is put to the same question that just refused the star's centre.
    const Brisk::Vector2 spot = view->Place().FindFreeSpotNear(Brisk::Vector2(0.0f, 0.0f));
    EXPECT_TRUE(view->Place().IsFreeSpotForShip(spot));
    EXPECT_GT(spot.Length(), 0.0f);
}

// A ship touching, or about to touch, a body it may enter holds back while Enter Mode
// was only just switched on; away from every body nothing holds it.
TEST_F(ArenaViewPlacesTest, EnterModeJustSwitchedOnHoldsBackAShipAtABody)
{
    GObj* tunnel = view->Courses().FindWarpTunnel(3);
    ASSERT_NE(tunnel, nullptr);
    EXPECT_FALSE(view->ShipLink().IsApproachingOwnObject(*tunnel)) << "without a ship";
    GObj& ship = AddShip(1000.0f, 1000.0f);
    view->Flight().SetEnterMode(true);
    // True means that nothing holds the ship back; it turns false when the ship is on a body or
    // about to reach one, and it is also false without a ship.
    EXPECT_TRUE(view->ShipLink().IsApproachingOwnObject(*tunnel)) << "far from every body";
    ship.SetPosition(tunnel->GetX(), tunnel->GetY());
    EXPECT_FALSE(view->ShipLink().IsApproachingOwnObject(*tunnel)) << "on the tunnel";
    ship.SetPosition(tunnel->GetX() - 400.0f, tunnel->GetY());
    // At 1100 units a second the 400 units to the tunnel take about 0.36 s, which counts as about
    // to touch. The next case keeps place and speed and only reverses the direction, so distance
    // alone cannot decide the answer.
    ship.SetVelocity(1100.0f, 0.0f);
    EXPECT_FALSE(view->ShipLink().IsApproachingOwnObject(*tunnel)) << "there within 0.36 s";
    ship.SetVelocity(-1100.0f, 0.0f);
    EXPECT_TRUE(view->ShipLink().IsApproachingOwnObject(*tunnel)) << "flying away";
}

TEST_F(ArenaViewPlacesTest, TheCourseCommandAnswersWithTheAutopilotsCode)
{
    struct Case {
        int32_t systemId;
        int32_t result;
    };
    // The order of the rows matters: -1 repeats the system asked for last, here 4, so it gives the
    // same answer. System 2 is the one the view shows, and 77 is beyond the five systems created.
    const Case cases[] = {
        {3, Autopilot::kCourseSet},
        {2, Autopilot::kCourseAlreadyThere},
        {4, Autopilot::kCourseNoRoute},
        {-1, Autopilot::kCourseNoRoute},  // the last one set
        {77, Autopilot::kCourseBadSystem},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view->Courses().SetCourseToSystem(c.systemId), c.result) << c.systemId;
}

TEST_F(ArenaViewPlacesTest, TheFixedStepFliesTheEngagedAutopilotAndAnObserverTakesTheShipBack)
{
    view->Step().SetGameConnected(true);
    AddShip(1000.0f, 1000.0f);
    Autopilot& autopilot = view->GetAutopilot().Active();
    // The point lies 3000 units from the ship, straight along y. After one step any of the four
    // control bits will do; the test does not fix the manoeuvre.
    autopilot.GoToPoint(1000.0f, -2000.0f, AutopilotPointOrder{});
    view->Step().FixedStep(1.0 / 60.0);
    EXPECT_TRUE(autopilot.IsFlying());
    EXPECT_NE(view->Flight().GetControls().flags & (ShipControls::kThrust | ShipControls::kTurnLeft | ShipControls::kTurnRight |
                                           ShipControls::kReverse),
              0)
        << "the autopilot pressed its bits";

    client.editorOrObserver = true;
    view->Step().FixedStep(1.0 / 60.0);
    EXPECT_FALSE(autopilot.IsEngaged());
}

TEST_F(ArenaViewPlacesTest, ThePlayerIsWhereTheShipIsInSpaceAndNowhereWithoutIt)
{
    // Starting from -1 shows whether a refused call wrote to its output, which a zero start might
    // hide.
    Brisk::Vector2 position(-1.0f, -1.0f);
    EXPECT_FALSE(view->Place().GetPlayerPosition(position));
    EXPECT_EQ(position.x, -1.0f) << "left untouched";
    AddShip(250.0f, -750.0f);
    ASSERT_TRUE(view->Place().GetPlayerPosition(position));
    EXPECT_EQ(position.DistanceTo(Brisk::Vector2(250.0f, -750.0f)), 0.0f);
    view->Place().SetDockedScreenUp(true);
    EXPECT_FALSE(view->Place().GetPlayerPosition(position));
    view->Place().SetDockedScreenUp(false);

    // The expected name is worked out from the text, so the check holds whether or not entering
    // the system already set one; an empty text gives the fallback.
    EXPECT_EQ(view->PlaceSession().GetLocationName(), view->PlaceSession().GetLocationText().empty() ? "unknown sysname" : view->PlaceSession().GetLocationText());
    view->PlaceSession().SetLocationText("Vega (3,4)", false);
    EXPECT_EQ(view->PlaceSession().GetLocationName(), "Vega (3,4)");
}

}  // namespace
// Where two planets overlap under the pointer, one the player may land on (the
// player's own) wins over a hostile one 16 units nearer; between two hostile ones the
// nearer wins.
TEST(ArenaViewPickTest, APlanetThePlayerOwnsWinsOverANearerHostileOne)
{
    KvTest::FixedStanding player;
    // In the first pass the second planet's owner is 77 too, which makes it the player's; in the
    // second pass it is 55, someone else.
    player.characterId = 77;
    Brisk::ScopedService<PlayerStanding> installedPlayer(player);
    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(2));
    ASSERT_TRUE(ReadSystemInto(galaxy, SystemSpec{.id = 1, .name = "Vega"}));
    for (const int owner : {77, 55}) {
        // Two planets of radius 200 whose discs overlap between x 1280 and 1300.
        ASSERT_TRUE(ReadBodiesInto(galaxy, 1,
                                   {PlanetSpec{.body = {.size = 1.0f, .x = 1100.0f, .y = 0.0f, .objectId = 901}},
                                    PlanetSpec{.body = {.size = 1.0f, .x = 1480.0f, .y = 0.0f, .objectId = 902,
                                                        .ownerKind = 2, .owner = owner}}},
                                   nullptr, {}));
        SessionTimers timers;
        KvTest::RecordingArenaClient client;
        Brisk::ScopedService<ArenaClient> installedClient{client};
        ArenaView view(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
        // A new view enters the system after this pass's bodies were read, so no object of the
        // previous pass is left to be picked.
        view.PlaceSession().EnterStarSystem(galaxy.GetStarSystem(1));
        // 187 from the first planet, 193 from the second.
        const GObj* picked = view.Input().PickObjectAt(1287.0f, 0.0f, 1.0f, true);
        ASSERT_NE(picked, nullptr);
        if (owner == 77)
            EXPECT_EQ(picked->GetX(), 1480.0f) << "the player's own planet, 6 units farther";
        else
            EXPECT_EQ(picked->GetX(), 1100.0f) << "between hostile planets the nearer";
    }
}

}  // namespace FileArenaViewPlacesTest

// What the in-space session says reaches the player: a real session with its
// heads-up display, and every word it has for the status line read back from the
// HUD's status line itself (its text, its blink, its hold, its colour) and every mode
// label from the labels stacked above it.
#include "engine/core/Clock.h"
#include "space/arena/ViewCamera.h"
#include "space/weapons/WeaponFire.h"
#include "engine/gfx/ColorMath.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyMap.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "protocol/roles/SessionState.h"
#include "space/arena/ArenaInput.h"
#include "space/arena/GalaxyEditor.h"
#include "space/session/SessionAdapter.h"
#include "space/ships/AutopilotCourses.h"
#include "protocol/roles/SpaceObjects.h"
#include "space/GObj.h"
#include "space/bodies/GPlanet.h"
#include "space/ships/GPlayerShip.h"
#include "tests/game/WorldReading.h"
#include "tests/hud/SessionHudFixture.h"
#include "tests/protocol/RecordingRequests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace FileSessionStatusLineTest {
namespace {

using namespace WorldTest;

// Vega (2) linked to Sirius (3), with one planet at (1000, 0); Lonely (4) linked to
// nothing. The player's ship is the session's own, in Vega.
class SessionStatusLineTest : public HudTest::SessionHudFixture {
protected:
    void SetUp() override
    {
        SessionHudFixture::SetUp();
        ASSERT_TRUE(galaxy_.CreateStarSystems(5));
        ASSERT_TRUE(ReadSystemInto(galaxy_, {.id = 2, .links = {3}, .name = "Vega"}));
        ASSERT_TRUE(ReadSystemInto(galaxy_, {.x = 300.0f, .id = 3, .links = {2}, .name = "Sirius"}));
        ASSERT_TRUE(ReadSystemInto(galaxy_, {.x = 900.0f, .id = 4, .name = "Lonely"}));
        ASSERT_TRUE(ReadBodiesInto(galaxy_, 2, {PlanetSpec{.body = {.size = 0.5f, .x = 1000.0f, .y = 0.0f}}}, nullptr, {}));
        session_->PlaceSession().EnterStarSystem(galaxy_.GetStarSystem(2));
        session_->World().SetPlayerShipId(1000);
        session_->Messages().CreateOrUpdate(SpaceObjectRecord{.kind = 2, .id = 1000});
        ship_ = dynamic_cast<GPlayerShip*>(session_->World().PlayerShip());
        ASSERT_NE(ship_, nullptr);
        ship_->SetPosition(2500.0f, 2500.0f);
    }
    GPlanet* Planet() const
    {
        for (GObj* object : session_->ShipLink().Objects())
            if (auto* planet = dynamic_cast<GPlanet*>(object))
                return planet;
        return nullptr;
    }
    // The status line's text, and whether it is hidden at some point of the next two
    // seconds (a blink).
    bool Blinks()
    {
        for (int i = 0; i < 20; ++i) {
            Run(0.1);
            if (Status().Text().IsHidden())
                return true;
        }
        return false;
    }

    ClientGalaxy galaxy_;
    GPlayerShip* ship_ = nullptr;
};

// Flying into a planet with Enter Mode on but short of energy: the ship's refusal
// shows on the line, blinks, stays while its two seconds and the hold run, and then
// clears by itself.
TEST_F(SessionStatusLineTest, ALandingRefusedForEnergyBlinksOnTheLineAndClears)
{
    GPlanet* planet = Planet();
    ASSERT_NE(planet, nullptr);
    session_->Flight().SetEnterMode(true);
    session_->Condition().SetEnergy(900.0f);
    ship_->SetPosition(planet->GetX() - planet->GetRadius() - 40.0f, planet->GetY());
    ship_->SetVelocity(300.0f, 0.0f);
    for (int i = 0; i < 30 && StatusText().empty(); ++i)
        session_->Step().FixedStep(1.0 / 60.0);
    EXPECT_EQ(Status().GetMessage(), "You need full energy to land.");
    EXPECT_TRUE(Blinks()) << "a refusal blinks";
    // The blink over, the line stays readable while its hold of five seconds runs.
    Run(2.0);
    EXPECT_EQ(StatusText(), "You need full energy to land.");
    Run(3.0);
    EXPECT_EQ(StatusText(), "");
}

// The warnings of a hit as the shields cross their marks, "Fight!" at a duel's start,
// the shield furnace's yield and the escape pod.
TEST_F(SessionStatusLineTest, HitsDuelsTheFurnaceAndTheEscapePodAreSaid)
{
    const int32_t maximum = session_->Condition().GetMaxShields();
    ASSERT_GT(maximum, 0);
    struct Case {
        float shields;
        float amount;
        const char* text;
    };
    const Case cases[] = {
        {500.0f, 60.0f, "SHIELDS ARE DANGEROUSLY LOW! Let's get out of here!"},
        {3100.0f, 200.0f, "Captain, we really don't have enough shields for combat!"},
        {float(maximum) * 0.4f, float(maximum) * 0.05f, "Captain, shields are less than 40%!"},
        {float(maximum) * 0.9f, 1.0f, ""},
    };
    for (const Case& c : cases) {
        Run(6.0);
        ASSERT_EQ(StatusText(), "");
        session_->Condition().SetShields(c.shields, false);
        // The damage factor scales the hit; the warning is judged on the scaled amount.
        session_->Condition().TakeDamage(c.amount / session_->Condition().GetDamageFactor(), 77, 0);
        EXPECT_EQ(StatusText(), c.text) << c.shields << " - " << c.amount;
    }

    Run(6.0);
    session_->Condition().StartDuel(42);
    EXPECT_EQ(StatusText(), "Fight!");
    session_->Condition().EndDuel();

    // A rise of the furnace hull's shields within 3 s of a cargo action is the
    // furnace's yield; any other rise says nothing.
    ProtocolTest::RecordingRequestClient requests;
    struct Furnace {
        int32_t hull;
        int64_t secondsAgo;
        float from;
        float to;
        const char* text;
    };
    const Furnace furnaces[] = {
        {6, 0, 100.0f, 250.0f, "Shield furnace yields 150 shields from cargo resources."},
        {6, 1, 100.0f, 250.5f, "Shield furnace yields 150 shields from cargo resources."},
        {6, 10, 100.0f, 250.0f, ""},
        {6, 0, 250.0f, 100.0f, ""},
        {1, 0, 100.0f, 250.0f, ""},
    };
    for (const Furnace& c : furnaces) {
        ships_.record.SetModel(c.hull);
        session_->Condition().SetShields(c.from, false);
        Run(6.0);
        requests.lastCargo = Brisk::GetUnixTime() - c.secondsAgo;
        session_->Condition().SetShields(c.to, false);
        EXPECT_EQ(StatusText(), c.text) << "hull " << c.hull << ", " << c.secondsAgo << " s ago";
    }

    Run(6.0);
    session_->Messages().OnEscapePod();
    EXPECT_EQ(StatusText(), "Escape Pod activated. Go to shipyards and trade in for a new ship.");
}

// The course command names where it goes, or says why not; with the galaxy map open
// the map shows the course instead.
TEST_F(SessionStatusLineTest, TheCourseCommandSaysWhereItGoesOrWhyNot)
{
    struct Case {
        int32_t systemId;
        const char* status;
    };
    const Case cases[] = {
        {3, "Setting course for SIRIUS"},
        {2, "Captain, we are already in that system."},
        {77, ""},
        {4, "Can't find a path to destination system."},
    };
    for (const Case& c : cases) {
        Run(16.0);
        ASSERT_EQ(StatusText(), "");
        session_->Courses().SetCourseToSystem(c.systemId);
        EXPECT_EQ(StatusText(), c.status) << c.systemId;
    }
    // The refusal holds its ten seconds: the course text that came with it waits.
    Run(9.5);
    EXPECT_EQ(StatusText(), "Can't find a path to destination system.");

    // With the galaxy map open the map draws the course, and the line names none.
    Run(6.0);
    GalaxyMap map(false);
    map.ClearDirty();
    session_->Courses().SetCourseToSystem(3);
    EXPECT_EQ(StatusText(), "");
    EXPECT_TRUE(map.IsDirty()) << "the map draws the course again";

    // The other autopilot course taken up again (Alt+I) says so, in green.
    Run(16.0);
    session_->Input().SwitchAutopilot();
    EXPECT_EQ(StatusText(), "~{green}~Resuming course.");
}

// The player's own fire in U.N. space, and the cloak there, are refused in words.
TEST_F(SessionStatusLineTest, FireAndTheCloakInUNSpaceAreRefusedInWords)
{
    session_->PlaceSession().SetLocationText("Vega", true);
    WeaponFire::FireEvent shot{.itemCode = 83, .shooterId = 1000, .position = ship_->GetPosition(), .fromServer = false, .mount = 1};
    session_->Fire().OnWeaponFired(shot);
    EXPECT_EQ(StatusText(), "Can't fire weapons in U.N.-controlled space.");
    EXPECT_TRUE(Blinks());
    Run(6.0);
    shot.itemCode = 85;
    session_->Fire().OnWeaponFired(shot);
    EXPECT_EQ(StatusText(), "We are not allowed to cloak in U.N. space, Captain.");
}

// The mode labels stack above the line while their modes last: protected space with
// the location, spectating, the server's hidden and followed modes, the galaxy editor
// and the ship's cloak, which the line follows by itself.
TEST_F(SessionStatusLineTest, ModeLabelsStandAboveTheLineWhileTheirModesLast)
{
    SessionState& state = session_->Messages();
    session_->PlaceSession().SetLocationText("Vega", true);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Protected Space"}));
    state.SetSpectateMode(true);
    EXPECT_EQ(StatusText(), "Spectate mode on, use /spectate to return to active status.");
    state.SetModeIndicator(4, true, "");
    state.SetModeIndicator(5, true, "Orin Vale");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Protected Space", "Spectating", "Hidden", "Following Orin Vale"}));
    // Stacked upwards from the line, the lowest kind nearest it.
    const std::map<int32_t, ModeIndicatorText>& shown = Status().Indicators();
    EXPECT_EQ(shown.at(2).Label().GetY(), Status().GetY());
    EXPECT_LT(shown.at(5).Label().GetY(), shown.at(3).Label().GetY());
    Run(6.0);
    state.SetSpectateMode(false);
    EXPECT_EQ(StatusText(), "Spectate mode off, you are being placed on a team!");
    state.SetModeIndicator(5, false, "");
    session_->PlaceSession().SetLocationText("Lonely", false);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hidden"}));

    Run(6.0);
    session_->Editor().SetEditMode(true);
    EXPECT_EQ(StatusText(), "Now editing galaxy as moderator.");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hidden", "Editing Galaxy"}));
    session_->Editor().SetEditMode(false);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hidden"}));

    ship_->SetStatusCode(1, 85);
    Run(0.1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cloaked", "Hidden"}));
    ship_->SetStatusCode(1, 0);
    Run(0.1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Hidden"}));
}

// The pointer resting on the planet names it on the line; moving off clears the name
// but not a message of the session's own.
TEST_F(SessionStatusLineTest, ThePointerOnAPlanetNamesItAndLeavingClearsTheName)
{
    GPlanet* planet = Planet();
    ASSERT_NE(planet, nullptr);
    ASSERT_FALSE(planet->GetTypeName().empty());
    session_->Input().UpdateHover(planet->GetX(), planet->GetY(), 1.0f, 10.0f);
    EXPECT_EQ(StatusText(), planet->GetTypeName());
    EXPECT_TRUE(Status().IsHoverLabel());
    session_->Input().UpdateHover(2500.0f, 2600.0f, 1.0f, 10.0f);
    EXPECT_EQ(StatusText(), "");

    session_->Courses().SetCourseToSystem(3);
    session_->Input().UpdateHover(planet->GetX(), planet->GetY(), 1.0f, 10.0f);
    EXPECT_EQ(StatusText(), "Setting course for SIRIUS") << "the course's ten seconds run";
    session_->Input().UpdateHover(2500.0f, 2600.0f, 1.0f, 10.0f);
    EXPECT_EQ(StatusText(), "Setting course for SIRIUS");
}

// The hover is worked out again every tenth of a second where the pointer rests, so
// a place that comes under a still pointer is named; a pointer that went on over a
// window that took the move names nothing new.
TEST_F(SessionStatusLineTest, TheHoverFollowsAPlaceMovingUnderAStillPointer)
{
    GPlanet* planet = Planet();
    ASSERT_NE(planet, nullptr);
    const int32_t px = 600, py = 300;
    ControlSnapshot pointer;
    pointer.pointerInWindow = true;
    pointer.pointerX = px;
    pointer.pointerY = py;
    session_->Step().TakeInput(pointer);
    session_->Input().OnMouseMove(px, py);
    EXPECT_EQ(StatusText(), "");

    const Brisk::Vector2 world = session_->Camera().ScreenToWorld(px, py);
    planet->SetPosition(world.x, world.y);
    session_->Step().FixedStep(0.05);
    session_->Step().FixedStep(0.05);
    EXPECT_EQ(StatusText(), "") << "not before 0.1 s went by";
    session_->Step().FixedStep(0.05);
    EXPECT_EQ(StatusText(), planet->GetTypeName());

    const std::string name = planet->GetTypeName();
    planet->MutableState().typeName = "Renamed";
    pointer.pointerX = px + 40;
    session_->Step().TakeInput(pointer);
    session_->Step().FixedStep(0.15);
    EXPECT_EQ(StatusText(), name);
}

// The pointer on a warp tunnel names where it leads.
TEST_F(SessionStatusLineTest, ThePointerOnATunnelNamesWhereItLeads)
{
    const GObj* tunnel = session_->Courses().FindWarpTunnel(3);
    ASSERT_NE(tunnel, nullptr);
    session_->Input().UpdateHover(tunnel->GetX(), tunnel->GetY(), 1.0f, 10.0f);
    EXPECT_EQ(StatusText(), "Warp to Sirius");
    EXPECT_NE(tunnel->GetTypeName(), "Warp to Sirius") << "only for the hover's question";
}

// On the surface of a planet in its star's near light the line writes in yellow; back
// in open space in its grey.
TEST_F(SessionStatusLineTest, TheLineTurnsYellowOnABrightPlanetsSurface)
{
    ASSERT_TRUE(ReadBodiesInto(galaxy_, 4, {PlanetSpec{.body = {.look = 3, .x = 400.0f, .y = 0.0f}}}, nullptr, {}));
    session_->PlaceSession().EnterSurface(galaxy_.GetStarSystem(4), 0, -1, 0);
    ASSERT_TRUE(session_->IsOnSurface());
    ASSERT_NE(session_->Place().GetCurrentPlanet(), nullptr);
    ASSERT_GT(session_->Place().GetCurrentPlanet()->GetSunlightFactor(), 0.75f) << "a bright planet";
    session_->Flight().ShowNotice("Fight!", 0.0f);
    EXPECT_EQ(StatusText(), "Fight!");
    EXPECT_EQ(Status().Text().GetColor(), Brisk::RgbColor(176, 176, 0));

    session_->PlaceSession().EnterStarSystem(galaxy_.GetStarSystem(2));
    session_->Flight().ShowNotice("Resuming course.", 0.0f);
    EXPECT_EQ(StatusText(), "Resuming course.");
    EXPECT_EQ(Status().Text().GetColor(), Brisk::RgbColor(199, 199, 199));
}

}  // namespace
}  // namespace FileSessionStatusLineTest

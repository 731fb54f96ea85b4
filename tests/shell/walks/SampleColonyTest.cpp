// The sample colony "New Hope" as the player reaches it in the run command's sample
// galaxy: the client object over real loopback sockets with the sample installation's
// pictures, the chat line "/colony" landing the player there, and the pointer's events
// going through the client's own input router to the same windows the running client
// has (the HUD's bars and panels over the root list's surface screen).
#include "client/frontend/ChosenGalaxy.h"
#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/records/ClientShip.h"
#include "engine/gfx/Bitmap.h"
#include "hud/GameHud.h"
#include "hud/panels/ColonyFastButtons.h"
#include "hud/panels/TextInfoBar.h"
#include "net/GameRequestType.h"
#include "screens/colony/ColonyPicture.h"
#include "screens/colony/ColonyWnd.h"
#include "shell/screens/DockedScreens.h"
#include "shell/input/InputRouter.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "space/PlayerShipRecord.h"
#include "tests/shell/fixtures/SampleGalaxyFixture.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FileSampleColonyTest {
namespace {

constexpr int kMountain = 2;

class SampleColonyTest : public ShellTest::SampleGalaxyFixture {
protected:
    // The newcomer's way in, then "/colony": true once the surface screen shows the
    // colony record the server sent.
    bool LandAtNewHope()
    {
        if (!EnterSampleGalaxy() || !Say("/colony"))
            return false;
        return RunUntil([&] {
            const ColonyWnd* surface = Surface();
            return surface && surface->GetColony() && surface->GetColony()->Data().buildings != 0;
        });
    }

    ColonyWnd* Surface() const { return client_->Docked() ? client_->Docked()->GetColony() : nullptr; }

    // The middle of a layer's picture on the screen.
    static bool LayerMiddle(const ColonyWnd& surface, int layer, int32_t& x, int32_t& y)
    {
        const Brisk::Bitmap* picture = surface.GetLayer(layer);
        if (!picture)
            return false;
        const ColonyPicture::Corner at = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(kMountain, layer),
                                                                      surface.GetWidth(), surface.GetHeight());
        x = surface.GetX() + at.x + picture->Width() / 2;
        y = surface.GetY() + at.y + picture->Height() / 2;
        return true;
    }

    // A left click as the main loop hands it over: move, press, release.
    void Click(int32_t x, int32_t y)
    {
        router_->OnMouseMove(x, y);
        router_->OnLButtonDown(x, y);
        router_->OnLButtonUp(x, y);
    }

};

}  // namespace

// The galaxy's log-in reply names the player's character: the colony the player owns
// is the player's own, not a stranger's, so its buildings are named and open.
TEST_F(SampleColonyTest, TheLogInReplyMakesThePlayersColonyTheirOwn)
{
    ASSERT_TRUE(LandAtNewHope());
    EXPECT_EQ(World::OwnCharacterId(), 1000);
    const PlayerStanding* standing = Brisk::ServiceSlot<PlayerStanding>::Get();
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->CharacterId(), 1000);
    const ClientColony& colony = *Surface()->GetColony();
    EXPECT_EQ(colony.Data().ownerId, 1000);
    EXPECT_FALSE(colony.IsHostile());
    EXPECT_FALSE(colony.IsAllied());
}

// Each building of the colony opens its screen over the surface at a click on its
// picture, through the input router: the HUD's side bars hide under the surface
// rather than taking the clicks, and the building screens the session's current body
// does not name (the refinery) open over the surface too.
TEST_F(SampleColonyTest, AClickOnEachBuildingOpensItsScreenOverTheSurface)
{
    ASSERT_TRUE(LandAtNewHope());
    ColonyWnd& surface = *Surface();
    ASSERT_FALSE(surface.IsPictureMissing()) << "the sample installation's pictures";
    GameHud& hud = *client_->Hud();
    EXPECT_TRUE(hud.IsFullScreenDocked());
    ASSERT_NE(hud.GetLocationBar(), nullptr);
    EXPECT_TRUE(hud.GetLocationBar()->IsHidden()) << "the side bars hide under the surface";

    struct Case {
        const char* what;
        int layer;
        ColonyWnd::Building building;
        const char* name;
    };
    // The biodome (kind 3) draws no layer of its own: its click area is the bio2 layer's.
    const Case cases[] = {
        {"radio receiver", 8, ColonyWnd::Building::Radio, "Radio Receiver"},
        {"refinery", 3, ColonyWnd::Building::Refinery, "Refinery"},
        {"biodome", 1, ColonyWnd::Building::Biodome, "Biodome Level 1"},
        {"weapons factory", 6, ColonyWnd::Building::WeaponFactory, "Weapon Factory"},
        {"solar cannon", 9, ColonyWnd::Building::SolarCannon, "Solar Cannon"},
        {"atom smasher", 7, ColonyWnd::Building::AtomSmasher, "Atom Smasher"},
    };
    for (const Case& c : cases) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(LayerMiddle(surface, c.layer, x, y)) << c.what;
        EXPECT_EQ(surface.HoverName(x, y), c.name) << c.what;
        Click(x, y);
        EXPECT_NE(surface.GetBuildingScreen(c.building), nullptr) << c.what << " at " << x << "," << y;
        surface.CloseBuildingScreens();
        client_->Update(0.016);
    }

    // The window command of the refinery opens it over the surface as well.
    ScreenHistoryEntry entry;
    entry.kind = NumberOf(ScreenKind::Refinery);
    EXPECT_TRUE(client_->Screens().HandleWindowCommand(entry, false));
    EXPECT_NE(surface.GetBuildingScreen(ColonyWnd::Building::Refinery), nullptr);
    surface.CloseBuildingScreens();
    client_->Update(0.016);
    EXPECT_TRUE(hud.GetLocationBar()->IsHidden()) << "still under the surface once its building screens close";

    // The lower exit leaves for the planet: mode 3, planet 0, no moon, flag 1.
    const Brisk::Rect& exit = surface.GetExitSpot(ColonyWnd::kPlanetSpot);
    Click((exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2);
    const std::vector<uint8_t> toPlanet{3, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    ASSERT_TRUE(RunUntil([&] {
        for (const std::vector<uint8_t>& body : Requests(GameRequest::LeaveLocation))
            if (body == toPlanet)
                return true;
        return false;
    })) << "the leave request to the planet";
}

// The quick-action column over the surface, clicked through the input router: F3
// ("Drop, Grab, Exit") drops the whole cargo and the colonists the ship carries, takes
// the colony's last export into every hold and leaves, in that order at the server.
TEST_F(SampleColonyTest, TheQuickActionColumnDropsGrabsAndLeaves)
{
    // Chosen from the list: a galaxy of no set length, no Blitzkrieg game (which has
    // no quick actions).
    client_->Login().SetChosenGalaxy(ChosenGalaxy{.name = "Sample Reach", .length = -1});
    ASSERT_TRUE(LandAtNewHope());
    ColonyWnd& surface = *Surface();
    ColonyFastButtons* column = surface.GetFastButtons();
    ASSERT_NE(column, nullptr);
    ButtonWnd* button = column->GetButton(2);
    ASSERT_NE(button, nullptr);
    ASSERT_FALSE(button->IsHidden()) << "the colony has a refinery";
    const ClientShip* ship = PlayerShipRecord::GetPlayerShipRecord();
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->GetCargoHolds(), 45) << "the sample ship's holds";
    const int32_t colonists = ship->GetCargo(8);
    ASSERT_GE(colonists, 0);
    const uint32_t exported = uint32_t(surface.GetColony()->Data().cargoValue);

    const size_t actions = Requests(GameRequest::GameAction).size();
    const size_t leaves = Requests(GameRequest::LeaveLocation).size();
    Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
    ASSERT_TRUE(RunUntil([&] {
        return Requests(GameRequest::GameAction).size() >= actions + 3 && Requests(GameRequest::LeaveLocation).size() > leaves;
    })) << "the three actions and the leave";
    // Action code, two u32, a bool, a closing u32 0.
    auto action = [](uint8_t code, uint32_t a, uint32_t b) {
        std::vector<uint8_t> body{code};
        for (uint32_t value : {a, b})
            for (int shift = 0; shift < 32; shift += 8)
                body.push_back(uint8_t(value >> shift));
        body.insert(body.end(), {0, 0, 0, 0, 0});
        return body;
    };
    const std::vector<std::vector<uint8_t>> sent = Requests(GameRequest::GameAction);
    const std::vector<std::vector<uint8_t>> expected{action(0, 255, 0), action(0, 8, uint32_t(colonists)),
                                                     action(0, exported, uint32_t(-45))};
    EXPECT_EQ(std::vector<std::vector<uint8_t>>(sent.begin() + long(actions), sent.begin() + long(actions) + 3), expected);
}

}  // namespace FileSampleColonyTest

// The galaxy map as the client opens it in the game world: Escape, once the chat line
// has let the keyboard go, closes the map, and the flag menu's "Add a Color" opens the real
// colour picker in its map mode as the map's child.
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "hud/map/GalaxyFlagMenu.h"
#include "hud/map/GalaxyWnd.h"
#include "screens/player/ColorPickerWnd.h"
#include "shell/InputRouter.h"
#include "shell/WindowCommandDispatcher.h"
#include "space/arena/ArenaView.h"
#include "tests/shell/ClientFixture.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

#include <memory>

namespace FileGalaxyMapOpenerTest {
namespace {

class GalaxyMapOpenerTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ShellTest::ClientFixture::SetUp();
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(3));
        for (int id = 0; id < 3; ++id)
            galaxy.GetStarSystem(id)->SetPlanetsLoaded(true);
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), InputRouter::Hooks{});
        client_->AttachInputRouter(router_.get());
        client_->SetGalaxyAddress("127.0.0.1", 1);
        LocationChange change;
        change.kind = 0;
        change.place = 2;
        change.b = 7;
        client_->OnLocationChanged(change);
    }
    void TearDown() override
    {
        client_->LeaveWorld();
        client_->AttachInputRouter(nullptr);
        router_.reset();
        DestroyClientGalaxy();
    }

    GalaxyWnd* OpenMap()
    {
        ScreenHistoryEntry entry;
        entry.kind = 16;
        if (!client_->WindowCommands().HandleWindowCommand(entry, true))
            return nullptr;
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (auto* map = dynamic_cast<GalaxyWnd*>(element))
                return map;
        return nullptr;
    }

    std::unique_ptr<InputRouter> router_;
};

TEST_F(GalaxyMapOpenerTest, EscapeClosesTheOpenMap)
{
    ASSERT_NE(client_->Hud(), nullptr);
    GalaxyWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The chat line holds the keyboard: the first Escape lets it go, the next one
    // reaches the heads-up display, which closes the open screen.
    for (int press = 0; press < 2; ++press) {
        client_->OnKeyDown(GameHud::kEscapeKey);
        client_->OnKeyUp(GameHud::kEscapeKey);
    }
    EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(map); })) << "Escape leaves the map open";
}

TEST_F(GalaxyMapOpenerTest, AddAColorOpensTheColourPickerInItsMapMode)
{
    GalaxyWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->ChooseFlagMenuEntry(GalaxyFlagMenu::AddColor);
    auto* picker = dynamic_cast<ColorPickerWnd*>(map->ColorPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetMode(), ColorPickerWnd::kModeMapColor);
    EXPECT_EQ(picker->GetParent(), map);
    EXPECT_EQ(picker->GetX(), map->GetX());
    EXPECT_EQ(picker->GetY(), map->GetY() + 48);
    map->Close();
    EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(map); }));
}

}  // namespace
}  // namespace FileGalaxyMapOpenerTest

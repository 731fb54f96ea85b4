// The galaxy map as the client opens it in the game world: Escape, once the chat line
// has let the keyboard go, closes the map, and the flag menu's "Add a Color" opens the real
// colour picker in its map mode as the map's child, and the player's custom flag
// colours from the character status update reach the open map and a map opened later.
#include "shell/session/GalaxyConnection.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "client/settings/ClientOptions.h"
#include "hud/map/GalaxyFlagMenu.h"
#include "hud/map/GalaxyWnd.h"
#include "net/PacketReader.h"
#include "protocol/messages/CharacterMessages.h"
#include "protocol/roles/LoginClient.h"
#include "screens/player/ColorPickerWnd.h"
#include "shell/input/InputRouter.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/hud/GalaxyTestSystems.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/text/RichTextLink.h"
#include "ui/widgets/ListWnd.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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
        client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
        LocationChange change;
        change.kind = 0;
        change.place = 2;
        change.b = 7;
        client_->World().OnLocationChanged(change);
    }
    void TearDown() override
    {
        client_->World().LeaveWorld();
        client_->Input().AttachInputRouter(nullptr);
        router_.reset();
        DestroyClientGalaxy();
    }

    GalaxyWnd* OpenMap()
    {
        ScreenHistoryEntry entry;
        entry.kind = 16;
        if (!client_->Screens().HandleWindowCommand(entry, true))
            return nullptr;
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (auto* map = dynamic_cast<GalaxyWnd*>(element))
                return map;
        return nullptr;
    }
};

TEST_F(GalaxyMapOpenerTest, EscapeClosesTheOpenMap)
{
    ASSERT_NE(client_->Hud(), nullptr);
    GalaxyWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The chat line holds the keyboard: the first Escape lets it go, the next one
    // reaches the heads-up display, which closes the open screen.
    for (int press = 0; press < 2; ++press) {
        client_->Input().OnKeyDown(GameHud::kEscapeKey);
        client_->Input().OnKeyUp(GameHud::kEscapeKey);
    }
    EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(map); })) << "Escape leaves the map open";
    // The chat line always keeps the keyboard (the option's default): it has it back,
    // without a click, and the next line typed goes into it.
    ASSERT_TRUE(client_->Options()->chatKeepsFocus);
    ChatBar* bar = client_->Hud()->GetChatBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(router_->GetFocus(), bar->GetEntryLine());
    client_->Input().OnChar('!');
    EXPECT_EQ(bar->GetEntryLine()->GetEditText(), "!");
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

// A coordinate link in a chat line opens the map on the system within 250 galaxy units
// of its place (the link's numbers x 100) and selects it without setting a course;
// a place with no system near it only centres the map that is already up.
TEST_F(GalaxyMapOpenerTest, ACoordinateLinkOpensTheMapOnTheSystemThere)
{
    ASSERT_NE(HudTest::AddSystem(*GetClientGalaxy(), {.id = 1, .x = 12000.0f, .y = 34000.0f, .name = "Tarn"}), nullptr);
    RichTextLink link;
    link.kind = RichTextLink::kCoordinatesKind;
    link.x = 121;
    link.y = 339;
    ASSERT_TRUE(router_->OnLinkClicked(link));
    auto* map = dynamic_cast<GalaxyWnd*>(router_->GetCurrentScreen());
    ASSERT_NE(map, nullptr) << "the link opens the map";
    EXPECT_EQ(map->Map().SelectedSystem(), 1);
    EXPECT_FALSE(map->CourseRequested());
    EXPECT_EQ(map->View().CentreX(), 12000.0f);
    EXPECT_EQ(map->View().CentreY(), 34000.0f);

    link.x = 123;
    link.y = 340;
    ASSERT_TRUE(router_->OnLinkClicked(link));
    EXPECT_EQ(router_->GetCurrentScreen(), map) << "the open map shows the place";
    EXPECT_EQ(map->Map().SelectedSystem(), 1) << "300 units away is not the system's place";
    EXPECT_EQ(map->View().CentreX(), 12300.0f);
    EXPECT_EQ(map->View().CentreY(), 34000.0f);
    map->Close();
    EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(map); }));
}

// The server places the player in another system's open space while the map is up
// (a tunnel passed, a placement): the map shows that system at its middle.
TEST_F(GalaxyMapOpenerTest, APlacementInOpenSpaceCentresTheOpenMapOnTheSystem)
{
    ASSERT_NE(HudTest::AddSystem(*GetClientGalaxy(), {.id = 1, .x = 12000.0f, .y = 34000.0f, .name = "Tarn"}), nullptr);
    GalaxyWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->CentreOn(20000.0f, 20000.0f);
    LocationChange change;
    change.kind = 0;
    change.place = 1;
    change.b = 7;
    client_->World().OnLocationChanged(change);
    ASSERT_EQ(client_->World().Arena()->Place().GetStarSystemId(), 1);
    EXPECT_EQ(map->View().CentreX(), 12000.0f);
    EXPECT_EQ(map->View().CentreY(), 34000.0f);
    map->Close();
    EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(map); }));
}

// The status update of a galaxy that keeps custom flag colours: the open map takes
// them and its open flag list is made again with their rows; a map opened after the
// update starts with them.
TEST_F(GalaxyMapOpenerTest, TheCharacterStatusCarriesTheCustomFlagColoursToTheMap)
{
    // A log-in to such a galaxy drops the world; the placement makes it again.
    client_->Login().AcceptLogin(LoginReply{.serverVersion = 1224, .playerId = 7});
    LocationChange change;
    change.kind = 0;
    change.place = 2;
    change.b = 7;
    client_->World().OnLocationChanged(change);
    GalaxyWnd* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->Map().CustomColors().empty());
    map->OnCommand(GalaxyWnd::kFlagColorId);
    ASSERT_NE(map->FlagList(), nullptr);
    EXPECT_EQ(map->FlagList()->GetRowCount(), 8) << "the all-colours row and the seven fixed colours";

    const std::vector<uint8_t> status = GameTest::Body([](BuildPacket& p) {
        GameTest::StatusFields fields;
        fields.flagColors = {0x10A0F0, 0xF0A010};
        GameTest::WriteStatusUpdate(p, fields, GameTest::CharacterFields{});
    });
    PacketReader reader(status.data(), status.size());
    CharacterMessages::HandleCharacterUpdate(reader);
    EXPECT_EQ(map->Map().CustomColors(), (std::vector<uint32_t>{0x10A0F0, 0xF0A010}));
    EXPECT_TRUE(map->Map().IsDirty());
    ASSERT_NE(map->FlagList(), nullptr) << "the open list stays open";
    EXPECT_EQ(map->FlagList()->GetRowCount(), 10);

    map->Close();
    EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(map); }));
    GalaxyWnd* reopened = OpenMap();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Map().CustomColors(), (std::vector<uint32_t>{0x10A0F0, 0xF0A010}));
    EXPECT_EQ(reopened->Map().FlagColorCount(), 10);
}

}  // namespace
}  // namespace FileGalaxyMapOpenerTest

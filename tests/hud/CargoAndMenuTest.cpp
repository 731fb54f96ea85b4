#include "game/records/ClientShip.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/MenuWnd.h"
#include "net/PacketReader.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/ShipFixtures.h"
#include "tests/hud/HudPanelFixture.h"
#include "ui/Tooltip.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileCargoAndMenuTest {
namespace {

int32_t FrameType(const std::vector<uint8_t>& frame)
{
    return frame.size() < 4 ? -1 : frame[2] | frame[3] << 8;
}

class CargoBarTest : public HudTest::HudPanelFixture {
protected:
    // The ship as the server's ship record describes it.
    void Load(const std::array<int32_t, 12>& cargo, int32_t holds)
    {
        GameTest::ShipFields fields;
        fields.cargo = cargo;
        fields.holds = holds;
        const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteShipRecord(p, fields); });
        PacketReader reader(body.data(), body.size());
        ship_.ReadFromPacket(reader);
        ASSERT_FALSE(reader.Failed());
    }
    CargoInfoBar* Make(bool newAccount)
    {
        return Add(new CargoInfoBar(CargoInfoBarSetup {
            .ship = &ship_, .newAccount = newAccount, .printLine = [this](const std::string& line) { printed_.push_back(line); }}));
    }

    ClientShip ship_;
    std::vector<std::string> printed_;
};

// The picture has one cell per kind carried, kind 0 nearest the empty holds, and its
// labels and hints; with nothing carried only the empty-holds cell.
TEST_F(CargoBarTest, CellsForTheKindsCarried)
{
    CargoInfoBar* bar = Make(false);
    bar->Tick(0.0);
    EXPECT_TRUE(bar->IsDirty());  // no ship record yet
    Load({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 60);
    bar->Tick(0.0);
    EXPECT_FALSE(bar->IsDirty());
    EXPECT_EQ(bar->GetKindCount(), 0);
    EXPECT_EQ(bar->GetPictureWidth(), 40);
    EXPECT_EQ(bar->GetLabel(0)->GetText(), "60");
    EXPECT_EQ(bar->GetTip(0)->GetText(), "Empty holds");

    Load({12, 0, 3, 0, 0, 0, 0, 0, 5, 0, 0, 0}, 60);
    bar->MarkDirty();
    bar->Tick(0.0);
    EXPECT_EQ(bar->GetKindCount(), 3);
    EXPECT_EQ(bar->GetPictureWidth(), 31 * 3 + 40);
    EXPECT_EQ(bar->GetLabel(0)->GetText(), "40");
    EXPECT_EQ(bar->GetLabel(1)->GetText(), "12");
    EXPECT_EQ(bar->GetTip(1)->GetText(), "Metal Ore");
    EXPECT_EQ(bar->GetLabel(3)->GetText(), "5");
    EXPECT_EQ(bar->GetTip(3)->GetText(), "Colonists");
    EXPECT_EQ(bar->GetX(), 1024 - 133);
    EXPECT_EQ(bar->GetTab()->GetX(), 1024 - 133 - 32);
    // The metal ore's picture fills the cell next to the empty holds.
    EXPECT_EQ(bar->GetPicture()->GetPixel(133 - 36 - 31 + 14, 10), UiTest::FrameColor(0, 0xFF8000A0u));

    Load({1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0}, 60);
    bar->MarkDirty();
    bar->Tick(0.0);
    EXPECT_EQ(bar->GetPictureWidth(), 319);
}

// The manifest lists all nine kinds, carried ones in cyan and white, the others in
// white and gray; a new account gets the jettison hint; a ship without holds says so.
TEST_F(CargoBarTest, ManifestOnAClick)
{
    Load({12, 0, 3, 0, 0, 0, 0, 0, 5, 0, 0, 0}, 60);
    CargoInfoBar* bar = Make(true);
    bar->Tick(0.0);
    DrawAll();
    // The five leftmost pixels of the bar do not count.
    Click(bar->GetX() + 2, 144 + 10);
    EXPECT_TRUE(printed_.empty());
    Click(bar->GetX() + 40, 144 + 10);
    ASSERT_EQ(printed_.size(), 2u);
    EXPECT_EQ(printed_[0],
              "~{lightgreen}~=======> ~{green}~CARGO manifest (~{white}~60~{green}~ total holds)\n"
              "~{cyan}~12 ~{white}~Metal Ore~{white}~, ~{white}~0 ~{gray}~Anaerobes~{white}~, ~{cyan}~3 ~{white}~Medicine~{white}~, "
              "~{white}~0 ~{gray}~Organics~{white}~, ~{white}~0 ~{gray}~Oil~{white}~, \n"
              "~{white}~0 ~{gray}~Uranium~{white}~, ~{white}~0 ~{gray}~Equipment~{white}~, ~{white}~0 ~{gray}~Spice~{white}~, "
              "~{cyan}~5 ~{white}~Colonists~{white}~, 40 ~{gray}~empty cargo holds.");
    EXPECT_EQ(printed_[1], "~{gray}~To unload cargo, use the Jettison command in the Orders menu.");

    ClientShip empty;
    EXPECT_EQ(CargoInfoBar::ManifestMessages(empty, false),
              (std::vector<std::string> {"The ship has no cargo holds to put cargo in, captain."}));
}

class MenuTest : public HudTest::HudPanelFixture {
protected:
    MenuWnd* Make(bool newAccount)
    {
        return Add(new MenuWnd(MenuWndSetup {.newAccount = newAccount,
                                             .state = [this] { return state_; },
                                             .action = [this](MenuAction a) { actions_.push_back(MenuActionName(a)); }}));
    }
    // Presses on a menu's title and releases over its item.
    void Choose(MenuWnd& menu, int32_t column, int32_t item)
    {
        MoveTo(900, 600);
        MoveTo(column * 224 + 50, 1);
        Click(column * 224 + 50, 10);
        ASSERT_EQ(menu.GetOpenMenu(), column);
        Click(column * 224 + 50, 24 + 24 * item + 12);
    }

    MenuState state_;
    std::vector<std::string> actions_;
};

// The strip opens on touch; each entry acts: screens through the owner, "Missions"
// and "Scan" as requests; "Galaxy Map" waits for the game server's log-in.
TEST_F(MenuTest, EntriesAct)
{
    MenuWnd* menu = Make(true);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_EQ(menu->GetHeight(), 2);
    ASSERT_EQ(menu->Items(MenuWnd::kComputer).size(), 6u);

    struct Entry {
        int32_t menu, item;
        const char* action;
    };
    const Entry entries[] = {{0, 0, "Options"},   {0, 1, "WhoIsOnline"}, {0, 2, "Rankings"},   {0, 3, "Corporations"},
                             {0, 4, "GalaxyInfo"}, {0, 5, "LogOut"},     {1, 0, "Lorevault"},  {1, 2, "Holdings"},
                             {1, 3, "Personal"},  {1, 4, "ShipStatus"},  {2, 1, "Mail"},       {2, 2, "News"},
                             {2, 3, "Jettison"},  {2, 4, "AdmiralsClub"}};
    for (const Entry& e : entries) {
        actions_.clear();
        Choose(*menu, e.menu, e.item);
        EXPECT_EQ(actions_, (std::vector<std::string> {e.action})) << e.menu << " " << e.item;
        EXPECT_EQ(menu->GetOpenMenu(), MenuWnd::kNoMenu);
    }
    actions_.clear();
    Choose(*menu, 1, 1);
    EXPECT_TRUE(actions_.empty());
    state_.galaxyLoginAccepted = true;
    Choose(*menu, 1, 1);
    EXPECT_EQ(actions_, (std::vector<std::string> {"GalaxyMap"}));

    Choose(*menu, 1, 5);
    Choose(*menu, 2, 0);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(FrameType(channel_.frames[0]), 76);
    EXPECT_EQ(channel_.frames[0].at(4), 4);
    EXPECT_EQ(FrameType(channel_.frames[1]), 66);

    // In a Blitzkrieg galaxy the fourth Game entry is the summary.
    state_.blitzkriegGalaxy = true;
    state_.subscriberPoints = true;
    EXPECT_EQ(menu->ShownText(MenuWnd::kGame, 3), "Blitz Summary");
    EXPECT_EQ(menu->ShownText(MenuWnd::kOrders, 4), "Subscriber Pts");
    actions_.clear();
    Choose(*menu, 0, 3);
    EXPECT_EQ(actions_, (std::vector<std::string> {"BlitzSummary"}));
}

// Esc shows and latches the strip for six seconds; a second Esc opens the log-out
// screen; an older account has no "Missions".
TEST_F(MenuTest, EscapeLatchesTheStrip)
{
    MenuWnd* menu = Make(false);
    EXPECT_EQ(menu->Items(MenuWnd::kComputer).size(), 5u);
    EXPECT_TRUE(menu->OnEscape());
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->IsLatched());
    menu->Tick(5.9);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(menu->OnEscape());
    EXPECT_EQ(actions_, (std::vector<std::string> {"LogOut"}));
    menu->Tick(0.2);
    EXPECT_FALSE(menu->IsShown());
    // A release over empty space closes the menu and hides the titles.
    menu->OnEscape();
    menu->OpenMenu(MenuWnd::kGame);
    EXPECT_FALSE(menu->OnLButtonUp(800, 400));
    EXPECT_EQ(menu->GetOpenMenu(), MenuWnd::kNoMenu);
    EXPECT_FALSE(menu->IsShown());
}

}  // namespace
}  // namespace FileCargoAndMenuTest

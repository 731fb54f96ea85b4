/*
 * Drives the weapons factory screen through its lists, tabs and buttons and compares the requests
 * it sends with expected game actions. The stock list picks what to carry between colony and ship,
 * while the production list picks what the factory makes; both turn a row into an item code, and
 * the codes skip 5 and 6. The advisor, recipe and status lines are checked as text. The last test
 * also opens the refinery and atom smasher to check the buttons that jump between buildings.
 */
#include "screens/colony/WeaponFactoryWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/tables/CargoNames.h"
#include "game/tables/PriceTable.h"
#include "protocol/roles/ColonyScreens.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/RefineryWnd.h"
#include "screens/colony/WeaponFactoryBuySell.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/screens/colony/ColonyScreenFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <functional>
#include <gtest/gtest.h>

namespace FileWeaponFactoryWndTest {
namespace {

using namespace ColonyTest;

// The colony's itemStocks are indexed by item code: 30 mines under code 3 and 400 shield points
// under code 9. The price table is both handed to the screen and installed as a service, and
// prices_ must be declared before the service that refers to it.
class WeaponFactoryWndTest : public ColonyScreenFixture {
protected:
    WeaponFactoryWndTest()
    {
        colony_.MutableData().itemStocks[3] = 30;
        colony_.MutableData().itemStocks[9] = 400;
        ships_.ship.SetShields(120.0f);
        shipsHanded_ = &ships_;
        pricesHanded_ = &prices_;
    }
    WeaponFactoryWnd* Open() { return ColonyScreenFixture::Open(new WeaponFactoryWnd(BuildingSetup(), &colony_)); }

    std::vector<std::string> log_;
    ProtocolTest::RecordingShipClient ships_ {log_};
    PriceTable prices_;
    Brisk::ScopedService<const PriceTable> installedPrices_ {prices_};
};

TEST(WeaponFactoryRows, ProductionKindsMapToTheirRows)
{
    struct Case {
        int32_t kind, productionRow, stockRow;
    };
    // The stock list lacks the "None" row, so its rows are one lower. Kind 7 follows 4 directly
    // and lands on production row 5 and stock row 4. For stock, -1 means nothing is produced and
    // -2 means an unknown kind; production rows use -1 for unknown.
    for (const Case c : {Case {0, 0, -1}, Case {1, 1, 0}, Case {4, 4, 3}, Case {7, 5, 4}, Case {9, 7, 6}, Case {5, -1, -2}, Case {10253, -1, -2}}) {
        EXPECT_EQ(WeaponFactoryWnd::ProductionKindToRow(c.kind, true), c.productionRow) << c.kind;
        EXPECT_EQ(WeaponFactoryWnd::ProductionKindToRow(c.kind, false), c.stockRow) << c.kind;
    }
}

TEST(WeaponFactoryStatus, UnderThreeHoursIsGivenInMinutesElseInHours)
{
    struct Case {
        int32_t days, hours, minutes;
        const char* text;
    };
    // Below three hours the hours are folded into minutes: 2 x 60 + 5 = 125. From three hours on
    // the minutes are dropped, so 3:59 reads as 3 hours, and days are folded in: 2 x 24 + 1 = 49.
    for (const Case c : {Case {0, 2, 5, "Status: 40% finished, 125 minutes left."}, Case {0, 0, 0, "Status: 40% finished, 0 minutes left."},
             Case {0, 3, 59, "Status: 40% finished, 3 hours left."}, Case {2, 1, 30, "Status: 40% finished, 49 hours left."}})
        EXPECT_EQ(WeaponFactoryWnd::StatusText(40, c.days, c.hours, c.minutes, true), c.text);
    // When the last argument is false the missing resource replaces the remaining time, whatever
    // time was passed.
    EXPECT_EQ(WeaponFactoryWnd::StatusText(7, 0, 1, 0, false), "Status: 7% finished, ~{red}~need resource~{prevcolor}~!");
}

}  // namespace

TEST_F(WeaponFactoryWndTest, TheRecipeListsTheResourcesOneUnitNeeds)
{
    EXPECT_EQ(WeaponFactoryWnd::RecipeText(&prices_, 1), "Each Nukes requires: \n10 " + CargoAbbreviation(5, true) + ", 15 " + CargoAbbreviation(6, true));
    // Kind 0 produces nothing and kind 5 has no row, so both give an empty recipe instead of a
    // heading without resources.
    EXPECT_EQ(WeaponFactoryWnd::RecipeText(&prices_, 0), "");
    EXPECT_EQ(WeaponFactoryWnd::RecipeText(&prices_, 5), "");
}

TEST_F(WeaponFactoryWndTest, AFactoryThatMakesNothingShowsTheNukeAndSendsTheTransfers)
{
    WeaponFactoryWnd* factory = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(factory->GetTitle()->GetText(), "Weapons Factory");
    EXPECT_EQ(factory->GetStockList()->GetRowCount(), 7);
    EXPECT_EQ(factory->GetProductionList()->GetRowCount(), 8);
    EXPECT_TRUE(factory->GetProductionList()->IsHidden());
    // False asks for the stock row and true for the production row. With nothing in production
    // these are -1 and 0, and the panel falls back to showing the nukes.
    EXPECT_EQ(factory->GetRememberedRow(false), -1);
    EXPECT_EQ(factory->GetRememberedRow(true), 0);
    EXPECT_EQ(factory->GetProductionButton()->GetText(), "None");
    EXPECT_EQ(factory->GetAdvisor()->GetText(), WeaponFactoryWnd::kWelcome);
    WeaponFactoryBuySell* panel = factory->GetPanel();
    EXPECT_EQ(panel->GetMessage(), "Select a weapon type to pick up or drop off.");
    EXPECT_EQ(panel->GetTitleText(), "Nukes");
    EXPECT_FALSE(factory->IsDropOff());

    // Mines: pick up as many as the colony has and the ship can hold, sent negative.
    factory->GetStockList()->SelectItem(2, false, false);
    EXPECT_EQ(panel->GetTitleText(), "Mines");
    const int32_t room = ships_.ship.CountEmptySlots();
    EXPECT_EQ(panel->GetMaximum(), std::min(30, room));
    // The maximum button only fills in the amount; the action button sends it.
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    // Action 3 carries the item code and the amount. A pick-up is negative and wraps in the
    // unsigned field: -30 is sent as 4294967266.
    EXPECT_EQ(channel_.frames[0], GameAction(3, 3, static_cast<uint32_t>(-std::min(30, room)), false, 0));

    // Shields are shield points: drop off up to the ship's current shields.
    ClickOn(factory->GetTabs()->GetLeftTab());
    ASSERT_TRUE(factory->IsDropOff());
    factory->GetStockList()->SelectItem(6, false, false);
    // Only the ship's 120 points count when dropping off; the colony's 400 would be the limit for
    // picking up.
    EXPECT_EQ(panel->GetMaximum(), 120);
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], GameAction(3, 9, 120, false, 0));

    factory->OnCommand(WeaponFactoryWnd::kDropAllId);
    ASSERT_EQ(channel_.frames.size(), 3u);
    // Code 10253 takes the item's place to mean everything. It has no row of its own, as the
    // mapping test above shows.
    EXPECT_EQ(channel_.frames[2], GameAction(3, 10253, 0, false, 0));
}

TEST_F(WeaponFactoryWndTest, ADemocracyRefusesNukesAndSendsNothing)
{
    colony_.MutableData().government = WeaponFactoryWnd::kDemocracy;
    WeaponFactoryWnd* factory = Open();
    EXPECT_TRUE(factory->OnCommand(WeaponFactoryWnd::kProductionButtonId));
    EXPECT_FALSE(factory->GetProductionList()->IsHidden());
    // Row 1 is the nukes. The refusal still closes the list, so the player sees the advisor's
    // answer without a selection left open.
    factory->GetProductionList()->SelectItem(1, false, false);
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(factory->GetAdvisor()->GetText(), WeaponFactoryWnd::kNukeRefusal);
    EXPECT_TRUE(factory->GetProductionList()->IsHidden());

    // Any other kind is started, and "None" stops production.
    factory->GetProductionList()->SelectItem(5, false, false);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], GameAction(4, 7, 0, false, 0));
    EXPECT_EQ(factory->GetAdvisor()->GetText(), "~{yellow}~Very well sir, we will start making Flak Cannons right now.");
    factory->GetProductionList()->SelectItem(0, false, false);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], GameAction(4, 0, 0, false, 0));
    EXPECT_EQ(factory->GetAdvisor()->GetText(), "~{yellow}~Very well sir, we will cease production.");
}

// Every production row starts its own item code (code 4), the nukes too outside a
// democracy (the record's default government); the first row, "None", stops
// production with code 0.
TEST_F(WeaponFactoryWndTest, EachProductionRowSendsItsItemCode)
{
    colony_.MutableData().government = 0;
    WeaponFactoryWnd* factory = Open();
    // Indexed by production row, this is the reverse of ProductionKindToRow, with the same jump
    // from 4 to 7.
    const uint32_t codes[] = {0, 1, 2, 3, 4, 7, 8, 9};
    // "None" last: the list starts on it.
    for (int32_t row : {1, 2, 3, 4, 5, 6, 7, 0}) {
        // Clearing first lets every pass expect exactly one request. The production button is
        // pressed again each time because a selection hides the list.
        channel_.frames.clear();
        EXPECT_TRUE(factory->OnCommand(WeaponFactoryWnd::kProductionButtonId));
        factory->GetProductionList()->SelectItem(row, false, false);
        ASSERT_EQ(channel_.frames.size(), 1u) << row;
        EXPECT_EQ(channel_.frames[0], GameAction(4, codes[row], 0, false, 0)) << row;
    }
}

TEST_F(WeaponFactoryWndTest, AColonyRecordShowsTheNewProductionKind)
{
    WeaponFactoryWnd* factory = Open();
    // The screen keeps a pointer to the colony, so a change made after opening shows once
    // ShowRecipe reads the data again.
    colony_.MutableData().factoryItem = 8;
    // What the shell's colony answers call on the open weapons factory.
    factory->ShowRecipe(false);
    EXPECT_EQ(factory->GetProductionButton()->GetText(), "Laser Cannons");
    EXPECT_EQ(factory->GetRecipeLine()->GetText(),
        "Each Laser Cannons requires: \n35 " + CargoAbbreviation(0, true) + ", 15 " + CargoAbbreviation(5, true) + ", 30 " + CargoAbbreviation(6, true));
    EXPECT_NE(factory->GetStatusLine()->GetText().find("Status: "), std::string::npos);
    factory->Close();
    UpdateUntilDeleted();
    // The slot must be empty once the screen is deleted, or later colony answers would be
    // delivered to a window that no longer exists.
    EXPECT_EQ(Brisk::ServiceSlot<ColonyScreens>::Get(), nullptr);
}

// The advisor is portrait 13 with its eyewear layer, composed as the portrait draws
// itself.
TEST_F(WeaponFactoryWndTest, TheAdvisorIsPortraitThirteenWithItsEyewear)
{
    const BlitBounds bounds;
    WeaponFactoryWnd* factory = Open();
    // The mask 1 selects the eyewear layer alone.
    ExpectAdvisor(factory->GetAdvisorPicture(), 105, 126, 13, 1);
}

// The jump buttons of the building screens close the screen and ask the window
// commands they were handed for the other building's screen, as a new history step.
TEST_F(WeaponFactoryWndTest, TheJumpButtonsOpenTheOtherBuildingThroughTheHandedCommands)
{
    struct Case {
        const char* what;
        // A screen closes when its jump button is pressed, so each case carries a function that
        // builds a new one instead of sharing a window.
        std::function<InterfaceScreen*()> open;
        int32_t button;
        ScreenKind target;
    };
    const auto factory = [this]() -> InterfaceScreen* { return Open(); };
    const auto refinery = [this]() -> InterfaceScreen* {
        // The base class's Open is named in full because this fixture's own Open takes no
        // arguments and hides it.
        return ColonyScreenFixture::Open(new RefineryWnd(BuildingSetup(), &colony_, RefineryWnd::TitleFor(colony_)));
    };
    const auto smasher = [this]() -> InterfaceScreen* { return ColonyScreenFixture::Open(new AtomSmasher(BuildingSetup(), &colony_)); };
    const Case cases[] = {{"factory to biodome", factory, WeaponFactoryWnd::kBiodomeId, ScreenKind::Biodome},
                          {"factory to refinery", factory, WeaponFactoryWnd::kRefineryId, ScreenKind::Refinery},
                          {"refinery to biodome", refinery, RefineryWnd::kBiodomeId, ScreenKind::Biodome},
                          {"refinery to factory", refinery, RefineryWnd::kWeaponFactoryId, ScreenKind::WeaponFactory},
                          {"atom smasher to refinery", smasher, AtomSmasher::kRefineryId, ScreenKind::Refinery}};
    for (const Case& c : cases) {
        // The recorded windows are cleared so that index 0 belongs to the current case.
        windows_.opened.clear();
        windows_.pushes.clear();
        InterfaceScreen* screen = c.open();
        EXPECT_TRUE(screen->OnCommand(c.button)) << c.what;
        // A closed screen stays allocated until the updates at the end of the pass delete it, so
        // it can still be asked here. That deletion also keeps it out of the next case.
        EXPECT_TRUE(screen->IsClosed()) << c.what;
        ASSERT_EQ(windows_.opened.size(), 1u) << c.what;
        EXPECT_EQ(windows_.opened[0].kind, NumberOf(c.target)) << c.what;
        EXPECT_TRUE(windows_.pushes[0]) << c.what;
        UpdateUntilDeleted();
    }
}

}  // namespace FileWeaponFactoryWndTest

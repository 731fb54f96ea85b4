#include "shell/screens/ColonyAnswers.h"

#include "engine/core/ServiceSlot.h"
#include "game/tables/CargoNames.h"
#include "game/tables/PriceTable.h"
#include "protocol/roles/ColonyScreens.h"
#include "screens/colony/AtomBuySell.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/WeaponFactoryWnd.h"
#include "shell/screens/ScreenHost.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/screens/colony/ColonyScreenFixture.h"
#include "ui/ScreenKind.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileColonyAnswersTest {
namespace {

using namespace ColonyTest;

// The shell's colony answers over a real screen host whose openers make the real
// building screens for a colony record the test changes, with no colony surface up:
// what a new record does to the screens the host has open.
class ColonyAnswersTest : public ColonyScreenFixture {
protected:
    ColonyAnswersTest()
    {
        colony_.MutableData().stocks = {40, 7, 0, 0, 0, 12, 0, 3, 0};
        colony_.MutableData().itemStocks[3] = 30;
        colony_.MutableData().itemStocks[9] = 400;
        ships_.ship.SetShields(120.0f);
        shipsHanded_ = &ships_;
        screens_.AddOpener(ScreenKind::AtomSmasher, ScreenHost::Needs::Session,
                           [this](const ScreenHistoryEntry&, bool) -> Wnd* { return Attach(new AtomSmasher(HostSetup(), &colony_)); });
        screens_.AddOpener(ScreenKind::WeaponFactory, ScreenHost::Needs::Session,
                           [this](const ScreenHistoryEntry&, bool) -> Wnd* { return Attach(new WeaponFactoryWnd(HostSetup(), &colony_)); });
    }

    // The record handler's call: through the installed role, as a colony record arrives.
    static void ColonyRecordArrives()
    {
        ColonyScreens* installed = Brisk::ServiceSlot<ColonyScreens>::Get();
        ASSERT_NE(installed, nullptr);
        installed->RefreshColonyScreens();
    }
    // What the client's openers hand a building screen: the host is its way to the others.
    ColonyScreenSetup HostSetup() { return {.requests = channel_, .chat = chat_, .world = world_, .windows = screens_, .ships = ships_, .sprites = &skins_.Registry(), .prices = &prices_}; }
    static std::string RowText(ListWnd* list, int row) { return list->SnapshotRows().at(static_cast<size_t>(row)).text; }

    std::vector<std::string> log_;
    ProtocolTest::RecordingShipClient ships_ {log_};
    PriceTable prices_;
    Brisk::ScopedService<const PriceTable> installedPrices_ {prices_};
    ScreenHost screens_ {ScreenHost::Hooks {.hasSession = [] { return true; }}};
    ColonyAnswers answers_ {screens_, [] { return nullptr; }};
};

}  // namespace

// The answers stand for the client's life, with or without a colony screen open.
TEST_F(ColonyAnswersTest, TheAnswersAreTheInstalledRoleForTheirLife)
{
    EXPECT_EQ(Brisk::ServiceSlot<ColonyScreens>::Get(), static_cast<ColonyScreens*>(&answers_));
    // Nothing open: a record refreshes nothing, and nothing fails.
    ColonyRecordArrives();
    EXPECT_EQ(screens_.OpenScreen<AtomSmasher>(ScreenKind::AtomSmasher), nullptr);
    {
        ColonyAnswers second(screens_, [] { return nullptr; });
        EXPECT_EQ(Brisk::ServiceSlot<ColonyScreens>::Get(), static_cast<ColonyScreens*>(&second));
    }
    EXPECT_EQ(Brisk::ServiceSlot<ColonyScreens>::Get(), static_cast<ColonyScreens*>(&answers_));
}

// The atom smasher the host opened away from the surface rebuilds its lists from a
// new record; once it closed a record reaches it no more.
TEST_F(ColonyAnswersTest, ANewRecordRebuildsTheOpenAtomSmashersLists)
{
    ASSERT_TRUE(screens_.Open(ScreenKind::AtomSmasher));
    AtomSmasher* smasher = screens_.OpenScreen<AtomSmasher>(ScreenKind::AtomSmasher);
    ASSERT_NE(smasher, nullptr);
    EXPECT_EQ(RowText(smasher->GetFromList(), 0), "Metal Ore: 40");

    colony_.MutableData().stocks[0] = 16;
    ColonyRecordArrives();
    EXPECT_EQ(RowText(smasher->GetFromList(), 0), "Metal Ore: 16");
    EXPECT_EQ(smasher->GetPanel()->GetMaximum(), 16);

    smasher->Close();
    UpdateUntilDeleted();
    EXPECT_EQ(screens_.OpenScreen<AtomSmasher>(ScreenKind::AtomSmasher), nullptr);
    colony_.MutableData().stocks[0] = 9;
    ColonyRecordArrives();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
}

// The weapons factory shows the production kind of the new record, and only the open
// screen of each kind is reached: the factory's update leaves the smasher's lists.
TEST_F(ColonyAnswersTest, ANewRecordShowsTheOpenWeaponFactorysProduction)
{
    ASSERT_TRUE(screens_.Open(ScreenKind::WeaponFactory));
    WeaponFactoryWnd* factory = screens_.OpenScreen<WeaponFactoryWnd>(ScreenKind::WeaponFactory);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(screens_.OpenScreen<AtomSmasher>(ScreenKind::WeaponFactory), nullptr) << "a kind answers only its own class";

    colony_.MutableData().factoryItem = 8;
    ColonyRecordArrives();
    EXPECT_EQ(factory->GetProductionButton()->GetText(), "Laser Cannons");
    EXPECT_EQ(factory->GetRecipeLine()->GetText(), "Each Laser Cannons requires: \n35 " + CargoAbbreviation(0, true) + ", 15 "
                                                       + CargoAbbreviation(5, true) + ", 30 " + CargoAbbreviation(6, true));
    EXPECT_NE(factory->GetStatusLine()->GetText().find("Status: "), std::string::npos);

    factory->Close();
    UpdateUntilDeleted();
    EXPECT_EQ(screens_.OpenScreen<WeaponFactoryWnd>(ScreenKind::WeaponFactory), nullptr);
    colony_.MutableData().factoryItem = 1;
    ColonyRecordArrives();
}

}  // namespace FileColonyAnswersTest

// The station messages' answers reach the open port screen of their kind through the
// client's screen host: the star dock's rooms, the merchant docks a port menu opened
// and the screens the host's openers opened; with none of the kind open the answer is
// false, as it was before any screen opened.
#include "shell/session/GalaxyConnection.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/PortScreens.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/port/BankBuySell.h"
#include "screens/port/BankWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/WharfholdBuySell.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/fixtures/WorldClientFixture.h"
#include "ui/ScreenKind.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FilePortAnswersTest {
namespace {

// Puts the ship at a place with Place, then sends answers either as message bodies through
// StationMessages or straight to the PortScreens role, to see which open screen takes them.
class PortAnswersTest : public ShellTest::WorldClientFixture {
protected:
    void SetUp() override
    {
        WorldClientFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before client_ is used.
        if (HasFatalFailure())
            return;
        client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
        Place(0, 1, 0);
        // The tests call through Docked() without checking it again, so a missing one ends the
        // setup here.
        ASSERT_NE(client_->Docked(), nullptr);
        // System 2 gets its station here because the tests pass 2 as the system when they place
        // the ship at a port.
        GetClientGalaxy()->GetStarSystem(2)->CreateWharfhold();
    }

    // Reports a location change straight to the client's world, without a server. In these tests
    // kind 1 leads to a port menu and kind 2 to the star dock.
    void Place(uint8_t kind, uint32_t place, uint32_t system)
    {
        LocationChange change;
        change.kind = kind;
        change.place = place;
        change.c = system;
        client_->World().OnLocationChanged(change);
    }
    // One frame of the root list: closed screens are destroyed.
    void Frame() { client_->RootDrawList()->Update(0.016); }

    // Runs the bank message's handler on a body of the code byte followed by four zero bytes, so
    // the reading of the message is tested along with its way to the screen.
    static void BankAnswer(uint8_t code)
    {
        const std::vector<uint8_t> body {code, 0, 0, 0, 0};
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleBankResult(reader);
    }
    static void RobberyAnswer(uint8_t code)
    {
        const std::vector<uint8_t> body {code};
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleRobberyResult(reader);
    }

    // Every answer of the port screens' role, each with whether it was taken.
    static std::vector<bool> AnswerAll(PortScreens& answers)
    {
        // The order is part of the result: a braced list is evaluated left to right, and a test
        // that expects one kind to answer picks it by index, such as 4 for the bank.
        return {answers.ShowStationTradeResult(0, 0), answers.ShowShipyardResult(0, 0), answers.ShowAtomSmasherResult(0),
                answers.ShowRefinerySellResult(0, 0), answers.ShowBankResult(9, 0),      answers.ShowPoliceResult(PoliceResult {.result = 9}),
                answers.ShowRobberyResult(99),        answers.OfferColonists(0),         answers.SetColonistsTaken(0),
                answers.ShowBarAnswer(BarAnswer {}),  answers.ShowRecruitResult(99),     answers.ShowDiceGame(DiceGame {.state = 99})};
    }
};

}  // namespace

TEST_F(PortAnswersTest, WithNoPortScreenOpenEveryAnswerIsFalse)
{
    PortScreens* answers = Brisk::ServiceSlot<PortScreens>::Get();
    ASSERT_NE(answers, nullptr) << "installed for the client's life";
    // Comparing vectors compares their sizes too, so an answer added to AnswerAll has to be added
    // to this count of twelve as well.
    EXPECT_EQ(AnswerAll(*answers), std::vector<bool>(12, false));
}

TEST_F(PortAnswersTest, TheBankAnswerReachesTheStarDocksBankUntilItCloses)
{
    PortScreens* answers = Brisk::ServiceSlot<PortScreens>::Get();
    ASSERT_NE(answers, nullptr);
    Place(2, 3, 2);
    StarDockMain* dock = client_->Docked()->GetStarDock();
    ASSERT_NE(dock, nullptr);
    // The dock opens its room itself, not through the host's Open, yet the host has to find the
    // same window below.
    dock->OpenBank(false);
    BankWnd* bank = dock->GetBank();
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(client_->Screens().OpenScreen<BankWnd>(ScreenKind::Bank), bank) << "the dock's room is known to the host";

    BankAnswer(1);
    EXPECT_EQ(bank->GetPanel()->GetMessage(), "You do not have that many credits to deposit.");
    // Only the bank takes it: every other kind is still answered false.
    std::vector<bool> expected(12, false);
    // Index 4 is ShowBankResult in AnswerAll's order: the trade, shipyard, atom smasher and
    // refinery answers take 0 to 3.
    expected[4] = true;
    EXPECT_EQ(AnswerAll(*answers), expected);

    bank->Close();
    // The frame destroys the closed bank, so the bank pointer must not be used from here on.
    Frame();
    EXPECT_EQ(client_->Screens().OpenScreen<BankWnd>(ScreenKind::Bank), nullptr);
    EXPECT_FALSE(answers->ShowBankResult(1, 0)) << "a closed bank takes no answer";
}

TEST_F(PortAnswersTest, TheRobberyAnswerReachesTheMerchantDocksThePortMenuOpened)
{
    PortScreens* answers = Brisk::ServiceSlot<PortScreens>::Get();
    ASSERT_NE(answers, nullptr);
    Place(1, 3, 2);
    WharfholdMain* port = client_->Docked()->GetPort();
    ASSERT_NE(port, nullptr);
    EXPECT_FALSE(answers->ShowRobberyResult(7)) << "the docks are not open yet";
    port->OpenMerchantDocks();
    WharfholdInfo* docks = port->GetMerchantDocks();
    ASSERT_NE(docks, nullptr);

    RobberyAnswer(7);
    EXPECT_EQ(docks->GetPanel()->GetMessage(), "Unfortunately, security is just too high here now to attempt that job.");
    // The merchant docks take two kinds of answer, the robbery's and the station trade's, so both
    // are asked again after the docks close.
    EXPECT_TRUE(answers->ShowStationTradeResult(3, 8));
    EXPECT_FALSE(answers->ShowDiceGame(DiceGame {})) << "no bar is open";

    // Closing the port's sub-screens takes the docks with them, and both answers turn false again
    // although the port menu was not closed itself.
    port->CloseSubScreens();
    Frame();
    EXPECT_FALSE(answers->ShowRobberyResult(7));
    EXPECT_FALSE(answers->ShowStationTradeResult(3, 8));
}

TEST_F(PortAnswersTest, TheBarOpenedThroughTheHostTakesTheLoungeAnswers)
{
    PortScreens* answers = Brisk::ServiceSlot<PortScreens>::Get();
    ASSERT_NE(answers, nullptr);
    Place(1, 3, 2);
    ASSERT_NE(client_->Docked()->GetPort(), nullptr);
    // The bar is opened through the host and later closed through the port menu, which shows that
    // both work on the same screen.
    ASSERT_TRUE(client_->Screens().Open(ScreenKind::Bar));
    LoneStarWnd* bar = client_->Screens().OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    ASSERT_NE(bar, nullptr);

    EXPECT_TRUE(answers->OfferColonists(300));
    EXPECT_TRUE(answers->ShowRecruitResult(1));
    EXPECT_FALSE(answers->ShowBankResult(1, 0)) << "no bank is open";

    // The port menu's bar spot closes the open bar.
    client_->Docked()->GetPort()->ToggleBar();
    Frame();
    EXPECT_EQ(client_->Screens().OpenScreen<LoneStarWnd>(ScreenKind::Bar), nullptr);
    EXPECT_FALSE(answers->OfferColonists(300));
}

}  // namespace FilePortAnswersTest

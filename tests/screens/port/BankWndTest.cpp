/*
 * Drives the bank window with clicks, typed text and commands, and checks the limits, the wording
 * and the requests of deposits and withdrawals. SetFigures writes credits and balance into the
 * character record, Open puts the window into the manager's list, and the amount panel takes its
 * maximum from the two figures. An action leaves a frame in channel_, and Answer plays the
 * server's reply back through the station handler to the open window. The figures are set before
 * Open so that the first limits already match them.
 */
#include "screens/port/BankWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/PortScreens.h"
#include "screens/port/BankBuySell.h"
#include "tests/support/NoShipHeld.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/TabWnd.h"

#include <gtest/gtest.h>
#include <string>

namespace FileBankWndTest {
namespace {

using namespace PortTest;

// The bank in a real window under SDL's dummy driver, in a fresh working folder with
// the sample installation's border map. The player's figures come from a real status
// update; requests are recorded as the connection frames them.
class BankWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    BankWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        // Members are built before this body runs, so dir_ already exists when the definition file
        // is copied.
        CopySampleFile("data/interface/Defs/bank.def");
        world_.character = &character_;
    }

    // Credits and balance must stay the third and fourth values, in the order ReadStatusUpdate
    // takes them. The casts keep the bit pattern of a signed figure.
    void SetFigures(int32_t credits, int32_t balance)
    {
        const Bytes status = Join({U32(7), U16(100), U32(static_cast<uint32_t>(credits)), U32(static_cast<uint32_t>(balance))});
        PacketReader reader(status.data(), status.size());
        character_.ReadStatusUpdate(reader);
    }
    // The window must be in the manager's list for Answer to reach it, because OpenPortScreens
    // searches that list. The pointer is good until the window is closed and deleted.
    BankWnd* Open()
    {
        auto* wnd = new BankWnd(PortScreenSetup {channel_, chat_, world_, ships_, &skins_.Registry()});
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    // The server's bank answer, through the station message handler.
    void Answer(int code, uint32_t value)
    {
        const Bytes body = Join({B({code}), U32(value)});
        PacketReader reader(body.data(), body.size());
        PortTest::OpenPortScreens answers(this->manager_.List());
        // Installed for this one message. When the function returns the slot is emptied again,
        // which is why the first test finds a null service at its end.
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandleBankResult(reader);
    }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaInset", 1, 16, 16},
                                  {"SliderThumb", 2, 20, 32},
                                  {"SliderTrack", 2, 64, 8},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {"BlueSwitchButtonLeft", 2, 120, 38},
                                  {"BlueSwitchButtonRight", 2, 120, 38},
                                  {"Portrait0005", 1, 100, 120},
                                  {"CashIcon", 1, 32, 32}}};
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    KvTest::NoShipHeld ships_;
};

}  // namespace

TEST_F(BankWndTest, TheBankShowsTheFiguresAndDepositsWithinTheAccountsRoom)
{
    SetFigures(1234567, 8765433);
    BankWnd* bank = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(bank->GetTitle()->GetText(), "Bank");
    EXPECT_EQ(bank->GetCreditsLine()->GetText(), "Credits on hand:  $ 1,234,567");
    EXPECT_EQ(bank->GetAccountLine()->GetText(), "Credits in bank:  $ 8,765,433");
    // The information text in the title grey (red 176, green 180, blue 192) as the screen shows it.
    EXPECT_GT(UiTest::InkCount(*bank->GetInfoText(), 0xB0B4C0), 0);
    BankBuySell* panel = bank->GetPanel();
    EXPECT_EQ(panel->GetMessage(), "You may deposit or withdraw credits from your bank account.");
    EXPECT_EQ(panel->GetTitleText(), "Deposit");
    EXPECT_EQ(panel->GetActionCaption(), "Deposit");
    // The whole purse fits: an account that is full at 500,000,000 still has 491,234,567 of room
    // over this balance, so the purse of 1,234,567 is the smaller limit.
    EXPECT_EQ(panel->GetMaximum(), 1234567);

    // The maximum button has to come first, since the action sends whatever amount the panel holds
    // at that moment.
    panel->OnCommand(BuySellWnd::kMaxId);
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 1u);
    // The leading byte is the direction, 0 for a deposit and 1 for a withdrawal, and the amount
    // follows.
    EXPECT_EQ(channel_.frames[0], Frame(26, {B({0}), U32(1234567)}));

    // The answer is worded with the panel's amount; a code past the table changes nothing.
    Answer(0, 99);
    EXPECT_EQ(panel->GetMessage(), "You deposit 1234567 credits.");
    // Codes 0 and 1 word the deposit answers and 2 and 3 the withdrawals, so 4 is the first one
    // without a sentence.
    Answer(4, 0);
    EXPECT_EQ(panel->GetMessage(), "You deposit 1234567 credits.");
    Answer(1, 0);
    EXPECT_EQ(panel->GetMessage(), "You do not have that many credits to deposit.");
    bank->Close();
    // From here on bank and panel point to deleted windows and must not be used.
    UpdateUntilDeleted();
    // With the bank closed no port screen takes the answer.
    EXPECT_EQ(Brisk::ServiceSlot<PortScreens>::Get(), nullptr);
}

TEST_F(BankWndTest, TheWithdrawTabWithdrawsUpToThePursesCap)
{
    // The purse stops at 200,000,000, so 199,999,000 leaves room for 1,000 although the account
    // holds 50,000.
    SetFigures(199999000, 50000);
    BankWnd* bank = Open();
    ClickOn(bank->GetTabs()->GetRightTab());
    // Fatal on purpose: if the click missed the tab, the checks below would be testing deposits.
    ASSERT_FALSE(bank->IsDepositMode());
    BankBuySell* panel = bank->GetPanel();
    EXPECT_EQ(panel->GetActionCaption(), "Withdraw");
    EXPECT_EQ(panel->GetMaximum(), 1000);
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(26, {B({1}), U32(1000)}));
    Answer(2, 0);
    EXPECT_EQ(panel->GetMessage(), "You withdraw 1000 credits.");
    Answer(3, 0);
    EXPECT_EQ(panel->GetMessage(), "You do not have that many credits in your bank account.");

    // Back to deposits: the amount is kept when it fits the new limits.
    ClickOn(bank->GetTabs()->GetLeftTab());
    EXPECT_TRUE(bank->IsDepositMode());
    EXPECT_EQ(panel->GetAmount(), 1000);
}

TEST_F(BankWndTest, AFullAccountOrPurseSendsNothing)
{
    // The mirror case of a full purse: there are 5,000 credits to give, but the account already
    // stands at its limit of 500,000,000.
    SetFigures(5000, 500000000);
    BankWnd* bank = Open();
    BankBuySell* panel = bank->GetPanel();
    EXPECT_EQ(panel->GetMaximum(), 0);
    EXPECT_EQ(panel->GetMinimum(), 0);
    EXPECT_EQ(panel->GetAmount(), 0);
    panel->OnCommand(BuySellWnd::kMaxId);
    // The action returns false when it sends no request, where the first test got true for a sent
    // one.
    EXPECT_FALSE(panel->OnCommand(BuySellWnd::kActionId));

    // The record changes under the open window, and the tab click then brings the panel to the
    // withdrawal limits for the new figures.
    SetFigures(200000000, 40000);
    ClickOn(bank->GetTabs()->GetRightTab());
    EXPECT_EQ(panel->GetMaximum(), 0);
    // A typed amount is clamped to nothing before it could be sent.
    panel->FocusAmount(true);
    feed_->Text("5000");
    // The typed text is only queued until the events are pumped, so without this step the action
    // would run before the panel had seen the 5000.
    Pump();
    EXPECT_FALSE(panel->OnCommand(BuySellWnd::kActionId));
    // The channel is not cleared in between, so this covers the deposit attempt as well as the
    // withdrawal.
    EXPECT_TRUE(channel_.frames.empty());
}

}  // namespace FileBankWndTest

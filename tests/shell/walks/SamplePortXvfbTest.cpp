// Kestrel Station as the player uses it in the run command's sample galaxy: the client
// object in this process with the sample installation's pictures, a real window under
// a private X server, real clicks and keys from xdotool and the local game server on
// loopback playing tools/sample-galaxy/galaxy.script. The chat line "/dock" docks at
// the star dock (screenshots in test-output/); its bank, shipyard and police open from
// the picture's hot spots, each action sends its request as the server reads it, and
// the server's answers show on the screens.
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/ChatLineSender.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "net/GameRequestType.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/port/BankBuySell.h"
#include "screens/port/BankWnd.h"
#include "screens/port/PoliceBuySell.h"
#include "screens/port/PoliceWnd.h"
#include "screens/store/AdmiralClub.h"
#include "shell/screens/ScreenHost.h"
#include "screens/port/ShipyardBuySell.h"
#include "screens/port/ShipyardWnd.h"
#include "screens/port/StarDockMain.h"
#include "screens/port/OfferBuySell.h"
#include "screens/port/TradeWnd.h"
#include "protocol/requests/TradeRequests.h"
#include "screens/port/WharfholdBuySell.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "shell/kvclient/KVClient.h"
#include "space/arena/ArenaView.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/fixtures/NewcomerEntry.h"
#include "tests/shell/fixtures/SampleClientXvfb.h"
#include "tests/shell/fixtures/SampleScreensXvfb.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/XvfbScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileSamplePortXvfbTest {
namespace {

std::vector<uint8_t> Le32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

class SamplePortXvfbTest : public ShellTest::SampleClientXvfbTest {
protected:
    UiTest::SkinRegistry portSkins_{ShellTest::SampleScreenSkins()};

    void TearDown() override
    {
        ClearScreenHistory();
        ShellTest::SampleClientXvfbTest::TearDown();
    }

    StarDockMain* Dock() const { return client_->Docked() ? client_->Docked()->GetStarDock() : nullptr; }
    static int32_t Credits()
    {
        const ClientCharacter* player = World::PlayerCharacter();
        return player ? player->GetCredits() : -1;
    }

    // The newcomer's way into Kestrel, then the chat line that docks.
    bool LogInAndSay(const std::string& line)
    {
        if (!ShellTest::EnterSampleGalaxyAsNewcomer(*client_, game_.Port(),
                                                    [this](const std::function<bool()>& condition) { return RunUntil(condition); }))
            return false;
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        if (!chat)
            return false;
        chat->SendChatLine(line);
        return true;
    }

    // A click of the real pointer at a point of the window, then frames until the
    // client has taken it.
    void ClickAt(int32_t x, int32_t y)
    {
        ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(x), std::to_string(y), "click", "1"}));
        Frames(3);
    }
    void ClickOn(const Wnd* wnd)
    {
        ASSERT_NE(wnd, nullptr);
        ClickAt(wnd->GetX() + wnd->GetWidth() / 2, wnd->GetY() + wnd->GetHeight() / 2);
    }
    void ClickSpot(const Brisk::Rect& spot) { ClickAt((spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2); }
    void Frames(int count)
    {
        const int64_t frames = loop_->FramesRun();
        RunUntil([&] { return loop_->FramesRun() >= frames + count; });
    }
    // Clicks into the panel's amount box, clears it and types the digits as a player does.
    void TypeAmount(BuySellWnd& panel, const std::string& digits)
    {
        ClickOn(panel.GetAmountBox());
        ASSERT_TRUE(KvTest::Xdotool({"key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace",
                                     "BackSpace", "BackSpace", "BackSpace", "BackSpace", "BackSpace"}));
        ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", digits}));
        // The box may group the digits as it shows them.
        EXPECT_TRUE(RunUntil([&] {
            std::string shown = panel.GetAmountText();
            std::erase(shown, ',');
            return shown == digits;
        })) << panel.GetAmountText();
    }
    // True once the server has received a request of the type whose body starts so.
    bool ReceivedStarting(GameRequest type, const std::vector<uint8_t>& start)
    {
        return RunUntil([&] {
            for (const std::vector<uint8_t>& each : Requests(type))
                if (each.size() >= start.size() && std::equal(start.begin(), start.end(), each.begin()))
                    return true;
            return false;
        });
    }
    // True once the server has received a request of the type with exactly that body.
    bool Received(GameRequest type, const std::vector<uint8_t>& body)
    {
        return RunUntil([&] {
            for (const std::vector<uint8_t>& each : Requests(type))
                if (each == body)
                    return true;
            return false;
        });
    }
};

}  // namespace

TEST_F(SamplePortXvfbTest, TheStarDocksBankShipyardAndPoliceSendTheirRequestsAndShowTheAnswers)
{
    ASSERT_TRUE(LogInAndSay("/dock"));
    ASSERT_TRUE(RunUntil([&] { return Dock() != nullptr && Credits() == 25000; })) << "docked at Kestrel Station";
    StarDockMain& dock = *Dock();
    ASSERT_EQ(dock.GetWidth(), width_);

    // The dock's picture under its hot spots: the bank's block is gold (red and green
    // over blue), the police's blue.
    const KvTest::ScreenPixels shown = Screenshot("sample-port-1-star-dock");
    const Brisk::Rect& bankSpot = dock.GetSpot(StarDockMain::kBank);
    const uint32_t gold = KvTest::Rgb(shown.At((bankSpot.left + bankSpot.right) / 2, (bankSpot.top + bankSpot.bottom) / 2));
    EXPECT_GT((gold >> 16) & 0xFF, (gold & 0xFF) + 60) << std::hex << gold;
    const Brisk::Rect& policeSpot = dock.GetSpot(StarDockMain::kPolice);
    const uint32_t blue = KvTest::Rgb(shown.At((policeSpot.left + policeSpot.right) / 2, (policeSpot.top + policeSpot.bottom) / 2));
    EXPECT_GT(blue & 0xFF, ((blue >> 16) & 0xFF) + 60) << std::hex << blue;

    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));

    // The bank: 5,000 deposited, then 5,000 withdrawn; each answer words the result and
    // the status that follows it moves the two figures.
    ClickSpot(bankSpot);
    ASSERT_TRUE(RunUntil([&] { return dock.GetBank() != nullptr; })) << "the bank opens from its spot";
    BankWnd& bank = *dock.GetBank();
    Screenshot("sample-port-2-bank");
    EXPECT_EQ(bank.GetCreditsLine()->GetText(), "Credits on hand:  $ 25,000");
    EXPECT_EQ(bank.GetAccountLine()->GetText(), "Credits in bank:  $ 100,000");
    TypeAmount(*bank.GetPanel(), "5000");
    ClickOn(bank.GetPanel()->GetActionButton());
    std::vector<uint8_t> deposit{0};
    for (uint8_t byte : Le32(5000))
        deposit.push_back(byte);
    EXPECT_TRUE(Received(GameRequest::Bank, deposit)) << "the deposit";
    EXPECT_TRUE(RunUntil([&] { return bank.GetPanel()->GetMessage() == "You deposit 5000 credits."; })) << bank.GetPanel()->GetMessage();
    EXPECT_TRUE(RunUntil([&] { return bank.GetAccountLine()->GetText() == "Credits in bank:  $ 105,000"; }))
        << bank.GetAccountLine()->GetText();
    EXPECT_EQ(bank.GetCreditsLine()->GetText(), "Credits on hand:  $ 20,000");

    ClickOn(bank.GetTabs()->GetRightTab());
    ASSERT_FALSE(bank.GetTabs()->IsFirstTabSelected()) << "the withdraw tab";
    TypeAmount(*bank.GetPanel(), "5000");
    ClickOn(bank.GetPanel()->GetActionButton());
    std::vector<uint8_t> withdraw{1};
    for (uint8_t byte : Le32(5000))
        withdraw.push_back(byte);
    EXPECT_TRUE(Received(GameRequest::Bank, withdraw)) << "the withdrawal";
    EXPECT_TRUE(RunUntil([&] { return bank.GetPanel()->GetMessage() == "You withdraw 5000 credits."; })) << bank.GetPanel()->GetMessage();
    EXPECT_TRUE(RunUntil([&] { return bank.GetAccountLine()->GetText() == "Credits in bank:  $ 95,000"; }))
        << bank.GetAccountLine()->GetText();
    EXPECT_EQ(bank.GetCreditsLine()->GetText(), "Credits on hand:  $ 30,000");
    ClickOn(bank.GetCloseButton());
    ASSERT_TRUE(RunUntil([&] { return dock.GetBank() == nullptr; })) << "the bank closes";

    // The shipyard: ten shields bought from the hardware tab (a refit), the deal worded
    // and the credits the answer names taken.
    ClickSpot(dock.GetSpot(StarDockMain::kShipyard));
    ASSERT_TRUE(RunUntil([&] { return dock.GetShipyard() != nullptr; })) << "the shipyard opens from its spot";
    ShipyardWnd& yard = *dock.GetShipyard();
    ClickOn(yard.GetTabButton(1));
    ASSERT_TRUE(RunUntil([&] { return yard.GetCurrentTab() == 1; }));
    ListWnd* hardware = yard.GetList(1);
    ASSERT_NE(hardware, nullptr);
    ASSERT_TRUE(RunUntil([&] { return hardware->GetRowCount() == 1; })) << "the station's shields";
    ClickOn(hardware->GetItem(0));
    ASSERT_TRUE(RunUntil([&] { return yard.GetPanel()->GetItemCode() == 9; })) << "the shields are the panel's item";
    Screenshot("sample-port-3-shipyard");
    TypeAmount(*yard.GetPanel(), "10");
    const std::string before = yard.GetPanel()->GetMessage();
    ClickOn(yard.GetPanel()->GetActionButton());
    EXPECT_TRUE(Received(GameRequest::Trade, {0, 9, 0, 10, 0, 0, 0, 0})) << "the shields' purchase";
    EXPECT_TRUE(RunUntil([&] { return Credits() == 24000; })) << "the deal's credits";
    EXPECT_NE(yard.GetPanel()->GetMessage(), before);
    ClickOn(yard.GetCloseButton());
    ASSERT_TRUE(RunUntil([&] { return dock.GetShipyard() == nullptr; })) << "the shipyard closes";

    // The police: the list the server answers the opening with, 1,000 added to the
    // selected bounty, and the raised bounty in the list the answer brings.
    ClickSpot(policeSpot);
    ASSERT_TRUE(RunUntil([&] { return dock.GetPolice() != nullptr; })) << "the police open from their spot";
    PoliceWnd& police = *dock.GetPolice();
    EXPECT_TRUE(Received(GameRequest::Police, {1, 0, 0, 0, 0})) << "the bounty list is asked for";
    ASSERT_TRUE(RunUntil([&] { return police.GetRowIds() == std::vector<int32_t>{2002}; })) << "Mira Solen's bounty";
    ASSERT_TRUE(RunUntil([&] { return police.GetPanel()->GetItemCode() == 2002; })) << "the first bounty is selected";
    Screenshot("sample-port-4-police");
    TypeAmount(*police.GetPanel(), "1000");
    ClickOn(police.GetPanel()->GetActionButton());
    std::vector<uint8_t> bounty{2};
    for (uint32_t value : {2002u, 1000u})
        for (uint8_t byte : Le32(value))
            bounty.push_back(byte);
    EXPECT_TRUE(Received(GameRequest::Police, bounty)) << "the bounty paid";
    EXPECT_TRUE(RunUntil([&] { return !police.GetBounties().empty() && police.GetBounties()[0].amount == 6000.0f; })) << "the raised bounty";
    EXPECT_EQ(Credits(), 24000);
    ClickOn(police.GetCloseButton());
    ASSERT_TRUE(RunUntil([&] { return dock.GetPolice() == nullptr; })) << "the police close";

    // The token store's spot opens the premium store, the game menu's "Admirals Club".
    ClickSpot(dock.GetSpot(StarDockMain::kTokenStore));
    AdmiralClub* store = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        store = dynamic_cast<AdmiralClub*>(router_->GetCurrentScreen());
        return store != nullptr;
    })) << "the token store opens from its spot";
    Screenshot("sample-port-4b-token-store");
    store->OnCloseButton();
    ASSERT_TRUE(RunUntil([&] { return router_->GetCurrentScreen() != store; })) << "the store closes";

    // The exit leaves the dock: mode 0, Kestrel, no second place, the details known.
    ClickOn(dock.GetExitButton());
    std::vector<uint8_t> leave{0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    EXPECT_TRUE(Received(GameRequest::LeaveLocation, leave)) << "the leave request";
}

// "/market" docks at the trading port: the merchant docks open from the port's picture,
// five tons of the ore the port buys are sold and two of the first thing it sells bought,
// each request as the server reads it and each deal's credits taken from its answer.
TEST_F(SamplePortXvfbTest, TheTradingPortsMerchantDocksSellAndBuy)
{
    ASSERT_TRUE(LogInAndSay("/market"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && client_->Docked()->GetPort() && Credits() == 25000; }))
        << "docked at Kestrel Station's trading port";
    WharfholdMain& port = *client_->Docked()->GetPort();
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    ClickSpot(port.GetSpot(WharfholdMain::kDocks));
    ASSERT_TRUE(RunUntil([&] { return port.GetMerchantDocks() != nullptr; })) << "the merchant docks open from their spot";
    WharfholdInfo& docks = *port.GetMerchantDocks();
    ASSERT_TRUE(RunUntil([&] { return docks.GetBuyingList()->GetRowCount() == 1 && docks.GetSellingList()->GetRowCount() > 0; }))
        << docks.GetBuyingList()->GetRowCount() << " " << docks.GetSellingList()->GetRowCount();
    Screenshot("sample-port-5-merchant-docks");

    // The ore the port buys is selected first: the player sells.
    BuySellWnd& panel = *docks.GetPanel();
    ASSERT_TRUE(RunUntil([&] { return panel.IsSellMode() && panel.GetItemCode() == 114; })) << panel.GetItemCode();
    TypeAmount(panel, "5");
    ClickOn(panel.GetActionButton());
    EXPECT_TRUE(ReceivedStarting(GameRequest::Trade, {1, 114, 0, 5, 0, 0, 0})) << "the sale";
    EXPECT_TRUE(RunUntil([&] { return Credits() == 26000; })) << "the sale's credits";

    // The first resource the port sells: two bought.
    ClickOn(docks.GetSellingList()->GetItem(0));
    ASSERT_TRUE(RunUntil([&] { return !panel.IsSellMode(); })) << "a row the port sells";
    const auto item = static_cast<uint16_t>(panel.GetItemCode());
    TypeAmount(panel, "2");
    ClickOn(panel.GetActionButton());
    EXPECT_TRUE(ReceivedStarting(GameRequest::Trade, {0, uint8_t(item), uint8_t(item >> 8), 2, 0, 0, 0})) << "the purchase of " << item;
    EXPECT_TRUE(RunUntil([&] { return Credits() == 24000; })) << "the purchase's credits";
}

// The trading port's bar: a $100 dice game, then "roll all" rolls the six dice the
// first round left, each as its own request as the server reads it.
TEST_F(SamplePortXvfbTest, TheBarsDiceGameRollsAllDiceLeft)
{
    ASSERT_TRUE(LogInAndSay("/market"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && client_->Docked()->GetPort(); })) << "docked at the trading port";
    WharfholdMain& port = *client_->Docked()->GetPort();
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    ClickSpot(port.GetSpot(WharfholdMain::kBar));
    ASSERT_TRUE(RunUntil([&] { return client_->Screens().OpenScreen<LoneStarWnd>(ScreenKind::Bar) != nullptr; })) << "the bar opens from its spot";
    LoneStarWnd& bar = *client_->Screens().OpenScreen<LoneStarWnd>(ScreenKind::Bar);
    ClickOn(bar.GetButton(LoneStarWnd::kBetFirstId));
    const std::vector<uint8_t> newGame {3, 2, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<uint8_t> roll {3, 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(Received(GameRequest::Lounge, newGame)) << "the $100 game";
    ASSERT_TRUE(RunUntil([&] { return bar.GetGameView() == LoneStarWnd::kRolling && !bar.GetButton(LoneStarWnd::kRollAllId)->IsHidden(); }))
        << "the first round is rolled";
    ClickOn(bar.GetButton(LoneStarWnd::kRollAllId));
    const auto rolls = [&] {
        const std::vector<std::vector<uint8_t>> lounge = Requests(GameRequest::Lounge);
        return std::count(lounge.begin(), lounge.end(), roll);
    };
    EXPECT_TRUE(RunUntil([&] { return rolls() >= 6; })) << rolls() << " rolls";
    Frames(10);
    EXPECT_EQ(rolls(), 6) << "one roll for each die left";
    EXPECT_TRUE(bar.IsAutoRolling());
    Screenshot("sample-port-6-dice-game");
}

// A trade with Orin Vale, asked for as the "/trade" command asks: the trade screen
// opens on the server's word, the player offers 1,000 credits, Orin Vale's offer and
// acceptance show, and the player's acceptance completes the trade; a second trade is
// cancelled by closing its screen.
TEST_F(SamplePortXvfbTest, ATradeWithAnotherCaptainIsOfferedAcceptedAndCancelled)
{
    ASSERT_TRUE(LogInAndSay("/dock"));
    ASSERT_TRUE(RunUntil([&] { return Dock() != nullptr && Credits() == 25000; }));
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    ASSERT_TRUE(TradeRequests::SendTradeOffer(0, 0, 0, 0, "Orin Vale"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked()->GetTrade() != nullptr; })) << "the trade screen opens";
    TradeWnd& trade = *client_->Docked()->GetTrade();
    ASSERT_TRUE(RunUntil([&] { return trade.GetItemList()->GetRowCount() > 0; }));
    ClickOn(trade.GetItemList()->GetItem(0));
    ASSERT_TRUE(RunUntil([&] { return !trade.GetPanel()->IsHidden(); })) << "the credits' amount panel";
    TypeAmount(*trade.GetPanel(), "1000");
    ClickOn(trade.GetPanel()->GetActionButton());
    EXPECT_TRUE(Received(GameRequest::TradeOffer, {2, 0, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0})) << "the offer of 1,000 credits";
    EXPECT_TRUE(RunUntil([&] { return trade.GetOwnList()->GetRowCount() == 1 && trade.GetOtherList()->GetRowCount() == 1; }))
        << "both offers listed";
    EXPECT_TRUE(RunUntil([&] { return trade.GetAcceptState()->GetText().find("Orin Vale accepts this deal.") != std::string::npos; }))
        << trade.GetAcceptState()->GetText();
    Screenshot("sample-port-6-trade");
    ClickOn(trade.GetAcceptButton());
    EXPECT_TRUE(Received(GameRequest::TradeOffer, {5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the acceptance";
    ASSERT_TRUE(RunUntil([&] { return client_->Docked()->GetTrade() == nullptr; })) << "the completed trade closes its screen";

    const size_t cancels = Requests(GameRequest::TradeOffer).size();
    ASSERT_TRUE(TradeRequests::SendTradeOffer(0, 0, 0, 0, "Orin Vale"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked()->GetTrade() != nullptr; })) << "a second trade opens";
    ClickOn(client_->Docked()->GetTrade()->GetCloseButton());
    EXPECT_TRUE(Received(GameRequest::TradeOffer, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "the cancellation";
    EXPECT_GT(Requests(GameRequest::TradeOffer).size(), cancels);
}

}  // namespace FileSamplePortXvfbTest

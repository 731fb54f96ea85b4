#include "screens/port/WharfholdInfo.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/ShipClient.h"
#include "screens/trading/ShipyardItem.h"
#include "screens/port/WharfholdBuySell.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/RecordingScreenSession.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileWharfholdInfoTest {
namespace {

using namespace PortTest;

constexpr int kCruiser = 37;
constexpr int kGarbageBarge = 46;

// A port that buys metal ore (0) and medicine (2) and sells the rest: stock levels in
// the first table, prices in the second, and goods: shields, an empty cargo-hold
// offer, a cruiser, an upgraded escape pod and a resource entry.
WharfholdData PortData(int hullOnOffer)
{
    WharfholdData data;
    data.tradeMask = 0b101;
    data.prices = {0, 6000, 4000, 3000, 9000, 100, 0, 0, 0, 0, 0, 0};
    data.stocks = {50, 20, 80, 10, 30, 40, 60, 70, 0, 0, 0, 0};
    data.commodities = {ClientCommodity(ItemCode::Shield, 0, 25, 50, -1, 200), ClientCommodity(ItemCode::CargoHold, 0, 900, 0, -1, 200),
                        ClientCommodity(hullOnOffer, 0, 10000, 2, -1, 4), ClientCommodity(36, 1, 500, 3, -1, 4),
                        ClientCommodity(ItemCode::FirstResource, 0, 12, 100, -1, 400)};
    return data;
}

// The merchant docks in a real window under SDL's dummy driver, the player with
// 100,000 credits; answers go through the station message handler.
class WharfholdInfoTest : public DefinedScreenFixture {
protected:
    WharfholdInfoTest()
        : DefinedScreenFixture("data/interface/Defs/WharfholdInfo.def", 100000,
                               DockedScreenSkins({{"SliderThumb", 2, 20, 32},
                                                  {"SliderTrack", 2, 64, 8},
                                                  {"BlueButtonLarge", 4, 8, 8},
                                                  {"BlueButtonSmall", 4, 8, 8},
                                                  {"CargoIcon", 3, 32, 32},
                                                  {"BlueSwitchButtonLeft", 2, 160, 40},
                                                  {"BlueSwitchButtonRight", 2, 160, 40}}))
    {
        port_.SetData(PortData(kCruiser));
    }

    WharfholdInfo* Open() { return Attach(new WharfholdInfo(PortScreenSetup {channel_, chat_, world_, ship_, &skins_.Registry()}, commands_, &port_)); }
    void TradeAnswer(int code, uint32_t value)
    {
        const Bytes body = Join({B({code}), U32(value)});
        PacketReader reader(body.data(), body.size());
        PortTest::OpenPortScreens answers(this->manager_.List());
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandleResourceConversion(reader);
    }
    void RobberyAnswer(int code)
    {
        const Bytes body = B({code});
        PacketReader reader(body.data(), body.size());
        PortTest::OpenPortScreens answers(this->manager_.List());
        Brisk::ScopedService<PortScreens> answering(answers);
        StationMessages::HandleRobberyResult(reader);
    }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }
    static std::vector<std::string> Column(const ListWnd& list)
    {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < list.GetRowCount(); ++i)
            texts.push_back(static_cast<const ShipyardItem*>(list.GetItem(i))->GetPriceText()->GetText());
        return texts;
    }

    // The player's ship: a Corporate Flagship (hull 3) with 15 of its 120 holds used
    // and a trade-in value of 1,230.
    RecordShip ship_;
    ClientWharfhold port_;
    UiTest::RecordingWindowCommands commands_;
};

}  // namespace

TEST(WharfholdInfoPercentTest, SupplyAndShortageFollowTheStockLevel)
{
    struct Case {
        int32_t level;
        int32_t supply;
        int32_t shortage;
    };
    const Case cases[] = {{0, 0, 100}, {1000, 17, 75}, {3000, 50, 25}, {4000, 67, 0}, {6000, 100, 0}, {9000, 100, 0}, {-500, 0, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(WharfholdInfo::SupplyPercent(c.level), c.supply) << c.level;
        EXPECT_EQ(WharfholdInfo::ShortagePercent(c.level), c.shortage) << c.level;
    }
}

TEST_F(WharfholdInfoTest, TheListsShowWhatThePortBuysAndSells)
{
    WharfholdInfo* info = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(info->GetTitle()->GetText(), "Wharf Hold");
    EXPECT_EQ(Column(*info->GetBuyingList()), (std::vector<std::string> {"100%", "0%"}));
    // Resources 1, 3-7, then shields (50 of 200) and the cruiser (2 of 4); no empty
    // offer, no upgraded hull, no resource entry, never colonists.
    EXPECT_EQ(Column(*info->GetSellingList()), (std::vector<std::string> {"100%", "50%", "100%", "2%", "0%", "0%", "26%", "51%"}));

    // A port that buys something opens on its buying list: the player sells the ore.
    WharfholdBuySell* panel = info->GetPanel();
    EXPECT_TRUE(panel->IsSellMode());
    EXPECT_EQ(panel->GetActionCaption(), "Sell now");
    EXPECT_EQ(panel->GetItemCode(), CargoIndexToItem(0));
    EXPECT_EQ(panel->GetMaximum(), 10);
    EXPECT_FLOAT_EQ(panel->GetUnitPrice(), 50.0f);
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(1, static_cast<uint32_t>(CargoIndexToItem(0)), 10));
}

TEST_F(WharfholdInfoTest, BuyingAResourceIsLimitedByHoldsAndCreditsAndAHaggleSetsItsPrice)
{
    WharfholdInfo* info = Open();
    info->GetSellingList()->SelectItem(1, false, false);  // cargo 3 at 10 credits
    WharfholdBuySell* panel = info->GetPanel();
    EXPECT_FALSE(panel->IsSellMode());
    EXPECT_EQ(panel->GetActionCaption(), "Purchase");
    EXPECT_EQ(panel->GetMaximum(), 105);
    panel->OnCommand(BuySellWnd::kHaggleFirstId + 1);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(2, static_cast<uint32_t>(CargoIndexToItem(3)), 5));

    panel->SetHaggleTemper(0);
    TradeAnswer(3, 8);
    EXPECT_EQ(port_.GetStock(3), 8);
    EXPECT_FLOAT_EQ(panel->GetUnitPrice(), 8.0f);
    EXPECT_EQ(panel->GetMessage(), "You are a shrewd bargainer. I accept your new price.");

    // A bought amount comes back as the player's new credits.
    TradeAnswer(0, 99000);
    EXPECT_EQ(character_.GetCredits(), 99000);
}

TEST_F(WharfholdInfoTest, TheConfirmedHullIsTheOneSentAfterTheListWasRebuilt)
{
    WharfholdInfo* info = Open();
    info->GetSellingList()->SelectItem(7, false, false);  // the cruiser
    WharfholdBuySell* panel = info->GetPanel();
    ASSERT_EQ(panel->GetItemCode(), kCruiser);
    EXPECT_EQ(panel->GetMaximum(), 1);
    EXPECT_EQ(panel->GetMessage(), "If you buy this new ship, you'll get $1,230 credits in trade-in value for your old ship.");

    // A haggle over a hull raises no question and sends nothing.
    panel->OnCommand(BuySellWnd::kHaggleFirstId);
    EXPECT_EQ(panel->GetConfirmation(), nullptr);
    EXPECT_TRUE(channel_.frames.empty());

    // The flagship is worth far more than the cruiser: the purchase is asked first.
    panel->OnCommand(BuySellWnd::kActionId);
    AreYouSureWnd* question = panel->GetConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(channel_.frames.empty());

    // The server replaces the offer while the question is open; the row now holds another hull.
    port_.SetData(PortData(kGarbageBarge));
    info->OnClientBroadcast(0);
    EXPECT_EQ(panel->GetItemCode(), kGarbageBarge);

    question->OnCommand(AreYouSureWnd::kYesId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(0, kCruiser, 1));
    EXPECT_EQ(panel->GetConfirmation(), nullptr);
}

TEST_F(WharfholdInfoTest, TheHullThePlayerFliesIsDimmedAndNotForSale)
{
    // The offered hull is the flagship the player flies: refused though the credits pay.
    port_.SetData(PortData(ItemCode::FirstHull + 3));
    WharfholdInfo* info = Open();
    const auto* row = static_cast<const ShipyardItem*>(info->GetSellingList()->GetItem(7));
    ASSERT_EQ(row->GetItemCode(), ItemCode::FirstHull + 3);
    EXPECT_EQ(row->GetNameText()->GetColor(), WharfholdInfo::kDimmed);
    EXPECT_EQ(row->GetPriceText()->GetColor(), WharfholdInfo::kDimmed);
    info->GetSellingList()->SelectItem(7, false, false);
    EXPECT_EQ(info->GetPanel()->GetMaximum(), 0);

    // The cruiser is not: its row keeps its colours.
    port_.SetData(PortData(kCruiser));
    info->OnClientBroadcast(0);
    row = static_cast<const ShipyardItem*>(info->GetSellingList()->GetItem(7));
    EXPECT_EQ(row->GetNameText()->GetColor(), WharfholdInfo::kGrey);
}

TEST_F(WharfholdInfoTest, ARefusedQuestionSendsNothing)
{
    WharfholdInfo* info = Open();
    info->GetSellingList()->SelectItem(7, false, false);
    WharfholdBuySell* panel = info->GetPanel();
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_NE(panel->GetConfirmation(), nullptr);
    panel->GetConfirmation()->OnCommand(AreYouSureWnd::kNoId);
    EXPECT_TRUE(channel_.frames.empty());
    info->Close();
    UpdateUntilDeleted();
}

TEST_F(WharfholdInfoTest, ARobberKeepsThePurseUnderItsCapAndWaitsForTheOutcome)
{
    character_.SetReputation(-1500.0f);
    character_.SetCredits(199999000);
    WharfholdData data = PortData(kCruiser);
    data.cashOnHand = 50000;
    port_.SetData(data);
    WharfholdInfo* info = Open();
    ASSERT_TRUE(info->HasRobOptions());
    EXPECT_TRUE(info->GetThieveryTabs()->IsHidden());

    ClickOn(info->GetTradeTabs()->GetRightTab());
    ASSERT_FALSE(info->IsTradeMode());
    EXPECT_FALSE(info->GetThieveryTabs()->IsHidden());
    WharfholdBuySell* panel = info->GetPanel();
    EXPECT_EQ(panel->GetActionCaption(), "Rob");
    EXPECT_EQ(panel->GetTitleText(), "Credits");
    EXPECT_EQ(panel->GetMaximum(), 1000);  // never past 200,000,000 on hand
    EXPECT_EQ(panel->GetMessage(), "The port's trade logs indicate there should be about $50,000 here to rob.");
    // Rows do nothing while robbing cash.
    info->GetSellingList()->SelectItem(1, false, false);
    EXPECT_EQ(panel->GetItemCode(), 0);

    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(67, {B({0}), U32(1000)}));

    // Four seconds of suspense, a dot every half second, before the outcome.
    RobberyAnswer(2);
    EXPECT_TRUE(info->IsRobberyRunning());
    EXPECT_EQ(panel->GetMessage(), "You casually begin siphoning some credits from the port computers and");
    manager_.List().Update(0.5);
    manager_.List().Update(0.5);
    EXPECT_EQ(panel->GetMessage(), "You casually begin siphoning some credits from the port computers and..");
    panel->OnCommand(BuySellWnd::kActionId);
    EXPECT_EQ(channel_.frames.size(), 1u);  // nothing is sent meanwhile
    for (int i = 0; i < 6; ++i)
        manager_.List().Update(0.5);
    EXPECT_FALSE(info->IsRobberyRunning());
    EXPECT_EQ(panel->GetMessage(), "Success! You robbed the wharf hold of credits.");
    EXPECT_EQ(panel->GetMaximum(), 0);

    // Stealing cargo: up to the port's stock and the free holds.
    ClickOn(info->GetThieveryTabs()->GetRightTab());
    ASSERT_FALSE(info->IsRobCash());
    EXPECT_EQ(panel->GetActionCaption(), "Steal");
    info->GetSellingList()->SelectItem(1, false, false);  // cargo 3, 3,000 in stock
    EXPECT_EQ(panel->GetItemCode(), CargoIndexToItem(3));
    EXPECT_EQ(panel->GetMaximum(), 105);
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Frame(67, {B({1, 0}), U32(static_cast<uint32_t>(CargoIndexToItem(3))), U32(105)}));
    // A refusal is shown at once.
    RobberyAnswer(7);
    EXPECT_FALSE(info->IsRobberyRunning());
    EXPECT_EQ(panel->GetMessage(), "Unfortunately, security is just too high here now to attempt that job.");
}

}  // namespace FileWharfholdInfoTest

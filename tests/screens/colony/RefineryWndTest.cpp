/*
 * Drives the refinery screen through its widgets and checks what it shows and which requests reach
 * the recorded channel. Slider moves rebalance eight shares that total 100 and leave as a settings
 * request from Tick, while transfers, sales and cleaning send game actions straight from a
 * command. The fixture makes the player the colony's owner, and tests change the colony before
 * calling Open. Plain tests cover the static text, colour and balancing helpers without a window.
 */
#include "screens/colony/RefineryWnd.h"

#include "client/dialogs/CleanPollutionWnd.h"
#include "engine/core/ServiceSlot.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "screens/colony/RefineryBuySell.h"
#include "screens/colony/RefineryItem.h"
#include "tests/screens/port/OpenPortScreens.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/screens/colony/ColonyScreenFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/TabWnd.h"

#include <gtest/gtest.h>
#include <numeric>

namespace FileRefineryWndTest {
namespace {

using namespace ColonyTest;

// Member order matters: ships_ is built from log_, and installedStanding_ installs standing_, so
// each must follow what it uses. Reverse destruction then removes the service before the object
// behind it.
class RefineryWndTest : public ColonyScreenFixture {
protected:
    RefineryWndTest()
    {
        // The cleaning dialog's remembered choices belong to the class and outlast a window. They
        // are reset here and in the destructor so that no test inherits an answer from another.
        CleanPollutionWnd::ResetChoices();
        shipsHanded_ = &ships_;
        ColonyData& data = colony_.MutableData();
        data.ownerId = standing_.character;
        data.buildings = 1u << 0 | 1u << 1 | 1u << 2 | 1u << 3;
        data.stocks = {500, 20, 0, 0, 0, 0, 0, 0, 0};
        data.population = 100000;
    }
    ~RefineryWndTest() override { CleanPollutionWnd::ResetChoices(); }

    // The title is worked out from colony_ at this call, so building changes must be made before
    // it.
    RefineryWnd* Open() { return ColonyScreenFixture::Open(new RefineryWnd(BuildingSetup(), &colony_, RefineryWnd::TitleFor(colony_))); }
    // The shares the rows show.
    static std::array<int, 8> Shown(RefineryWnd& refinery)
    {
        std::array<int, 8> shares {};
        for (int i = 0; i < 8; ++i)
            shares[static_cast<size_t>(i)] = refinery.GetRow(i)->GetWork();
        return shares;
    }
    // Drags row `resource`'s thumb to `fraction` of its track and lets go.
    static void Drag(RefineryWnd& refinery, int resource, float fraction)
    {
        SliderWnd* slider = refinery.GetRow(resource)->GetSlider();
        // The target is an absolute x, hence the slider's own x plus the fraction of its width.
        // The cast drops the fraction of a pixel, so the resulting share can miss the requested
        // percentage slightly.
        slider->MoveThumbTo(slider->GetX() + static_cast<int32_t>(fraction * static_cast<float>(slider->GetWidth())), 0, SliderWnd::kFinal);
    }
    // The eight shares at the end of a settings request.
    static std::array<int, 8> SentShares(const Bytes& frame)
    {
        std::array<int, 8> shares {};
        // Eight shares of four bytes each fill the last 32 bytes, low byte first. Reading the two
        // low bytes is enough for values from 0 to 100.
        const size_t start = frame.size() - 32;
        for (size_t i = 0; i < 8; ++i)
            shares[i] = frame[start + 4 * i] | frame[start + 4 * i + 1] << 8;
        return shares;
    }

    WorldTest::FixedStanding standing_;
    Brisk::ScopedService<PlayerStanding> installedStanding_ {standing_};
    std::vector<std::string> log_;
    ProtocolTest::RecordingShipClient ships_ {log_};
};

TEST(RefineryTexts, PollutionTurnsYellowAtFiftyAndRedAtEighty)
{
    struct Case {
        int32_t percent;
        const char* text;
    };
    for (const Case c : {Case {0, "~{normal}~Pollution: 0%"}, Case {49, "~{normal}~Pollution: 49%"}, Case {50, "~{yellow}~Pollution: 50%"},
             Case {79, "~{yellow}~Pollution: 79%"}, Case {80, "~{red}~Pollution: 80%"}})
        EXPECT_EQ(RefineryWnd::PollutionText(c.percent), c.text);
}

TEST(RefineryTexts, RowsOfANegativeRateShowTheirStock)
{
    // The arguments are rate and stock. A rate that isn't negative keeps the normal colour even
    // with no stock; a negative one depends on whether anything is left to drain.
    EXPECT_EQ(RefineryItem::RowColor(0, 0), RefineryItem::kNormalColor);
    EXPECT_EQ(RefineryItem::RowColor(-3, 0), RefineryItem::kEmptyColor);
    EXPECT_EQ(RefineryItem::RowColor(-3, 5), RefineryItem::kDrainingColor);
}

TEST(RefineryShares, BalancingKeepsTheLockedSharesAndSumsToOneHundred)
{
    // The shares start at a total of 147. The locked ones hold 60 + 12 = 72, so the six free ones
    // must shrink from 75 to 28 together.
    std::array<int, 8> shares {60, 13, 13, 13, 12, 12, 12, 12};
    const std::array<bool, 8> locked {true, false, false, false, false, false, false, true};
    ASSERT_TRUE(RefineryWnd::BalanceShares(shares, locked));
    EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), 100);
    EXPECT_EQ(shares[0], 60);
    EXPECT_EQ(shares[7], 12);
    // No balance: every share locked at a wrong total leaves the shares as they were.
    std::array<int, 8> stuck {50, 50, 50, 0, 0, 0, 0, 0};
    const std::array<bool, 8> all {true, true, true, true, true, true, true, true};
    // The total is 150 and nothing may move, so the call reports failure through its result
    // instead of forcing a total of 100.
    EXPECT_FALSE(RefineryWnd::BalanceShares(stuck, all));
    EXPECT_EQ(stuck[0], 50);
}

}  // namespace

TEST_F(RefineryWndTest, ASliderMoveBalancesTheSharesAndIsSentOnTheNextFrameThenOnceASecond)
{
    RefineryWnd* refinery = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(refinery->GetTitle()->GetText(), "Refinery Level 3");
    ASSERT_EQ(refinery->GetList()->GetRowCount(), 8);
    // The defaults already total 100: four shares of 13 and four of 12.
    EXPECT_EQ(Shown(*refinery), (std::array<int, 8> {13, 13, 13, 13, 12, 12, 12, 12}));

    Drag(*refinery, 0, 0.6f);
    const std::array<int, 8> shown = Shown(*refinery);
    EXPECT_EQ(std::accumulate(shown.begin(), shown.end(), 0), 100);
    // The bound is 58 rather than 60 to leave room for pixel and percentage rounding in the drag.
    EXPECT_GE(shown[0], 58);
    EXPECT_EQ(refinery->GetSelectedRow(), 0);
    ASSERT_TRUE(refinery->IsSendPending());
    EXPECT_TRUE(channel_.frames.empty());

    // The move itself only marks a send as pending. With no recent request to wait for, even a 16
    // ms tick sends it.
    refinery->Tick(0.016);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0][2], 15);
    EXPECT_EQ(SentShares(channel_.frames[0]), shown);

    // Moves in quick succession (key repeat, double clicks) wait out the second.
    Drag(*refinery, 1, 0.3f);
    Drag(*refinery, 1, 0.32f);
    // Half a second is too short after the last request; the second half completes the wait. Both
    // drags then leave as one request carrying the latest shares.
    refinery->Tick(0.5);
    EXPECT_EQ(channel_.frames.size(), 1u);
    refinery->Tick(0.5);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(SentShares(channel_.frames[1]), Shown(*refinery));
    EXPECT_FALSE(refinery->IsSendPending());

    // A change still pending leaves as the screen closes.
    Drag(*refinery, 2, 0.2f);
    // Close sends without waiting for the second to pass, otherwise the last adjustment would be
    // lost with the screen.
    refinery->Close();
    UpdateUntilDeleted();
    EXPECT_EQ(channel_.frames.size(), 3u);
}

TEST_F(RefineryWndTest, AnAlliedColonysSharesAreNeverChangedOrSent)
{
    // The player no longer owns the colony but may still open its screen through the corporation.
    colony_.MutableData().ownerId = 0;
    colony_.MutableData().corporationId = 9;
    RefineryWnd* refinery = Open();
    Drag(*refinery, 0, 0.9f);
    // Two seconds exceed the one-second wait, so an empty channel means the change was refused and
    // not merely delayed.
    refinery->Tick(2.0);
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(colony_.Data().harvestSettings[0], 13);
    EXPECT_TRUE(refinery->IsBusy());
}

TEST_F(RefineryWndTest, TransfersSalesAndTheAllButtonsSendTheirRequests)
{
    // The market discovery is what makes the transport and sell tabs appear.
    colony_.MutableData().discoveries[RefineryWnd::kMarketDiscovery] = 1;
    RefineryWnd* refinery = Open();
    RefineryBuySell* panel = refinery->GetPanel();
    EXPECT_EQ(panel->GetMessage(), RefineryWnd::kPanelMessage);
    EXPECT_FALSE(refinery->GetModeTabs()->IsHidden());

    // Pick up: as much as the colony has and the holds take, sent negative.
    refinery->GetList()->SelectItem(0, false, false);
    EXPECT_EQ(panel->GetTitleText(), "Metal Ore");
    EXPECT_EQ(panel->GetMaximum(), std::min(500, ships_.ship.GetFreeCargoSpace()));

    ClickOn(refinery->GetTransferTabs()->GetRightTab());
    ASSERT_TRUE(refinery->IsDropOff());
    refinery->OnCommand(RefineryWnd::kDropAllId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    // Action 0 is a transfer. The second value is normally the resource, and 255 in its place
    // stands for all of them, with the amount left at 0.
    EXPECT_EQ(channel_.frames[0], GameAction(0, 255, 0, false, 0));

    // Sell: the colony's stock at the market's price.
    ClickOn(refinery->GetModeTabs()->GetRightTab());
    ASSERT_FALSE(refinery->IsTransportMode());
    EXPECT_EQ(refinery->GetDropAll()->GetText(), "Sell All");
    // A sale draws on the colony's stock alone, so the ship's free cargo space no longer limits
    // the maximum.
    EXPECT_EQ(panel->GetMaximum(), 500);
    panel->SetAmount(7, true);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 2u);
    // Sales use action 6 with the resource and a positive amount; Sell All again puts 255 in the
    // resource's place.
    EXPECT_EQ(channel_.frames[1], GameAction(6, 0, 7, false, 0));
    refinery->OnCommand(RefineryWnd::kDropAllId);
    EXPECT_EQ(channel_.frames[2], GameAction(6, 255, 0, false, 0));

    const Bytes sold = PortTest::Join({B({1}), U32(0)});
    PacketReader reader(sold.data(), sold.size());
    // The message handler finds the open refinery through the PortScreens service, so the service
    // must be installed over this manager's window list before the answer is handled.
    PortTest::OpenPortScreens answers(this->manager_.List());
    Brisk::ScopedService<PortScreens> answering(answers);
    StationMessages::HandleResourceConversion(reader);
    EXPECT_EQ(panel->GetMessage(), "You don't have that many resources to try to sell.");
}

TEST_F(RefineryWndTest, CleaningAsksFirstUnlessThePlayerSaidNotTo)
{
    RefineryWnd* refinery = Open();
    ASSERT_FALSE(refinery->GetClean()->IsHidden());
    // The command only opens the dialog; the cleaning request is sent once OnYes is called. The
    // fixture's reset of the remembered choices guarantees that the question appears.
    refinery->OnCommand(RefineryWnd::kCleanId);
    ASSERT_NE(refinery->GetCleanDialog(), nullptr);
    EXPECT_TRUE(channel_.frames.empty());
    refinery->GetCleanDialog()->OnYes();
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], GameAction(9, 0, 10, true, 0));
    refinery->Close();
    UpdateUntilDeleted();
}

TEST_F(RefineryWndTest, WithoutAMarketTheScreenStaysInTransportMode)
{
    // With building bit 0 alone the title loses its level and the clean button is hidden. The mode
    // tabs are hidden because the market discovery isn't set.
    colony_.MutableData().buildings = 1u << 0;
    RefineryWnd* refinery = Open();
    EXPECT_EQ(refinery->GetTitle()->GetText(), "Refinery");
    EXPECT_TRUE(refinery->GetModeTabs()->IsHidden());
    EXPECT_TRUE(refinery->GetClean()->IsHidden());
    // The line's text begins with colour markup, so the test searches for the wording instead of
    // comparing the whole string.
    EXPECT_NE(refinery->GetPollutionLine()->GetText().find("Pollution: 0%"), std::string::npos);
    EXPECT_NE(refinery->GetTreasuryLine()->GetText().find("Treasury: "), std::string::npos);
}

// The advisor is portrait 0 with its eyewear and punk layers, composed as the
// portrait draws itself.
TEST_F(RefineryWndTest, TheAdvisorIsPortraitZeroWithItsLayers)
{
    const BlitBounds bounds;
    RefineryWnd* refinery = Open();
    // The last argument is a mask of layers: bit 0 is the eyewear and bit 3 the punk layer, 1 + 8
    // = 9.
    ExpectAdvisor(refinery->GetAdvisorPicture(), 90, 108, 0, 1 << 0 | 1 << 3);
    refinery->Close();
    UpdateUntilDeleted();
}

}  // namespace FileRefineryWndTest

#include "screens/port/TradeWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/LocationId.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "protocol/messages/StationMessages.h"
#include "protocol/roles/TradeScreens.h"
#include "shell/screens/ScreenHost.h"
#include "shell/screens/TradeAnswers.h"
#include "screens/port/OfferBuySell.h"
#include "screens/port/OfferItem.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ListWndItem.h"

#include <gtest/gtest.h>
#include <string>

namespace FileTradeWndTest {
namespace {

using namespace PortTest;

// A trade request (type 45): command, kind, value, second value, text.
Bytes Offer(int command, int kind, uint32_t value, const std::string& text = "")
{
    return Frame(45, {B({command, kind}), U32(value), U32(0), Str(text)});
}

// Player-to-player trade with "Zed~{red}~" (whose name must not colour anything) in a
// real window under SDL's dummy driver; the player has 5,000 credits. The other side's
// steps go through the trade message handlers.
class TradeWndTest : public DefinedScreenFixture {
protected:
    TradeWndTest()
        : DefinedScreenFixture("data/interface/Defs/trade.def", 5000,
                               DockedScreenSkins({{"SliderThumb", 2, 20, 32},
                                                  {"SliderTrack", 2, 64, 8},
                                                  {"BlueButtonLarge", 4, 8, 8},
                                                  {"BlueButtonSmall", 4, 8, 8}})) {}

    // Opens the screen and makes it known to the screen host as the open trade, as the
    // docked screens do, so the trade messages reach it through the client's answers.
    TradeWnd* Open(bool fullTrade)
    {
        TradeWnd* trade = Attach(new TradeWnd(PortScreenSetup {channel_, chat_, world_, ships_, &skins_.Registry()}, 77, fullTrade, "Zed~{red}~", 12));
        screenHost_.Track(ScreenKind::Trade, *trade);
        return trade;
    }
    void Step(int code, int kind, uint32_t value, bool flag = false)
    {
        const Bytes body = Join({B({code}), U32(77), B({kind}), U32(value), Str(""), B({flag ? 1 : 0}), U32(0)});
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleTradeOffer(reader);
    }
    void Planets()
    {
        const Bytes body = Join({U32(1), B({1}), U16(2), U16(0), Str("Vega")});
        PacketReader reader(body.data(), body.size());
        StationMessages::HandleTradeablePlanets(reader);
    }
    void TypeAmount(TradeWnd& wnd, const std::string& text)
    {
        wnd.GetPanel()->FocusAmount(true);
        wnd.GetPanel()->GetAmountBox()->ClearText();
        feed_->Text(text.c_str());
        Pump();
    }
    // Five and a bit seconds of frames.
    void Wait()
    {
        for (int i = 0; i < 11; ++i)
            manager_.List().Update(0.5);
    }

    KvTest::NoShipHeld ships_;
    ScreenHost screenHost_ {ScreenHost::Hooks {}};
    TradeAnswers tradeAnswers_ {screenHost_, {}};
};

}  // namespace

// Each kind's row is drawn in its kind's colour, as the screen shows it (0xRRGGBB):
// credits grey, Admiral Tokens yellow, contractor status green-yellow, a duel red, a
// planet cyan, an augment green, everything else the text grey.
TEST_F(TradeWndTest, EachKindsRowIsDrawnInItsColour)
{
    const struct {
        int kind;
        uint32_t rgb;
    } cases[] = {{0, 0x7A7A7A}, {1, 0xB0B000}, {2, 0x82E900}, {3, 0xB00000}, {4, 0x00B0B0}, {5, 0x00B000}, {6, 0xC7C7C7}, {21, 0xC7C7C7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        OfferItem row(c.kind, 1, "Planet: II, Vega");
        ASSERT_NE(row.GetNameText(), nullptr);
        EXPECT_GT(UiTest::InkCount(*row.GetNameText(), c.rgb), 0) << row.GetLabel();
    }
}

TEST_F(TradeWndTest, OffersAreMadeOnceAndAnAmountOfNothingIsNeverOffered)
{
    TradeWnd* trade = Open(false);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(46, {}));  // the player's planets are asked for
    EXPECT_EQ(trade->GetOtherHeader()->GetText(), "Zed~~{red}~~ offers:");
    EXPECT_EQ(trade->GetAcceptState()->GetText(), "~{gray}~Zed~~{red}~~ has not accepted.");
    Planets();
    ASSERT_EQ(trade->GetItemList()->GetRowCount(), 3);  // credits, tokens and the planet
    EXPECT_EQ(trade->RowKind(2), 4);
    EXPECT_EQ(static_cast<const ListWndItem*>(trade->GetItemList()->GetItem(2))->GetText(), PlanetLabel("Vega", 2, 0));

    // A planet goes on offer at once, and only once.
    channel_.frames.clear();
    trade->GetItemList()->SelectItem(2, false, false);
    trade->GetItemList()->SelectItem(2, false, false);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Offer(2, 4, 2, PlanetLabel("Vega", 2, 0)));

    // Admiral tokens the player does not have: an amount of nothing hides the panel
    // and sends nothing, whatever was typed.
    trade->GetItemList()->SelectItem(1, false, false);
    EXPECT_FALSE(trade->GetPanel()->IsHidden());
    EXPECT_EQ(trade->GetPanel()->GetMaximum(), 0);
    TypeAmount(*trade, "40");
    trade->GetPanel()->OnCommand(BuySellWnd::kActionId);
    EXPECT_TRUE(trade->GetPanel()->IsHidden());
    EXPECT_EQ(channel_.frames.size(), 1u);
    // Credits: a typed amount past the purse is offered clamped.
    trade->GetItemList()->SelectItem(0, false, false);
    EXPECT_EQ(trade->GetPanel()->GetMaximum(), 5000);
    TypeAmount(*trade, "9000");
    trade->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Offer(2, 0, 5000));
    ASSERT_EQ(trade->GetOwnList()->GetRowCount(), 2);

    // Withdrawing: the row darkens for five seconds, then leaves the list.
    trade->GetOwnList()->SelectItem(1, false, false);
    ASSERT_EQ(channel_.frames.size(), 3u);
    EXPECT_EQ(channel_.frames[2], Offer(3, 0, 5000));
    EXPECT_TRUE(static_cast<const OfferItem*>(trade->GetOwnList()->GetItem(1))->IsFading());
    Wait();
    EXPECT_EQ(trade->GetOwnList()->GetRowCount(), 1);

    trade->Close();
    EXPECT_EQ(channel_.frames.back(), Offer(4, 0, 0));
    EXPECT_EQ(screenHost_.OpenScreen<TradeWnd>(ScreenKind::Trade), nullptr) << "the closed screen takes no more trade steps";
    manager_.List().Update(0.0);
}

// Admiral Tokens are offered up to the whole tokens the player's record holds (as the
// store last heard them): a larger typed amount goes out clamped.
TEST_F(TradeWndTest, AdmiralTokensAreOfferedUpToThePlayersTokens)
{
    character_.SetTokenBalance(1234.75f);
    TradeWnd* trade = Open(false);
    channel_.frames.clear();
    ASSERT_EQ(trade->RowKind(1), 1);
    trade->GetItemList()->SelectItem(1, false, false);
    EXPECT_EQ(trade->GetPanel()->GetTitleText(), "Admiral Tokens");
    EXPECT_EQ(trade->GetPanel()->GetMaximum(), 1234);
    TypeAmount(*trade, "2000");
    trade->GetPanel()->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Offer(2, 1, 1234));
}

TEST_F(TradeWndTest, AWithdrawalByTheOtherSideWithdrawsTheAcceptanceForFiveSeconds)
{
    TradeWnd* trade = Open(true);
    EXPECT_EQ(trade->GetOtherHeader()->GetText(), "Zed~~{red}~~ (12 free bays) offers:");
    EXPECT_EQ(trade->RowKind(0), 0);
    EXPECT_EQ(trade->RowKind(2), 3);  // no contractor status without a corporation, no planets yet
    channel_.frames.clear();

    Step(2, 14, 300);
    ASSERT_EQ(trade->GetOtherList()->GetRowCount(), 1);
    const auto* theirs = static_cast<const OfferItem*>(trade->GetOtherList()->GetItem(0));
    EXPECT_EQ(theirs->GetLabel(), "Metal Ore");

    trade->GetAcceptButton()->SetSelected(true);
    trade->OnCommand(TradeWnd::kAcceptId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Offer(5, 1, 0));
    Step(5, 0, 0, true);
    EXPECT_EQ(trade->GetAcceptState()->GetText(), "~{green}~Zed~~{red}~~ accepts this deal.");

    Step(3, 14, 300);
    EXPECT_TRUE(theirs->IsFading());
    EXPECT_TRUE(trade->GetAcceptButton()->IsHidden());
    EXPECT_FALSE(trade->GetAcceptButton()->IsSelected());
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Offer(5, 0, 0));
    Wait();
    EXPECT_FALSE(trade->GetAcceptButton()->IsHidden());
    EXPECT_EQ(trade->GetOtherList()->GetRowCount(), 0);

    // The server ends the trade.
    Step(4, 0, 0);
    EXPECT_TRUE(trade->IsClosed());
    manager_.List().Update(0.0);
}

}  // namespace FileTradeWndTest

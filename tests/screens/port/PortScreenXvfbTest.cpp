/*
 * Draws the merchant docks screen in a real window and checks the pixels that come out as well as
 * the widgets' state. The set-up fills a port with goods, gives the player credits, puts the
 * screen in the window list and has it painted once. The test then takes a fresh picture, saves
 * it, and compares it with the flat skin colours chosen here.
 */
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientCommodity.h"
#include "game/tables/ItemCode.h"
#include "screens/port/WharfholdBuySell.h"
#include "screens/port/WharfholdInfo.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/screens/ScreenFixture.h"
#include "ui/text/RichTextEdit.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace FilePortScreenXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
// The skins are flat and dark so that text stands out: green and blue stay below 0x90 in each of
// these colours, which is the level the test uses to tell lettering from background.
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kPanel = 0xFF283818u;
constexpr uint32_t kRow = 0xFF203070u, kFrame = 0xFF202840u, kInset = 0xFF101010u;

using KvTest::Rgb;

// The merchant docks of a port in a real window under a private X server: the lists,
// the shopkeeper panel and the frame as the server shows them (screenshot in
// test-output/).
class PortScreenUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    PortScreenUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so it has to
        // be tested here before the window is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/defs/WharfholdInfo.def");
        character_.SetCredits(100000);
        world_.character = &character_;
        WharfholdData data;
        // Only the lowest bit is set, which fits one of the eight stocked goods standing in the
        // buying list and the other seven in the selling list.
        data.tradeMask = 0b1;
        data.prices = {500, 6000, 4000, 3000, 9000, 100, 0, 0, 0, 0, 0, 0};
        data.stocks = {50, 20, 80, 10, 30, 40, 60, 70, 0, 0, 0, 0};
        data.commodities = {ClientCommodity(ItemCode::Shield, 0, 25, 50, -1, 200)};
        port_.SetData(data);
        // The port is filled before the screen is made, and the screen gets its address, so port_
        // has to stay in place while the screen is in use.
        screen_ = new WharfholdInfo(PortScreenSetup {channel_, chat_, world_, ships_, &skins_.Registry()}, commands_, &port_);
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        manager_->List().InvalidateAll();
        // Called for its effect; this picture is dropped and the test takes its own.
        Shown();
    }

    // Declared ahead of the other members, so the folder exists before they are built and goes
    // after they are destroyed.
    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                  {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueButtonSmall", 4, 8, 8, 0, 0, kButton},
                                  {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kRow},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                  {"SliderThumb", 2, 20, 32, 0, 0, kButton},
                                  {"SliderTrack", 2, 64, 8, 0, 0, kFrame}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    ClientWharfhold port_;
    UiTest::RecordingWindowCommands commands_;
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    // Stays null when the set-up stops early.
    WharfholdInfo* screen_ = nullptr;
    KvTest::NoShipHeld ships_;
};

}  // namespace

TEST_F(PortScreenUnderXvfb, TheMerchantDocksShowTheirListsAndPanel)
{
    KvTest::ScreenPixels shown = Shown();
    // Saved ahead of the checks, so there is a picture to look at when one of them fails.
    KvTest::WriteScreenshot(shown, "screens-merchant-docks.ppm");
    // The panel's plasma beside its icon, and the name and shortage of the buying
    // list's first row.
    EXPECT_EQ(shown.At(500 + 250, 157 + 20), Rgb(kPanel));
    WharfholdBuySell* panel = screen_->GetPanel();
    EXPECT_EQ(panel->GetActionCaption(), "Sell now");
    // Seven stocked goods and the Shield commodity.
    EXPECT_EQ(screen_->GetSellingList()->GetRowCount(), 7 + 1);
    // Counts the pixels in the row's rectangle whose green and blue are both above 0x90. The row's
    // own colour, with green 0x30 and blue 0x70, does not count, so a row without lettering stays
    // near zero.
    int ink = 0;
    const Wnd* row = screen_->GetBuyingList()->GetItem(0);
    for (int y = row->GetY(); y < row->GetY() + row->GetHeight(); ++y)
        for (int x = row->GetX(); x < row->GetX() + row->GetWidth(); ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
    EXPECT_GT(ink, 20) << "the row's name and shortage are drawn";
}

}  // namespace FilePortScreenXvfbTest

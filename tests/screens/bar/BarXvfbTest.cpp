/*
 * Puts a LoneStarWnd into a real window with a dice game in progress and checks the drawn result
 * by reading single pixels. SetUp builds the screen, hands it a DiceGame directly and has it
 * drawn; the test then takes its own picture, saves it and samples points. Named skins are
 * replaced by flat colours, so a sampled colour tells which kind of skin covers that point. State
 * that LoneStarWnd keeps beyond one window is cleared before and after the test.
 */
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "protocol/roles/PortScreens.h"
#include "screens/bar/LoneStarWnd.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace FileBarXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kPanel = 0xFF283818u;
constexpr uint32_t kFrame = 0xFF202840u, kInset = 0xFF101010u, kCash = 0xFF10A040u, kBox = 0xFF405060u;

using KvTest::Rgb;

// The bar in the middle of a dice game, in a real window under a private X server: the
// bartender's pane, the recruiting panel, the die frames and the dice the server
// rolled (screenshot in test-output/).
class BarUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    BarUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // checked here before anything uses the window.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The bar's kept state is static and outlives its window, so the new screen must not start
        // from what an earlier test left.
        LoneStarWnd::ForgetKeptState();
        UiTest::WriteFrameBorderMap("data/Interface/defs/LoneStar.def");
        world_.character = &character_;
        screen_ = new LoneStarWnd(BuySellSetup {channel_, world_, ships_, &skins_.Registry()}, &port_);
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        DiceGame game;
        game.state = 1;
        game.dice = {0, 0, 1, 0, 0, 0, 0};
        // The first value is the round: 3 means three dice are shown, although the dice array
        // above holds seven entries.
        game.values = {3, 1000, 0, 4000000};
        screen_->HandleDiceGame(game);
        manager_->List().InvalidateAll();
        Shown();
    }
    void TearDown() override
    {
        LoneStarWnd::ForgetKeptState();
        XvfbWndFixture::TearDown();
    }

    KvTest::TempDir folder_ {true};
    // Several skins share kFrame, kButton or kCash, so a pixel of those colours cannot tell one
    // from another; the points sampled below need kInset, kCash and kBox to stay distinct.
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                  {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueCheckBoxSmall", 4, 8, 8, 0, 0, kBox},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                  {"SliderThumb", 2, 20, 32, 0, 0, kButton},
                                  {"SliderTrack", 2, 64, 8, 0, 0, kFrame},
                                  {"CashIcon", 1, 40, 40, 0, 0, kCash},
                                  {"ColonistIcon", 1, 32, 32, 0, 0, kCash}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    ClientWharfhold port_;
    ProtocolTest::RecordingChannel channel_;
    LoneStarWnd* screen_ = nullptr;
    KvTest::NoShipHeld ships_;
};

}  // namespace

TEST_F(BarUnderXvfb, TheBarShowsItsPaneThePanelAndTheRolledDice)
{
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-bar-dice.ppm");
    EXPECT_EQ(screen_->GetShownDice(), 3);
    // The bartender's pane below its text, and the first die, a Fortune.
    EXPECT_EQ(shown.At(514 + 5, 131 + 195), Rgb(kInset));
    // Die frames are 44 pixels apart starting at x 138: the first is sampled at 138 + 20 = 158,
    // the fourth at 138 + 132 + 20 = 290.
    EXPECT_EQ(shown.At(138 + 20, 461 + 20), Rgb(kCash));
    // The fourth die's frame is empty.
    EXPECT_EQ(shown.At(138 + 3 * 44 + 20, 460 + 20), Rgb(kBox));
}

}  // namespace FileBarXvfbTest

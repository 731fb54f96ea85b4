/*
 * Draws the refinery and the biodome screens in a window under a private X server and checks the
 * pixels that come out. Each fixture's SetUp fills a colony owned by the player, opens the screen
 * on it and draws it once. The test body then takes the window's pixels, saves them as a
 * screenshot and looks for known colours at places worked out from the widgets' own positions. The
 * skins give every kind of widget one flat colour, so a slider's thumb is found by its exact
 * colour and text by its brightness.
 */
#include "screens/colony/BiodomeBuySell.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/RefineryBuySell.h"
#include "screens/colony/RefineryItem.h"
#include "screens/colony/RefineryWnd.h"
#include "game/colony/ClientColony.h"
#include "tests/support/NoShipHeld.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/RecordingWorld.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace FileColonyScreenXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kPanel = 0xFF283818u;
// The thumb's colour must stay different from the track's and the row's, because the tests find
// the thumb by an exact match. Its green and blue are both 0xA0, so it would also pass the tests'
// brightness check for text, while kRow (green 0x30, blue 0x70) does not.
constexpr uint32_t kRow = 0xFF203070u, kFrame = 0xFF202840u, kInset = 0xFF101010u, kThumb = 0xFF10A0A0u;

using KvTest::Rgb;

// The refinery of a colony in a real window under a private X server: the eight
// resource rows with their sliders, the amount panel and the colony's figures
// (screenshot in test-output/).
class RefineryUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    RefineryUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before the window manager is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/Defs/refinery.def");
        ColonyData& data = colony_.MutableData();
        // Ownership is decided by comparing ids, so the colony takes the id of the standing that
        // is installed as the player's.
        data.ownerId = standing_.character;
        // One bit for each building kind; the shift binds tighter than the or, so this is 1 + 4 +
        // 8 = 13.
        data.buildings = 1u << 0 | 1u << 2 | 1u << 3;
        data.stocks = {1500, 20, 0, 300, 0, 75, 0, 0, 0};
        // One share for each of the eight rows, 100 in total. The test looks at the first, 40, and
        // the last, 5.
        data.harvestSettings = {40, 10, 10, 10, 10, 10, 5, 5};
        data.population = 25000;
        data.treasury = 1234567;
        // The colony has to be filled before this line, since the title is worked out from its
        // data here. The setup refers to members of the fixture, which therefore have to outlive
        // the screen's use of them.
        screen_ = new RefineryWnd(ColonyScreenSetup {.requests = channel_, .chat = chat_, .world = world_, .windows = windows_, .ships = ships_, .sprites = &skins_.Registry()}, &colony_, RefineryWnd::TitleFor(colony_));
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        // The test expects the amount panel to carry the title of this first row, "Metal Ore".
        screen_->GetList()->SelectItem(0, false, false);
        manager_->List().InvalidateAll();
        Shown();
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                  {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueButtonSmall", 4, 36, 36, 0, 0, kButton},
                                  {"BlueSwitchButtonLeft", 2, 120, 32, 0, 0, kButton},
                                  {"BlueSwitchButtonRight", 2, 120, 32, 0, 0, kButton},
                                  {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kRow},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                  {"SliderThumb", 2, 12, 12, 0, 0, kThumb},
                                  {"SliderTrack", 2, 64, 8, 0, 0, kFrame}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    WorldTest::FixedStanding standing_;
    // Declared after standing_, which it refers to; members are destroyed in reverse order, so it
    // goes before the standing does.
    Brisk::ScopedService<PlayerStanding> installedStanding_ {standing_};
    ClientColony colony_;
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    GameTest::RecordingClient world_;
    UiTest::RecordingWindowCommands windows_;
    // Stays null when SetUp returns early; the test body does not run in that case.
    RefineryWnd* screen_ = nullptr;
    KvTest::NoShipHeld ships_;
};

// The biodome of a colony in a real window under a private X server: the figures, the
// workforce sliders at the colony's shares, the build project and the transfer panel
// (screenshot in test-output/).
class BiodomeUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    BiodomeUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // The same early return as in the refinery's fixture: without a window there is nothing to
        // attach the screen to.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/Defs/biodome.def");
        ColonyData& data = colony_.MutableData();
        data.ownerId = standing_.character;
        data.founderName = "Sample Pilot";
        data.buildings = 1u << 0 | 1u << 3 | 1u << 4 | 1u << 8;
        data.population = 2600;
        data.treasury = 250000;
        data.currentBuild = 5;
        // The four workforce shares add up to 40 + 30 + 20 + 10 = 100. The test checks the first
        // and the last slider, whose shares lie far apart.
        data.constructionShare = 40;
        data.researchShare = 30;
        data.militaryShare = 20;
        data.harvestShare = 10;
        data.discoveries[1] = 2;
        data.discoveries[4] = 1;
        data.discoveries[6] = 1;
        data.isProtected = true;
        // No item is selected after this, unlike in the refinery's fixture, so the test sees the
        // transfer panel as the screen opens it.
        screen_ = new BiodomeWnd(ColonyScreenSetup {.requests = channel_, .chat = chat_, .world = world_, .windows = windows_, .ships = ships_, .sprites = &skins_.Registry()}, &colony_, BiodomeWnd::TitleFor(colony_));
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        manager_->List().InvalidateAll();
        Shown();
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                  {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueButtonSmall", 4, 36, 36, 0, 0, kButton},
                                  {"BlueSwitchButtonLeft", 2, 120, 32, 0, 0, kButton},
                                  {"BlueSwitchButtonRight", 2, 120, 32, 0, 0, kButton},
                                  {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kRow},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                  {"CashIconSmall", 1, 24, 24, 0, 0, kInset},
                                  {"SliderThumb", 2, 12, 12, 0, 0, kThumb},
                                  {"SliderTrack", 2, 64, 8, 0, 0, kFrame}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    WorldTest::FixedStanding standing_;
    // Needs standing_ to be constructed already, so the two declarations must keep this order.
    Brisk::ScopedService<PlayerStanding> installedStanding_ {standing_};
    ClientColony colony_;
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    GameTest::RecordingClient world_;
    UiTest::RecordingWindowCommands windows_;
    BiodomeWnd* screen_ = nullptr;
    KvTest::NoShipHeld ships_;
};

}  // namespace

TEST_F(RefineryUnderXvfb, TheRefineryShowsItsRowsSlidersAndPanel)
{
    KvTest::ScreenPixels shown = Shown();
    // Saved ahead of the checks, so that the picture is there to look at when one of them fails.
    KvTest::WriteScreenshot(shown, "screens-refinery.ppm");
    // Fatal on purpose: the loop below dereferences rows 0 and 7.
    ASSERT_EQ(screen_->GetList()->GetRowCount(), 8);
    // Each row's thumb stands where its share puts it: Metal Ore's at 40%, Spice's at 5%.
    for (int resource : {0, 7}) {
        const SliderWnd* slider = screen_->GetRow(resource)->GetSlider();
        // Read back from the row, so the check ties the thumb to the value the row holds.
        const int share = screen_->GetRow(resource)->GetWork();
        // A share runs from 0 to 100, which makes 101 positions, so the result stays inside the
        // slider. With a width of 202, a share of 40 gives 202 * 40 / 101 = 80 and a share of 100
        // gives 200. The multiplication has to come first, as share / 101 is 0 in whole numbers.
        const int x = slider->GetX() + slider->GetWidth() * share / 101;
        const int y = slider->GetY() + slider->GetHeight() / 2;
        int thumb = 0;
        // Counts matching pixels in 13 columns around the expected place. At least four must
        // match, which leaves room for a thumb that is not centred exactly on x.
        for (int dx = -6; dx <= 6; ++dx)
            thumb += shown.At(x + dx, y) == Rgb(kThumb);
        EXPECT_GT(thumb, 3) << resource;
    }
    // The first row's name is drawn in the row colour over the row's background.
    int ink = 0;
    const Wnd* row = screen_->GetList()->GetItem(0);
    // Only the leftmost 120 pixels of the row are scanned, where the name stands. A pixel counts
    // as ink when its blue and its green are both above 0x90, which the row's background colour
    // fails.
    for (int y = row->GetY(); y < row->GetY() + row->GetHeight(); ++y)
        for (int x = row->GetX(); x < row->GetX() + 120; ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(screen_->GetPanel()->GetTitleText(), "Metal Ore");
}

TEST_F(BiodomeUnderXvfb, TheBiodomeShowsItsFiguresSlidersAndPanel)
{
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-biodome.ppm");
    // Each workforce thumb stands at its share: construction's at 40%, harvesting's at 10%.
    for (int share : {0, 3}) {
        const SliderWnd* slider = screen_->GetSlider(share);
        // The allocation is indexed in the same order as the sliders: 0 is construction and 3 is
        // harvesting.
        const int value = screen_->GetAllocation()[static_cast<size_t>(share)];
        // The same 101-step placing as in the refinery: with a width of 202, a share of 10 stands
        // at 20.
        const int x = slider->GetX() + slider->GetWidth() * value / 101;
        const int y = slider->GetY() + slider->GetHeight() / 2;
        int thumb = 0;
        // The scan is a little wider than the refinery's, 17 columns, with the same minimum of
        // four matching pixels.
        for (int dx = -8; dx <= 8; ++dx)
            thumb += shown.At(x + dx, y) == Rgb(kThumb);
        EXPECT_GT(thumb, 3) << share;
    }
    // The population figure is drawn in light grey.
    const RichTextSprite* population = screen_->GetPopulationText();
    int ink = 0;
    // The brightness check is the one used for the refinery's row name. The flat panel and inset
    // colours fall below 0x90 in both channels, so only the drawn digits are counted.
    for (int y = population->GetY(); y < population->GetY() + population->GetHeight(); ++y)
        for (int x = population->GetX(); x < population->GetX() + 80; ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
    EXPECT_GT(ink, 20);
    EXPECT_EQ(screen_->GetPanel()->GetItemCode(), BiodomeWnd::kColonistsKind);
}

}  // namespace FileColonyScreenXvfbTest

/*
 * Loads a holdings window with forty made-up colonies, draws it and checks both its list data and
 * the pixels that come back. The fixture prepares the border map, sort order, rows and first frame
 * in SetUp, so the test body only captures and looks. Rows travel from AddRow through a staging
 * queue into the list, and must be drained and refreshed before a capture can show them. Pixel
 * checks work because the skins are flat colours declared here.
 */
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColonyManager.h"
#include "game/colony/ColonyData.h"
#include "screens/holdings/HoldingsColumns.h"
#include "screens/holdings/HoldingsListItem.h"
#include "screens/holdings/HoldingsListWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "ui/text/RichTextSprite.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace FileHoldingsXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
// Each value differs from the others, so a sampled pixel tells which of these colours was drawn
// there.
constexpr uint32_t kButton = 0xFF6A1010u, kPanel = 0xFF283818u, kRow = 0xFF203070u, kFrame = 0xFF202840u, kInset = 0xFF101010u;

using KvTest::Rgb;

// The holdings screen with forty colonies in a real window under a private X server
// (screenshot in test-output/).
class HoldingsUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    HoldingsUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested again here. GoogleTest then leaves out the test body, which would otherwise
        // use a null screen_.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/defs/holdings.def");
        // The order belongs to the class rather than to one screen, so it is set here instead of
        // relying on what an earlier test left. With false, the largest population comes first.
        HoldingsListItem::SetOrder(HoldingsColumns::kPopulation, false);
        screen_ = new HoldingsWnd(
            HoldingsWndSetup {.requests = channel_, .chat = chat_, .colonies = &registry_, .galaxyName = "Deep Six", .ownCharacterId = 7});
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        screen_->BeginList(40, false);
        for (int i = 0; i < 40; ++i) {
            HoldingsSummary row;
            // The index stays below 0x10000, so the OR gives every row its own location: row 39
            // gets 0x00010027. Its population is 39000, the highest, which is why the test expects
            // "Colony 39" on top.
            row.location = 0x00010000 | i;
            row.name = "Colony " + std::to_string(i);
            row.population = static_cast<float>(1000 * i);
            row.corporationId = i % 3 == 0 ? 4 : 0;
            row.ownerId = 7;
            screen_->AddRow(row);
        }
        // Added rows wait in the queue until ProcessQueue takes them, so it runs until none is
        // left.
        while (screen_->GetStagedCount() > 0)
            screen_->ProcessQueue();
        screen_->GetList()->Refresh();
        manager_->List().InvalidateAll();
        Shown();
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_ {UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                                         {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                                         {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kRow},
                                                         {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                                         {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                                         {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                                         {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                                         {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    GameTest::RecordingClient world_;
    ClientColonyManager registry_;
    // Declared after registry_, so it is destroyed first and the service does not outlive the
    // object it refers to.
    Brisk::ScopedService<ClientColonyManager> installedRegistry_ {registry_};
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    HoldingsWnd* screen_ = nullptr;
};

}  // namespace

TEST_F(HoldingsUnderXvfb, TheListShowsTheLargestColoniesFirstBesideTheDetailPane)
{
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-holdings.ppm");
    const Wnd* first = screen_->GetList()->GetItem(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dynamic_cast<const HoldingsListItem*>(first)->GetRecord().colonyName, "Colony 39");
    // A pixel counts as text when both its low bytes exceed 0x90. The row colour has 0x70 and 0x30
    // there, so its background adds nothing.
    int ink = 0;
    for (int y = first->GetY(); y < first->GetY() + first->GetHeight(); ++y)
        for (int x = first->GetX(); x < first->GetX() + first->GetWidth(); ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
    EXPECT_GT(ink, 20) << "the row's name and population are drawn";
    // The detail pane's inset lies right of the list.
    const Wnd* detail = screen_->GetDetailText();
    EXPECT_EQ(shown.At(detail->GetX() - 4, detail->GetY() + 100), Rgb(kInset));
}

}  // namespace FileHoldingsXvfbTest

// The holdings screen with a large empire in the running client: the client object in
// this process with the sample installation, a real window under a private X server,
// real clicks and keys from xdotool, and the local game server on loopback playing
// tools/sample-galaxy/galaxy.script, whose answer to the holdings list is replaced by
// thousands of colonies (20,000 by hand, below) in messages of 500 rows. The screen
// opens through the window command the game menu uses, takes the whole list, is sorted
// by every column through its drop-down (each order checked row by row) and scrolled
// (screenshots in test-output/). The test waits for states, never for times.
#include "engine/draw/DrawList.h"
#include "screens/holdings/HoldingsColumns.h"
#include "screens/holdings/HoldingsListItem.h"
#include "screens/holdings/HoldingsListWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "tests/shell/fixtures/SampleScreensXvfb.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tools/servers/ServerScript.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstdlib>
#include <bit>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileSampleHoldingsXvfbTest {
namespace {

// The full 20,000 colonies by default: a frame ticks and draws only the rows in view
// and a row's background is stretched when first drawn, so the walk takes about as
// long as one of 2,000. KV_HOLDINGS_WALK_ROWS picks another count.
int32_t Colonies()
{
    const char* asked = std::getenv("KV_HOLDINGS_WALK_ROWS");
    const int32_t rows = asked ? std::atoi(asked) : 0;
    return rows > 0 && rows <= ListWnd::kMostRows ? rows : 20000;
}
const int32_t kColonies = Colonies();
constexpr int32_t kRowsPerMessage = 500;
constexpr uint16_t kHoldingsRequest = 114;
constexpr uint16_t kColonyData = 47;

class Body {
public:
    Body& U8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    Body& U32(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(value >> shift));
        return *this;
    }
    Body& F32(float value)
    {
        return U32(std::bit_cast<uint32_t>(value));
    }
    Body& Str(const std::string& text)
    {
        bytes.push_back(uint8_t(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    std::vector<uint8_t> bytes;
};

// One row of the colony list (the layout galaxy.script describes). The values repeat
// at different periods, so every column has ties that the row key breaks, and names
// differ in case and by prefix.
void AppendRow(Body& body, int32_t i)
{
    const uint32_t location = 0x00010000u | static_cast<uint32_t>(i);
    body.U8(1).U32(location).U8(uint8_t(i % 11));
    body.Str((i % 4 == 0 ? "colony " : "Colony ") + std::to_string((i * 7919) % 15013));
    body.F32(float((i * 31) % 9973)).F32(float((i * 17) % 250000)).U32(uint32_t(1765000000 + (i * 13) % 7001)).U8(0);
    body.U32(i % 3 == 0 ? 0u : 4u).Str(i % 5 == 0 ? "zed" : "Ada" + std::to_string(i % 97));
    body.U32(uint32_t((i * 101) % 100003 - 500)).F32(0.7f + float(i % 70) / 100.0f).F32(float(i % 101));
    body.U32(uint32_t(i % 9 - 3)).U32(1000).U8(0).Str("Place " + std::to_string(i % 211));
}

// The sample galaxy, with its answer to the holdings list request replaced: the
// header announcing the colonies, then the rows 500 to a message.
TestServers::ServerScript LargeHoldingsScript()
{
    TestServers::ServerScript script = KvTest::ReadSampleScript("galaxy.script");
    std::erase_if(script.onMessageStarting, [](const TestServers::ScriptRule& rule) {
        return rule.type == kHoldingsRequest && rule.bodyStart == std::vector<uint8_t> {0};
    });
    TestServers::ScriptRule rule {.type = kHoldingsRequest, .bodyStart = {0}, .actions = {}};
    rule.actions.push_back(TestServers::ScriptAction::Send(kColonyData, Body().U8(0).U32(0).U32(kColonies).U8(0).bytes));
    for (int32_t first = 0; first < kColonies; first += kRowsPerMessage) {
        Body rows;
        rows.U8(1);
        for (int32_t i = first; i < std::min(first + kRowsPerMessage, kColonies); ++i)
            AppendRow(rows, i);
        rows.U8(0);
        rule.actions.push_back(TestServers::ScriptAction::Send(kColonyData, rows.bytes));
    }
    script.onMessageStarting.push_back(std::move(rule));
    return script;
}

class SampleHoldingsXvfbTest : public ShellTest::SampleScreensXvfbTest {
protected:
    void SetUp() override
    {
        ShellTest::SampleScreensXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        game_.SetScript(LargeHoldingsScript());
        // Each test starts from the screen's first order.
        HoldingsListItem::SetOrder(HoldingsColumns::kPlanetName, false);
    }
    void TearDown() override
    {
        ClearScreenHistory();
        HoldingsListItem::SetOrder(HoldingsColumns::kPlanetName, false);
        ShellTest::SampleScreensXvfbTest::TearDown();
    }

    UiTest::SkinRegistry holdingsSkins_ {ShellTest::SampleScreenSkins()};

    static const HoldingsRecord& RecordAt(const ListWnd& list, int32_t index)
    {
        return dynamic_cast<const HoldingsListItem&>(*list.GetItem(index)).GetRecord();
    }
    // The list in the order of the column, each row after the one before.
    static ::testing::AssertionResult InOrder(const ListWnd& list, int32_t column, bool reversed)
    {
        for (int32_t i = 1; i < list.GetRowCount(); ++i) {
            const int order = HoldingsColumns::Compare(RecordAt(list, i - 1), RecordAt(list, i), column);
            if (reversed ? order <= 0 : order >= 0)
                return ::testing::AssertionFailure() << HoldingsColumns::kColumnNames[size_t(column)] << (reversed ? " reversed" : "")
                                                     << ": row " << i << " is out of order";
        }
        return ::testing::AssertionSuccess();
    }
    // Chooses the entry of the sort drop-down with real clicks, as the player does.
    void ChooseSort(HoldingsWnd& screen, int32_t column)
    {
        DropDownListWnd& sort = *screen.GetSortList();
        ASSERT_TRUE(ClickOn(sort.GetButton()));
        ASSERT_TRUE(RunUntil([&] { return sort.GetOpenList() != nullptr; })) << "the sort list opens";
        const Wnd* entry = sort.GetOpenList()->GetItem(column);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(ClickOn(entry));
        ASSERT_TRUE(RunUntil([&] { return sort.GetOpenList() == nullptr && HoldingsListItem::SortColumn() == column; }))
            << HoldingsColumns::kColumnNames[size_t(column)];
        ASSERT_TRUE(LaidOut(*screen.GetList()));
    }
    // True once the list has laid its rows out in their order: the layout runs in
    // slices of a time budget a frame, so a loaded machine takes many more frames.
    bool LaidOut(ListWnd& list)
    {
        return RunUntil([&] { return !list.IsRefreshPending() && !list.IsIncrementalRefreshRunning(); }, std::chrono::seconds(120));
    }
};

}  // namespace

TEST_F(SampleHoldingsXvfbTest, ALargeListArrivesSortsByEveryColumnAndScrolls)
{
    EnterSampleGalaxy();
    if (HasFatalFailure())
        return;
    HoldingsWnd* screen = Open<HoldingsWnd>(HoldingsWnd::kHistoryKind);
    ASSERT_NE(screen, nullptr);
    HoldingsListWnd& list = *screen->GetList();

    // The list arrives in slices over the frames: the count first, then every row.
    // The longest time between two frames meanwhile is recorded for the reader (a
    // figure of this sanitizer build on a shared machine, not a limit).
    int64_t frames = loop_->FramesRun();
    auto frameAt = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration slowest {};
    ASSERT_TRUE(RunUntil(
        [&] {
            if (loop_->FramesRun() != frames) {
                const auto now = std::chrono::steady_clock::now();
                slowest = std::max(slowest, now - frameAt);
                frames = loop_->FramesRun();
                frameAt = now;
            }
            return screen->IsListComplete();
        },
        std::chrono::seconds(300)))
        << list.GetRowCount() << " rows of " << kColonies;
    RecordProperty("slowest_frame_ms", std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
    EXPECT_EQ(list.GetRowCount(), kColonies);
    EXPECT_EQ(screen->GetCountText()->GetText(), "Total Colonies: " + std::to_string(kColonies));
    EXPECT_EQ(screen->GetDetailText()->GetText(),
              "These are all the colonies we own, Captain. Select a listing to see more details in this pane.");
    ASSERT_TRUE(LaidOut(list));
    const KvTest::ScreenPixels arrived = Screenshot("sample-holdings-1-arrived");
    // Each row's second line, the sort column's value, is drawn in green.
    const Wnd& first = *list.GetItem(0);
    int green = 0;
    for (int y = first.GetY() + first.GetHeight() / 2; y < first.GetY() + first.GetHeight(); ++y)
        for (int x = first.GetX(); x < first.GetX() + first.GetWidth(); ++x) {
            const uint32_t pixel = KvTest::Rgb(arrived.At(x, y));
            green += (pixel >> 8 & 0xFF) >= 120 && (pixel >> 16 & 0xFF) < 60 && (pixel & 0xFF) < 60 ? 1 : 0;
        }
    EXPECT_GT(green, 20) << "the first row's value line in green";
    ASSERT_TRUE(InOrder(list, HoldingsColumns::kPlanetName, false));

    // Every column from the drop-down, in its normal order; choosing the last one again
    // reverses it. Each order puts the list back at its top.
    for (int32_t column = 0; column < HoldingsColumns::kColumnCount; ++column) {
        if (column == HoldingsListItem::SortColumn())
            continue;
        ChooseSort(*screen, column);
        ASSERT_FALSE(HoldingsListItem::IsReversed());
        EXPECT_EQ(list.GetRowCount(), kColonies);
        EXPECT_TRUE(InOrder(list, column, false));
        EXPECT_EQ(list.GetScrollOffset(), 0) << HoldingsColumns::kColumnNames[size_t(column)];
    }
    ChooseSort(*screen, HoldingsColumns::kColumnCount - 1);
    ASSERT_TRUE(HoldingsListItem::IsReversed());
    EXPECT_TRUE(InOrder(list, HoldingsColumns::kColumnCount - 1, true));
    Screenshot("sample-holdings-2-morale-reversed");

    // Scrolled half way down through the list's scroll bar: the rows shown are the
    // sorted list's rows at that place.
    list.SetScrollFraction(0.5f, true);
    ASSERT_TRUE(RunUntil([&] { return list.GetScrollOffset() != 0; }));
    const int32_t top = std::abs(list.GetScrollOffset()) / HoldingsListItem::kRowHeight;
    ASSERT_GT(top, 0);
    ASSERT_LT(top + 1, list.GetRowCount());
    const auto* shown = dynamic_cast<const HoldingsListItem*>(list.GetItem(top + 1));
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(shown->GetY(), list.GetY());
    EXPECT_LT(shown->GetY(), list.GetY() + list.GetHeight());
    // A row scrolled into view shows its name and the sort column's value.
    ASSERT_TRUE(RunUntil([&] { return !shown->IsTextStale(); }));
    EXPECT_EQ(shown->GetText().rfind(shown->GetRecord().colonyName + "\n~{green}~", 0), 0u) << shown->GetText();
    EXPECT_TRUE(InOrder(list, HoldingsColumns::kColumnCount - 1, true));
    Screenshot("sample-holdings-3-scrolled");

    CloseScreen(screen);
}

}  // namespace FileSampleHoldingsXvfbTest

/*
 * Checks that the news page draws its text and that fireworks change the picture, using pixels
 * read from a real window. The fixture writes the frame's border map, puts a filled news window on
 * the manager's list and asks for a redraw. The test takes one picture, steps the list by hand and
 * takes a second to compare. Screen history and the random generator are reached through global
 * calls, so set-up resets both before it builds the window.
 */
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/tables/MessageCatalog.h"
#include "screens/guide/FireworkWnd.h"
#include "screens/guide/NewsWnd.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace FileNewsXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
// The colour channels of kFrame and kButton stay below the 0x90 limit in Ink (the highest is
// 0x6A), so neither colour counts as text. A kSpark pixel does count.
constexpr uint32_t kFrame = 0xFF202840u, kButton = 0xFF6A1010u, kSpark = 0xFFFFFFFFu;

// A catalogue with the news line of the events below (their kind keeps only the time).
MessageCatalog NewsCatalog()
{
    std::vector<MessageCatalogEntry> entries;
    // Entry 70 has wording after its first %s; the other 599 are a bare "%s", so an index from 0
    // to 599 has an entry.
    for (int32_t i = 0; i < 600; ++i)
        entries.push_back({i == 70 ? "%s ~{white}~A colony changed hands." : "%s", i, MessageCatalog::kSystem});
    const std::string text = MessageCatalog::FormatText(entries);
    MessageCatalog catalog;
    catalog.LoadFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return catalog;
}

// Light text pixels inside a rectangle of the shown picture.
int Ink(const KvTest::ScreenPixels& shown, int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive. Both low colour bytes must exceed 0x90, and each such pixel
    // adds one.
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
    return ink;
}

// The news screen with a page of news on 4 July, its fireworks stepped for a few
// seconds of frames, in a real window under a private X server (screenshot in
// test-output/).
class NewsUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    NewsUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so
        // without this check the lines below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/defs/news.def");
        ClearScreenHistory();
        // A fixed seed, set before the window exists, makes the random draws repeat from run to
        // run.
        Brisk::Reseed(11);
        news_ = new NewsWnd(NewsWndSetup {.galaxyName = "Sample Reach", .month = 7, .day = 4});
        manager_->List().Add(news_, false);
        news_->OnAttached();
        news_->AddDeveloperNews("Welcome to Sample Reach. Kestrel Station pays well for ore this week.");
        news_->BeginPersonalNews();
        news_->AddNewsItem(NewsEntry {.eventKind = 3, .time = 1765570020, .captainName = "Orin Vale", .targetName = "Kestrel"});
        news_->BeginGalacticNews();
        // The two event times differ by 86400, one day in seconds.
        news_->AddNewsItem(NewsEntry {.eventKind = 3, .time = 1765483620, .captainName = "Mira Solen", .targetName = "Marrow"});
        news_->Redraw();
        manager_->List().InvalidateAll();
    }
    void TearDown() override
    {
        ClearScreenHistory();
        XvfbWndFixture::TearDown();
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_ {UiTest::WithFrameSkins({{"BlueButtonSmall", 4, 8, 8, 0, 0, kButton},
                                                         {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                                         {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                                         {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                                         {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                                         {FireworkWnd::kSkin, 1, 8, 8, 0, 0, kSpark}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    MessageCatalog catalog_ = NewsCatalog();
    // Declared after catalog_, so it is destroyed first and the service never outlives the
    // catalogue it refers to.
    Brisk::ScopedService<const MessageCatalog> catalogInstalled_ {catalog_};
    NewsWnd* news_ = nullptr;
};

}  // namespace

TEST_F(NewsUnderXvfb, TheNewsPageShowsWithFireworksOverIt)
{
    const KvTest::ScreenPixels before = Shown();
    // 200 steps of 0.02 make 4 simulated seconds; the loop itself does no waiting.
    for (int frame = 0; frame < 200; ++frame)
        manager_->List().Update(0.02);
    manager_->List().InvalidateAll();
    const KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-news-fireworks.ppm");
    EXPECT_GT(Ink(shown, 95, 146, 700, 260), 100) << "the news text is drawn";
    EXPECT_EQ(news_->GetText()->GetText().find("Error"), std::string::npos) << "every event has its line";
    // Rockets and sparks are drawn over the screen: pixels changed outside the text.
    int changed = 0;
    // The whole 1024 by 768 picture is compared, text area included, and each differing pixel adds
    // one.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            changed += before.At(x, y) != shown.At(x, y);
    EXPECT_GT(changed, 40) << "the fireworks are drawn";
}

}  // namespace FileNewsXvfbTest

/*
 * Draws a help page and a tutorial message in a real X window and judges the result by its pixels.
 * SetUp writes the help files, opens the encyclopedia at one topic, then starts a short tutorial
 * script whose window lands on top. The test takes one picture, counts light pixels in two
 * rectangles and samples one point where the windows overlap.
 */
#include "screens/guide/LorevaultPages.h"
#include "screens/guide/PediaWnd.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "screens/guide/TutorialWnd.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace FileGuideXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
// The two lowest colour bytes of these four stay at or below 0x70, under the 0x90 limit in Ink, so
// plain areas of these colours do not count as text.
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kFrame = 0xFF202840u;

using KvTest::Rgb;

// Light text pixels inside a rectangle of the shown picture.
int Ink(const KvTest::ScreenPixels& shown, int left, int top, int right, int bottom)
{
    // A pixel counts when its two lowest colour bytes both exceed 0x90. The right and bottom edges
    // are exclusive.
    int ink = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
    return ink;
}

// The encyclopedia at the well's page with a tutorial message over it, in a real
// window under a private X server (screenshot in test-output/).
class GuideUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    GuideUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the window manager is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/Defs/Pedia.def");
        std::string list;
        // The position in the list is the topic number: topic 87 gets a file name and the other
        // topics an empty line, which keeps the count right.
        for (int topic = 0; topic < LorevaultPages::kTopicCount; ++topic)
            list += topic == 87 ? "well.txt\n" : "\n";
        KvTest::WriteFile("data/help/aFilenames.def", list);
        KvTest::WriteFile("data/help/well.txt", "\n~{yellow}~Well\n~{white}~A deep well brings water up from under a dry "
                                                "world's crust.\nBuild it on any planet with a solid surface.");
        ClearScreenHistory();
        pages_ = std::make_unique<LorevaultPages>();
        pedia_ = new PediaWnd(*pages_);
        manager_->List().Add(pedia_, false);
        pedia_->OnAttached();
        pedia_->ShowTopic(87, false, 0.0f);
        stage_ = std::make_unique<TutorialStage>(tutorial_, &manager_->List(), nullptr, chat_);
        // The Delay keeps the sequence from ending, so the message is still up when the picture is
        // taken after a single 0.016 step.
        tutorial_.LoadScriptText("<sequence 1><Message Read about the well, then press Next.><Delay 5000><endsequence>");
        tutorial_.StartSequence(1);
        tutorial_.Update(0.016f);
        manager_->List().InvalidateAll();
        Shown();
    }
    void TearDown() override
    {
        // The stage was given a pointer to the manager's window list, so it goes before the base
        // class tears down.
        stage_.reset();
        ClearScreenHistory();
        XvfbWndFixture::TearDown();
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueButtonSmall", 4, 8, 8, 0, 0, kButton},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    std::unique_ptr<LorevaultPages> pages_;
    PediaWnd* pedia_ = nullptr;
    // Declared before stage_, as chat_ is, because the stage is built on both; members are
    // destroyed in reverse order.
    TutorialManager tutorial_ {""};
    ScreenTest::RecordingChatLine chat_;
    std::unique_ptr<TutorialStage> stage_;
};

}  // namespace

TEST_F(GuideUnderXvfb, TheEncyclopediaShowsItsPageWithTheTutorialOverIt)
{
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-encyclopedia-tutorial.ppm");
    ASSERT_NE(stage_->GetWindow(), nullptr);
    // The page's text beside the tutorial window, and the message inside it.
    EXPECT_GT(Ink(shown, 350, 146, 810, 260), 50) << "the page text is drawn";
    // This rectangle ends at x 334 and the page's begins at 350, so neither text can be counted
    // for the other.
    EXPECT_GT(Ink(shown, 120, 206, 334, 289), 50) << "the tutorial's message is drawn";
    // The tutorial's background covers the encyclopedia's frame at its corner.
    EXPECT_EQ(shown.At(115, 290), Rgb(kPlasma));
}

}  // namespace FileGuideXvfbTest

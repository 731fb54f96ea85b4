#include "screens/guide/PediaWnd.h"

#include "engine/gfx/Bitmap.h"
#include "screens/guide/LorevaultPages.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScopedEnv.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace FilePediaWndTest {
namespace {

void Write(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The encyclopedia over the sample installation's pages, in a real window under
// SDL's dummy driver.
class PediaWndTest : public ScreenTest::ScreenFixture<> {
protected:
    PediaWndTest() : ScreenFixture(ScreenTest::FrameSkins({{"BlueButtonSmall", 4, 8, 8}}))
    {
        CopySampleFile("data/interface/Defs/Pedia.def");
        std::filesystem::copy(sample_ / "data/help", "data/help");
        std::filesystem::copy(sample_ / "data/Ships", "data/Ships");
        ClearScreenHistory();
    }
    ~PediaWndTest() override { ClearScreenHistory(); }

    PediaWnd* Open(const LorevaultPages& pages, int32_t topic)
    {
        PediaWnd* wnd = Attach(new PediaWnd(pages));
        wnd->ShowTopic(topic, false, 0.0f);
        return wnd;
    }
};

}  // namespace

TEST_F(PediaWndTest, ShowsAPageWithItsTitleAndStepsThroughTheHistory)
{
    LorevaultPages pages;
    PediaWnd* pedia = Open(pages, 87);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(pedia->GetPageTitle()->GetText(), "~{yellow}~Well");
    EXPECT_EQ(pedia->GetPageText()->GetText().rfind("~{yellow}~Well\n~{white}~A deep well", 0), 0u);
    EXPECT_TRUE(pedia->GetPicture()->IsHidden());

    pedia->OnCommand(PediaWnd::kContentsId);
    EXPECT_EQ(pedia->GetTopic(), 'Z');
    EXPECT_EQ(pedia->GetPageTitle()->GetText(), "~{yellow}~Contents");
    pedia->OnCommand(PediaWnd::kIndexId);
    EXPECT_EQ(pedia->GetTopic(), 'E');

    const ScreenHistory& history = GlobalScreenHistory();
    ASSERT_EQ(history.GetSize(), 3u);
    EXPECT_EQ(history.At(0).argument, 87);
    EXPECT_EQ(history.At(1).argument, 'Z');
    EXPECT_EQ(history.At(2).argument, 'E');
    EXPECT_EQ(history.At(2).kind, PediaWnd::kHistoryKind);

    // Topic -1 shows the topic read last.
    pedia->ShowTopic(-1, true, 0.0f);
    EXPECT_EQ(pedia->GetTopic(), 'E');
    EXPECT_EQ(history.GetSize(), 3u);
}

TEST_F(PediaWndTest, AShipProfileShowsItsPictureAndKeepsItWhenShownAgain)
{
    LorevaultPages pages;
    PediaWnd* pedia = Open(pages, '0');
    ASSERT_FALSE(pedia->GetPicture()->IsHidden());
    const Brisk::Bitmap* flagship = pedia->GetPictureBitmap();
    ASSERT_NE(flagship, nullptr);
    EXPECT_EQ(pedia->GetPicture()->GetWidth(), 256);

    pedia->ShowTopic('0', false, 0.0f);
    EXPECT_EQ(pedia->GetPictureBitmap(), flagship);
    pedia->ShowTopic('1', false, 0.0f);
    EXPECT_NE(pedia->GetPictureBitmap(), nullptr);
    EXPECT_FALSE(pedia->GetPicture()->IsHidden());
    EXPECT_EQ(pedia->GetPageTitle()->GetText(), "~{yellow}~Ship Profile");

    // A profile without its picture file shows the page and no picture.
    ASSERT_EQ(LorevaultPages::ShipPicture('5'), "data\\Ships\\battleship256.png");
    std::filesystem::remove("data/Ships/battleship256.png");
    pedia->ShowTopic('5', false, 0.0f);
    EXPECT_TRUE(pedia->GetPicture()->IsHidden());
    EXPECT_EQ(pedia->GetPageText()->GetText(), LorevaultPages::kNoSuchPage);
}

TEST(LorevaultPagesTest, AShortOrHostilePageListLeavesTheMissingPagesWithTheNoSuchPageText)
{
    KvTest::TempDir dir(true);
    // Three lines only: a good page, a name that climbs out of the help folder, and an
    // empty line; the page that is there starts with its line end.
    Write("data/help/aFilenames.def", "first.txt\r\n../secret.txt\r\n\r\n");
    Write("data/help/first.txt", "\nFirst page");
    Write("data/secret.txt", "\nnot a page");
    LorevaultPages pages;
    EXPECT_EQ(pages.PageText(0), "First page");
    EXPECT_TRUE(pages.PagePath(1).empty());
    for (int32_t topic : {1, 2, 3, 92, 93, -1, 1000})
        EXPECT_EQ(pages.PageText(topic), LorevaultPages::kNoSuchPage) << topic;
    EXPECT_EQ(LorevaultPages::TopicTitle(90), "~{yellow}~Contents");
    EXPECT_EQ(LorevaultPages::TopicTitle(93), "");
    EXPECT_EQ(LorevaultPages::ShipPicture('?'), "data\\Ships\\escapepod256.png");
    EXPECT_EQ(LorevaultPages::ShipPicture('@'), "");

    std::filesystem::remove("data/help/aFilenames.def");
    // The missing list brings its error box, which under a real display would wait for
    // a click: the box goes to standard error only, as under a driver that shows nothing.
    const KvTest::ScopedEnv headless("SDL_VIDEODRIVER", "dummy");
    LorevaultPages none;
    EXPECT_EQ(none.PageText(0), LorevaultPages::kNoSuchPage);
}

}  // namespace FilePediaWndTest

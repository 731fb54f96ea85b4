/*
 * Drives two front-end windows inside a private X server and judges them by the pixels the server
 * returns. The first test fills the galaxy list from fixture records, lets it sort and draw,
 * selects a row with a simulated click and then measures colours at fixed screen positions. The
 * second draws the splash picture and a star field straight onto the back surface and compares the
 * pixels with the picture's commonest colour. Input and drawing pass through the fixture's window
 * manager, so a test waits with PumpUntil before it relies on a click or move.
 */
#include "client/StarFieldBackground.h"
#include "client/frontend/GalaxyListChoice.h"
#include "client/frontend/ServerItem.h"
#include "client/frontend/ServerListWnd.h"
#include "client/frontend/SplashWnd.h"
#include "engine/core/Clock.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"
#include "tests/client/GalaxyFixtures.h"
#include "tests/client/GalaxyListSkins.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/widgets/ListWnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace FileFrontEndXvfbTest {
namespace {

using Skins = ClientTest::GalaxyListSkins;
constexpr int kWidth = 1024, kHeight = 768;

using KvTest::Rgb;

// The front end's pictures in a real 1024 x 768 window under a private X server: what
// is checked is what the server shows, and each test leaves a screenshot in the test
// output.
class FrontEndUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    FrontEndUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    // The selection lives in one object shared by the whole process. It is reset after the base
    // class has finished, so a galaxy picked in one test is not still selected in the next.
    void TearDown() override
    {
        XvfbWndFixture::TearDown();
        GalaxyListChoice::Current() = GalaxyListChoice{};
    }

    UiTest::RecordingUiSounds sounds_;
};

TEST_F(FrontEndUnderXvfb, TheGalaxyListAsThePlayerSeesIt)
{
    UiTest::SkinRegistry skins(Skins::All());
    KvTest::TempDir folder;
    ClientTest::RecordingFrontEndClient client;
    client.connected = true;
    client.account.creationTime = static_cast<int32_t>(Brisk::GetUnixTime() - 400 * 86400);
    auto* wnd = new ServerListWnd();
    wnd->SetVisitFilePath(folder / "server.lst");
    manager_->List().Add(wnd, false);
    wnd->OnAttached();
    GalaxyRecord paid = ClientTest::Galaxy("Orion Reach", 4, "Up");
    paid.tourneyPointCost = 1;
    paid.playersOnline = 42;
    wnd->SetGalaxyCount(3);
    // The rows are added in another order than they appear. With no visit times the shorter status
    // comes first and then the higher id, which gives Orion Reach (4), Andromeda (2) and Cygnus
    // (1).
    wnd->AddRegularServer(ClientTest::Galaxy("Andromeda", 2, "Up"));
    wnd->AddRegularServer(paid);
    wnd->AddRegularServer(ClientTest::Galaxy("Cygnus", 1, "Crowded"));
    wnd->SetPlayersOnline(99);
    wnd->RefreshGalaxies();
    manager_->List().InvalidateAll();
    Shown();

    // The player picks the second row with the pointer.
    const int rowX = 177 + 100, rowY = 211 + 2 + ServerItem::kHeight + 10;
    // The point is 100 pixels into the list and 10 pixels below the top of the second row. After
    // sorting that row is Andromeda, which is why index 1 goes with id 2 and not with the second
    // record added.
    ClickAt(rowX, rowY);
    ASSERT_TRUE(PumpUntil([&] { return wnd->GetList()->GetSelectedIndex() == 1; }));
    EXPECT_EQ(GalaxyListChoice::Current().selectedGalaxyId, 2);
    MoveTo(20, 20);
    // The move has to be processed before the picture is taken, otherwise the pointer could still
    // count as resting on the row.
    ASSERT_TRUE(PumpUntil([&] { return manager_->Input().MouseX() == 20; }));
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "galaxy-list.ppm");

    EXPECT_EQ(shown.At(ServerListWnd::kX + 3, ServerListWnd::kY + 3), Rgb(Skins::kBackground));
    EXPECT_EQ(shown.At(710 + 5, 490 + 5), Rgb(UiTest::FrameColor(2, Skins::kEnter)));  // released: the normal frame
    EXPECT_EQ(shown.At(676 + 5, 599 + 5), Rgb(UiTest::FrameColor(2, Skins::kExit)));
    // The rows' text in their colours: the paid galaxy first in green, the selected
    // one in the lit grey, the last in the plain grey.
    auto count = [&](uint32_t colour, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 177; x < 177 + 477; ++x)
                n += shown.At(x, y) == colour;
        return n;
    };
    const int firstRow = 211 + 2;
    const int rowHeight = ServerItem::kHeight;
    EXPECT_GT(count(ServerItem::kPaidColor, firstRow, firstRow + rowHeight), 20);
    EXPECT_GT(count(ServerItem::kFreeLitColor, firstRow + rowHeight, firstRow + 2 * rowHeight), 20);
    // No pixel of the plain grey may remain, which shows that the selected row changed colour and
    // was not drawn in both greys.
    EXPECT_EQ(count(ServerItem::kFreeColor, firstRow + rowHeight, firstRow + 2 * rowHeight), 0);
    EXPECT_GT(count(ServerItem::kFreeColor, firstRow + 2 * rowHeight, firstRow + 3 * rowHeight), 20);
    // The info text shows the galaxy.
    int infoInk = 0;
    // Ink is whatever differs from the background, because the info text mixes several colours.
    // The area holds 465 x 93 = 43,245 pixels, and more than 200 must be inked.
    for (int y = 536; y < 536 + 93; ++y)
        for (int x = 189; x < 189 + 465; ++x)
            infoInk += shown.At(x, y) != Rgb(Skins::kBackground);
    EXPECT_GT(infoInk, 200);
}

TEST_F(FrontEndUnderXvfb, TheSplashWithTheStarField)
{
    KvTest::TempDir folder(true);
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    auto* splash = new SplashWnd(0, 0, kWidth, kHeight);
    manager_->List().Add(splash, false);
    splash->OnAttached();
    Brisk::Bitmap* picture = splash->GetBitmap();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), kWidth);
    EXPECT_FALSE(splash->IsPictureShown());

    StarFieldBackground field;
    field.Init(Brisk::Rect{0, 0, kWidth, kHeight});
    field.Generate(3);
    field.Scroll(0.0f, 0.0f, 0.0f, 0.0f);
    Platform::Surface* back = xvfb_.Device().BackSurface();
    // The picture goes down first because it fills the surface and would cover stars drawn
    // earlier. The pixels are locked only after this blit and released before the screen is read.
    picture->Blit(0, 0, back, nullptr, false);
    Platform::Surface::Lock lock;
    ASSERT_TRUE(back->LockPixels(lock));
    field.DrawStars(lock.pixels, lock.pitch, kWidth, kHeight, Brisk::Rect{0, 0, kWidth, kHeight});
    back->UnlockPixels();
    KvTest::ScreenPixels shown = ShownAsDrawn();
    KvTest::WriteScreenshot(shown, "splash-star-field.ppm");

    // The splash's dark blue above its lighter band (the colour most pixels there
    // show), and stars over it.
    std::map<uint32_t, int> colours;
    for (int y = 0; y < kHeight / 3 - 10; ++y)
        for (int x = 0; x < kWidth; ++x)
            ++colours[shown.At(x, y)];
    // The map is ordered by colour, so the commonest one has to be found by comparing the counts.
    auto most = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const uint32_t blue = most->first;
    EXPECT_NEAR(int(blue >> 16 & 0xFF), 20, 12);
    EXPECT_NEAR(int(blue & 0xFF), 70, 12);
    // True when two channel values lie more than 25 apart in either direction. One such channel is
    // enough to count a pixel as a star.
    auto far = [](int a, int b) { return a - b > 25 || b - a > 25; };
    int stars = 0;
    for (int y = 0; y < kHeight / 3 - 10; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = shown.At(x, y);
            stars += far(int(p >> 16 & 0xFF), int(blue >> 16 & 0xFF)) || far(int(p >> 8 & 0xFF), int(blue >> 8 & 0xFF))
                || far(int(p & 0xFF), int(blue & 0xFF));
        }
    // The scanned band is 1024 x 246 = 251,904 pixels, so about 0.2 percent of them must stand
    // out.
    EXPECT_GT(stars, 500);

    bool closed = false;
    splash->SetClosedNotice([&] { closed = true; });
    splash->Close();
    // Checked straight after Close with no pumping, so the notice has to be called from within
    // Close itself.
    EXPECT_TRUE(closed);
}

}  // namespace

}  // namespace FileFrontEndXvfbTest

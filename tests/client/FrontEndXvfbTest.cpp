#include "client/GalaxyListChoice.h"
#include "client/ServerItem.h"
#include "client/ServerListWnd.h"
#include "client/SplashWnd.h"
#include "client/StarFieldBackground.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/client/GalaxyFixtures.h"
#include "tests/client/GalaxyListSkins.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ListWnd.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Skins = ClientTest::GalaxyListSkins;
constexpr int kWidth = 1024, kHeight = 768;

uint32_t Rgb(uint32_t argb)
{
    return argb & 0xFFFFFF;
}

// The front end's pictures in a real 1024 x 768 window under a private X server: what
// is checked is what the server shows, and each test leaves a screenshot in the test
// output.
class FrontEndUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(server_.Start(kWidth, kHeight)) << "Xvfb did not start";
        Platform::WindowOptions options;
        options.x = 0;
        options.y = 0;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Platform::Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        ASSERT_EQ(device_.Init(*window_, kWidth, kHeight, false), 0);
        manager_ = std::make_unique<UiTest::TestWndManager>(kWidth, kHeight);
        xWindow_ = std::to_string(KvTest::X11WindowOf(window_->Native()));
        device_.LockBackBuffer();
        device_.FillRect(device_.BackSurface(), Brisk::Rect{0, 0, kWidth, kHeight}, 0xFF000000u);
        device_.UnlockBackBuffer();
    }
    void TearDown() override
    {
        manager_.reset();
        GalaxyListChoice::Current() = GalaxyListChoice{};
    }

    void Xdo(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        std::string output;
        ASSERT_TRUE(KvTest::RunProgram(arguments, output)) << output;
    }
    template <typename Condition> bool PumpUntil(Condition condition)
    {
        for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
            Platform::Message message;
            while (window_->TakeMessage(message))
                manager_->Deliver(message, UiTickMs());
            manager_->List().Update(0.016);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // Presents the back buffer and answers what the X server shows once it shows it.
    UiTest::ScreenPixels Shown()
    {
        bool matched = false;
        UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
            *device_.BackSurface(), server_.DisplayName(), std::stoul(xWindow_), kWidth, kHeight, [&] { return device_.Present(); },
            [&] {
                Platform::Message message;
                while (window_->TakeMessage(message))
                    manager_->Deliver(message, UiTickMs());
            },
            matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        return shown;
    }

    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    std::unique_ptr<UiTest::TestWndManager> manager_;
    UiTest::RecordingUiSounds sounds_;
    std::string xWindow_;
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
    wnd->AddRegularServer(ClientTest::Galaxy("Andromeda", 2, "Up"));
    wnd->AddRegularServer(paid);
    wnd->AddRegularServer(ClientTest::Galaxy("Cygnus", 1, "Crowded"));
    wnd->SetPlayersOnline(99);
    wnd->RefreshGalaxies();
    manager_->List().InvalidateAll();
    manager_->List().Draw();
    Shown();

    // The player picks the second row with the pointer.
    const int rowX = 177 + 100, rowY = 211 + 2 + ServerItem::kHeight + 10;
    Xdo({"mousemove", "--window", xWindow_, std::to_string(rowX), std::to_string(rowY)});
    Xdo({"click", "1"});
    ASSERT_TRUE(PumpUntil([&] { return wnd->GetList()->GetSelectedIndex() == 1; }));
    EXPECT_EQ(GalaxyListChoice::Current().selectedGalaxyId, 2);
    Xdo({"mousemove", "--window", xWindow_, "20", "20"});
    ASSERT_TRUE(PumpUntil([&] { return manager_->Input().MouseX() == 20; }));
    manager_->List().Draw();
    UiTest::ScreenPixels shown = Shown();
    UiTest::WriteScreenshot(shown, "galaxy-list.ppm");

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
    EXPECT_EQ(count(ServerItem::kFreeColor, firstRow + rowHeight, firstRow + 2 * rowHeight), 0);
    EXPECT_GT(count(ServerItem::kFreeColor, firstRow + 2 * rowHeight, firstRow + 3 * rowHeight), 20);
    // The info text shows the galaxy.
    int infoInk = 0;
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
    Platform::Surface* back = device_.BackSurface();
    picture->Blit(0, 0, back, nullptr, false);
    Platform::Surface::Lock lock;
    ASSERT_TRUE(back->LockPixels(lock));
    field.DrawStars(lock.pixels, lock.pitch, kWidth, kHeight, Brisk::Rect{0, 0, kWidth, kHeight});
    back->UnlockPixels();
    UiTest::ScreenPixels shown = Shown();
    UiTest::WriteScreenshot(shown, "splash-star-field.ppm");

    // The splash's dark blue above its lighter band (the colour most pixels there
    // show), and stars over it.
    std::map<uint32_t, int> colours;
    for (int y = 0; y < kHeight / 3 - 10; ++y)
        for (int x = 0; x < kWidth; ++x)
            ++colours[shown.At(x, y)];
    auto most = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    const uint32_t blue = most->first;
    EXPECT_NEAR(int(blue >> 16 & 0xFF), 20, 12);
    EXPECT_NEAR(int(blue & 0xFF), 70, 12);
    auto far = [](int a, int b) { return a - b > 25 || b - a > 25; };
    int stars = 0;
    for (int y = 0; y < kHeight / 3 - 10; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t p = shown.At(x, y);
            stars += far(int(p >> 16 & 0xFF), int(blue >> 16 & 0xFF)) || far(int(p >> 8 & 0xFF), int(blue >> 8 & 0xFF))
                || far(int(p & 0xFF), int(blue & 0xFF));
        }
    EXPECT_GT(stars, 500);

    bool closed = false;
    splash->SetClosedNotice([&] { closed = true; });
    splash->Close();
    EXPECT_TRUE(closed);
}

}  // namespace

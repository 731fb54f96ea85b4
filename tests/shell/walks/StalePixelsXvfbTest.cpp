// What the X server shows once the intro has ended, when frames present only what
// changed: a window that closes or a text that shrinks leaves none of its pixels.
// The client object runs on the sample installation with its own art (no skins of
// the tests), in a real window under a private X server. Each check compares the
// screen after frames of the running client with a redraw of the same windows from
// scratch: the back buffer filled with a colour no frame draws, every element drawn
// again and the whole back buffer presented.
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/startup/SystemInfo.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbScreen.h"
#include "ui/text/RichTextSprite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace FileStalePixelsXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kNeverDrawn = 0xFFFF00FF;

class StalePixelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = KvTest::MissingXvfbTools(false); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
        const uint32_t firstRun = uint32_t(Brisk::GetUnixTime() - 30 * 86400);
        KvTest::WriteFile(ClientStartup::kFirstRunName,
                          std::string{char(firstRun), char(firstRun >> 8), char(firstRun >> 16), char(firstRun >> 24)});
        KvTest::WriteFile(ClientStartup::kConfigName, "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
        ASSERT_TRUE(xvfb_.Open(kWidth, kHeight, kWidth, kHeight));
        ReadSystemMetrics(GetSystemInfo());
        Brisk::GetDisplayDevice().SetFullscreen(false);
        ASSERT_TRUE(xvfb_.InitDevice(&Brisk::GetDisplayDevice()));
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        client_->Init();
        ASSERT_NE(client_->RootDrawList(), nullptr);
        client_->Startup().LoadGameData();
        ASSERT_NE(client_->Front().GetLoginWnd(), nullptr);
        // The intro plays to its end under the log-in window.
        for (int frame = 0; frame < 100 && client_->Startup().IsIntroPlaying(); ++frame)
            Frame(1.0);
        ASSERT_FALSE(client_->Startup().IsIntroPlaying());
        // The window maps a moment after it is made: a whole frame until it shows.
        bool matched = false;
        xvfb_.Show([this] { xvfb_.DropMessages(); }, matched);
        ASSERT_TRUE(matched) << "the X server never showed the first frame";
    }
    void TearDown() override
    {
        client_.reset();
        Brisk::GetDisplayDevice().ReleaseSurfaces();
        GetSystemInfo() = savedInfo_;
        Brisk::GlobalScreenLayout() = savedLayout_;
    }

    // One frame of the running client, presented as the main loop presents it.
    void Frame(double seconds = 0.016)
    {
        xvfb_.DropMessages();
        client_->Update(seconds);
        client_->Draw();
        client_->AfterDraw();
        client_->PresentFrame();
    }
    // What the X server shows: a present returns once the server has taken it.
    KvTest::ScreenPixels Shown(const std::string& name)
    {
        KvTest::ScreenPixels shown{KvTest::CaptureX11Window(xvfb_.DisplayName(), xvfb_.XWindow(), kWidth, kHeight), kWidth, kHeight};
        KvTest::WriteScreenshot(shown, name);
        return shown;
    }
    // The same windows drawn again from scratch over a colour no frame draws.
    KvTest::ScreenPixels Redrawn(const std::string& name)
    {
        Brisk::DisplayDevice& device = Brisk::GetDisplayDevice();
        device.FillRect(device.BackSurface(), Brisk::Rect{0, 0, kWidth, kHeight}, kNeverDrawn);
        client_->RootDrawList()->InvalidateAll();
        client_->Draw();
        device.Present();
        return Shown(name);
    }
    void ExpectSame(const KvTest::ScreenPixels& shown, const KvTest::ScreenPixels& redrawn)
    {
        ASSERT_EQ(shown.pixels.size(), size_t(kWidth * kHeight));
        ASSERT_EQ(redrawn.pixels.size(), size_t(kWidth * kHeight));
        const KvTest::InkBox differ = [&] {
            KvTest::InkBox box;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (shown.At(x, y) != redrawn.At(x, y)) {
                        ++box.count;
                        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
                    }
            return box;
        }();
        EXPECT_EQ(differ.count, 0) << "pixels differ in " << differ.left << "," << differ.top << " - " << differ.right << ","
                                   << differ.bottom;
        EXPECT_EQ(KvTest::Find(redrawn, [](uint32_t p) { return p == KvTest::Rgb(kNeverDrawn); }).count, 0)
            << "the redraw left pixels undrawn";
    }

    const SystemInfo savedInfo_ = GetSystemInfo();
    const Brisk::ScreenLayout savedLayout_ = Brisk::GlobalScreenLayout();
    KvTest::TempDir folder_{true};
    KvTest::XvfbScreen xvfb_;
    std::unique_ptr<KVClient> client_;
};

TEST_F(StalePixelsTest, AClosedWindowLeavesOnlyWhatIsUnderIt)
{
    // The new-account window over the log-in window, then closed: the log-in window
    // alone is left, as a redraw of it shows.
    client_->Front().OpenNewUserWnd();
    ASSERT_NE(client_->Front().GetNewUserWnd(), nullptr);
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const KvTest::ScreenPixels withWindow = Shown("stale-pixels-1-new-account.ppm");
    client_->Front().CloseNewUserWnd();
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const KvTest::ScreenPixels afterClose = Shown("stale-pixels-2-closed.ppm");
    EXPECT_NE(afterClose.pixels, withWindow.pixels) << "closing the window changed nothing on screen";
    ExpectSame(afterClose, Redrawn("stale-pixels-2-redrawn.ppm"));

    // The log-in window closes over the bare backdrop.
    client_->Front().CloseLoginWnd();
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const KvTest::ScreenPixels bare = Shown("stale-pixels-3-bare.ppm");
    ExpectSame(bare, Redrawn("stale-pixels-3-redrawn.ppm"));
}

TEST_F(StalePixelsTest, AShorterTextLeavesNoneOfTheLongerOne)
{
    LoginWnd* login = client_->Front().GetLoginWnd();
    login->SetMessage("Connecting to server... and a good deal more text than the next one");
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const KvTest::ScreenPixels longText = Shown("stale-pixels-4-long-text.ppm");
    login->SetMessage("No.");
    for (int frame = 0; frame < 4; ++frame)
        Frame();
    const KvTest::ScreenPixels shortText = Shown("stale-pixels-5-short-text.ppm");
    EXPECT_NE(shortText.pixels, longText.pixels) << "the text's change did not reach the screen";
    ExpectSame(shortText, Redrawn("stale-pixels-5-redrawn.ppm"));
}

}  // namespace

}  // namespace FileStalePixelsXvfbTest

#include "screens/player/CharCreateWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "hud/Portrait.h"
#include "platform/Window.h"
#include "tests/engine/SampleInstall.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/RecordingCharCreateClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ButtonWnd.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024, kHeight = 768;

// The sample installation's colours: the panel of the background, the backdrop of
// base portrait n, and the glass of the eyewear layer.
constexpr uint32_t kPanel = 0x181E34;
constexpr uint32_t kGlass = 0x5AA0DC;
uint32_t PortraitBackdrop(int n)
{
    return uint32_t(40 + n * 7) << 16 | uint32_t(120 - n * 3) << 8 | uint32_t(200 - n * 5);
}

// Close enough for a picture that went through JPEG.
bool Near(uint32_t shown, uint32_t expected)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int(shown >> shift & 0xFF) - int(expected >> shift & 0xFF)) > 12)
            return false;
    return true;
}

// The creation screen with the sample installation's sprite pack, in a real window
// under a private X server and clicked with xdotool: what is checked is what the X
// server shows (screenshots in test-output/).
class CharCreateUnderXvfb : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        ASSERT_TRUE(registry_.LoadPack(nullptr));
        ASSERT_TRUE(host_.errors.empty()) << host_.errors.front();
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
        wnd_ = new CharCreateWnd(1);
        manager_->List().Add(wnd_, false);
        wnd_->OnAttached();
        manager_->List().InvalidateAll();
    }

    void ClickAt(int x, int y)
    {
        std::string output;
        ASSERT_TRUE(KvTest::RunProgram({"xdotool", "mousemove", "--window", xWindow_, std::to_string(x), std::to_string(y)}, output))
            << output;
        ASSERT_TRUE(KvTest::RunProgram({"xdotool", "click", "1"}, output)) << output;
    }
    void ClickOn(const Wnd* child) { ClickAt(child->GetX() + child->GetWidth() / 2, child->GetY() + child->GetHeight() / 2); }
    template <typename Condition> bool PumpUntil(Condition condition)
    {
        for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
            Pump();
            manager_->List().Update(0.016);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void Pump()
    {
        Platform::Message message;
        while (window_->TakeMessage(message))
            manager_->Deliver(message, UiTickMs());
    }
    UiTest::ScreenPixels Shown()
    {
        manager_->List().Draw();
        bool matched = false;
        UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
            *device_.BackSurface(), server_.DisplayName(), std::stoul(xWindow_), kWidth, kHeight, [&] { return device_.Present(); },
            [&] { Pump(); }, matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        return shown;
    }
    // A point inside the portrait, from its corner.
    static int PortraitX(int x) { return 392 + x; }
    static int PortraitY(int y) { return 187 + y; }

    KvTest::TempDir folder_{true};
    UiTest::RecordingGraphicsHost host_;
    Brisk::SpriteRegistry registry_;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed_{registry_};
    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    std::unique_ptr<UiTest::TestWndManager> manager_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    ScreensTest::RecordingCharCreateClient client_;
    ProtocolTest::RecordingChannel channel_;
    CharCreateWnd* wnd_ = nullptr;
    std::string xWindow_;
};

TEST_F(CharCreateUnderXvfb, TheSampleScreenShowsThePortraitItsLayersAndTheNextPortrait)
{
    UiTest::ScreenPixels first = Shown();
    UiTest::WriteScreenshot(first, "screens-char-create.ppm");
    EXPECT_EQ(first.At(87 + 10, 72 + 10), kPanel) << "the background";
    EXPECT_TRUE(Near(first.At(PortraitX(10), PortraitY(10)), PortraitBackdrop(18))) << std::hex << first.At(PortraitX(10), PortraitY(10));
    const uint32_t eyes = first.At(PortraitX(70 + 24), PortraitY(115 + 15));
    EXPECT_NE(eyes, kGlass);

    // The eyewear box puts the glasses on the face.
    ClickOn(wnd_->GetOverlayBox(0));
    ASSERT_TRUE(PumpUntil([&] { return wnd_->GetLayerMask() == 1; }));
    UiTest::ScreenPixels glasses = Shown();
    UiTest::WriteScreenshot(glasses, "screens-char-create-eyewear.ppm");
    EXPECT_EQ(glasses.At(PortraitX(70 + 24), PortraitY(115 + 15)), kGlass);

    // The next portrait keeps the layer.
    ClickOn(wnd_->GetNextButton());
    ASSERT_TRUE(PumpUntil([&] { return wnd_->GetPortraitIndex() == 19; }));
    UiTest::ScreenPixels next = Shown();
    UiTest::WriteScreenshot(next, "screens-char-create-next.ppm");
    EXPECT_TRUE(Near(next.At(PortraitX(10), PortraitY(10)), PortraitBackdrop(19))) << std::hex << next.At(PortraitX(10), PortraitY(10));
    EXPECT_EQ(next.At(PortraitX(70 + 24), PortraitY(115 + 15)), kGlass);
}

}  // namespace

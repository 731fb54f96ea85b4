#include "client/LoginWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/client/LoginSkins.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ButtonWnd.h"
#include "ui/RichTextSprite.h"
#include "ui/TextEditWnd.h"
#include "ui/WndHelpers.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

uint32_t Rgb(uint32_t argb)
{
    return argb & 0xFFFFFF;
}

// The login window on a 1024 x 768 screen under a private X server, typed into with
// xdotool as a player would; what is checked is what the window asks of the client
// and the pixels the X server shows.
class LoginWndUnderXvfb : public ::testing::Test {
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
        wnd_ = new LoginWnd(LoginWnd::kX, LoginWnd::kY, LoginWnd::kWidth, LoginWnd::kHeight);
        manager_->List().Add(wnd_, false);
        wnd_->OnAttached();
        manager_->List().InvalidateAll();
        Shown();
    }
    void TearDown() override { manager_.reset(); }

    void Xdo(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), "xdotool");
        std::string output;
        ASSERT_TRUE(KvTest::RunProgram(arguments, output)) << output;
    }
    bool TakeKeyboard()
    {
        for (auto deadline = Clock::now() + std::chrono::seconds(10); Clock::now() < deadline;) {
            std::string ignored;
            KvTest::RunProgram({"xdotool", "windowfocus", "--sync", xWindow_}, ignored);
            if (PumpUntilFor(std::chrono::milliseconds(500), [&] { return window_->IsForeground(); }))
                return true;
        }
        return false;
    }
    template <typename Condition> bool PumpUntilFor(Clock::duration limit, Condition condition)
    {
        for (auto deadline = Clock::now() + limit; Clock::now() < deadline;) {
            Pump();
            manager_->List().Update(0.016);
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    template <typename Condition> bool PumpUntil(Condition condition) { return PumpUntilFor(std::chrono::seconds(10), condition); }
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
    // The pixels inside a child's rectangle that match.
    template <typename Match> static int InkIn(const UiTest::ScreenPixels& screen, const Wnd* child, Match match)
    {
        int count = 0;
        for (int y = child->GetY(); y < child->GetY() + child->GetHeight(); ++y)
            for (int x = child->GetX(); x < child->GetX() + child->GetWidth(); ++x)
                count += match(screen.At(x, y)) ? 1 : 0;
        return count;
    }
    static auto Is(uint32_t rgb)
    {
        return [rgb](uint32_t pixel) { return pixel == rgb; };
    }

    KvTest::TempDir dir_{true};
    KvTest::XvfbServer server_;
    std::unique_ptr<Platform::Window> window_;
    Brisk::DisplayDevice device_;
    UiTest::SkinRegistry skins_{ClientTest::LoginSkins()};
    UiTest::RecordingUiSounds sounds_;
    ClientTest::RecordingFrontEndClient client_;
    std::unique_ptr<UiTest::TestWndManager> manager_;
    LoginWnd* wnd_ = nullptr;
    std::string xWindow_;
};

TEST_F(LoginWndUnderXvfb, APlayerTypesANameAndPasswordAndPressesEnter)
{
    ASSERT_TRUE(TakeKeyboard()) << "the window never got the X focus";
    Xdo({"type", "--delay", "20", "Pilot"});
    ASSERT_TRUE(PumpUntil([&] { return wnd_->GetNameEdit()->GetText() == "Pilot"; })) << wnd_->GetNameEdit()->GetText();
    Xdo({"key", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetFocus() == wnd_->GetPasswordEdit(); }));
    Xdo({"type", "--delay", "20", "secret"});
    ASSERT_TRUE(PumpUntil([&] { return wnd_->GetPasswordEdit()->GetText() == "secret"; }));
    Xdo({"key", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return !client_.log.empty(); }));
    EXPECT_EQ(client_.log, (std::vector<std::string>{"connect"}));
    client_.connected = true;
    wnd_->OnLoginServerConnected();
    EXPECT_EQ(client_.sentPasswords, (std::vector<std::string>{"secret"}));

    UiTest::ScreenPixels shown = Shown();
    UiTest::WriteScreenshot(shown, "client-login-window.ppm");
    const uint32_t background = Rgb(ClientTest::LoginSkins()[0].color);
    EXPECT_EQ(shown.At(LoginWnd::kX + 5, LoginWnd::kY + 100), background);
    EXPECT_EQ(shown.At(LoginWnd::kX - 5, LoginWnd::kY + 100), 0u);
    // The typed name and the password's stars, the version label and the message.
    EXPECT_GT(InkIn(shown, wnd_->GetNameEdit(), Is(TextEditWnd::kTextColor)), 20);
    EXPECT_GT(InkIn(shown, wnd_->GetPasswordEdit(), Is(TextEditWnd::kTextColor)), 10);
    EXPECT_GT(InkIn(shown, wnd_->GetVersionLabel(), Is(0x7A7A7A)), 10);
    // The message line's face is smoothed: its ink is anything lighter than the background.
    EXPECT_GT(InkIn(shown, wnd_->GetMessageLine(), [](uint32_t pixel) { return (pixel & 0xFF) > 0x80; }), 50);
    // The Enter button stays lit while the log-in is under way.
    const ButtonWnd* enter = wnd_->GetEnterButton();
    const uint32_t lit = shown.At(enter->GetX() + 3, enter->GetY() + 3);
    EXPECT_TRUE(lit == Rgb(UiTest::FrameColor(0, ClientTest::LoginSkins()[1].color))
                || lit == Rgb(UiTest::FrameColor(3, ClientTest::LoginSkins()[1].color)))
        << std::hex << lit;
}

}  // namespace

#include "client/frontend/LoginWnd.h"

#include "tests/client/LoginSkins.h"
#include "tests/client/RecordingFrontEndClient.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileLoginWndXvfbTest {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

using KvTest::Rgb;

// The login window on a 1024 x 768 screen under a private X server, typed into with
// xdotool as a player would; what is checked is what the window asks of the client
// and the pixels the X server shows.
class LoginWndUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    LoginWndUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        wnd_ = new LoginWnd(LoginWnd::kX, LoginWnd::kY, LoginWnd::kWidth, LoginWnd::kHeight);
        manager_->List().Add(wnd_, false);
        wnd_->OnAttached();
        manager_->List().InvalidateAll();
        Shown();
    }

    // The pixels inside a child's rectangle that match.
    template <typename Match> static int InkIn(const KvTest::ScreenPixels& screen, const Wnd* child, Match match)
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
    UiTest::SkinRegistry skins_{ClientTest::LoginSkins()};
    UiTest::RecordingUiSounds sounds_;
    ClientTest::RecordingFrontEndClient client_;
    LoginWnd* wnd_ = nullptr;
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

    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "client-login-window.ppm");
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

}  // namespace FileLoginWndXvfbTest

// The log-out screen in a real window on a private X server: drawn with the sample
// installation's border map and a notice of the ship's place, and confirmed by a click
// that xdotool makes as a player would.
#include "client/ClientOptions.h"
#include "client/LogOutSession.h"
#include "client/LogOutWnd.h"
#include "client/SessionExit.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"
#include "tests/ui/ScreenPixels.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ButtonWnd.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The X screen, the window, the device and the window manager all take this one size, and the
// window sits at 0, 0, so a pixel read from the screen and a control's position use the same
// coordinates.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kPlasma = 0xFF182848u;
constexpr uint32_t kBorder = 0xFF707070u;

// Gives a fixed answer, in space and in a protected system, so the notice does not depend on any
// game state. Writing the chat log is reported as done without touching a file.
class ParkedInProtectedSpace : public LogOutSession {
public:
    ShipParking GetParking() const override
    {
        ShipParking parking;
        parking.inSpace = parking.systemProtected = true;
        return parking;
    }
    bool WriteChatLog() override { return true; }
};

class RecordingExit : public SessionExit {
public:
    void RequestLogOut(bool reconnect) override { requests.push_back(reconnect); }
    std::vector<bool> requests;

private:
    // Must stay the last member: the list is then ready before the object is installed as the
    // service, and the service is withdrawn before the list is destroyed.
    Brisk::ScopedService<SessionExit> installed_{*this};
};

TEST(LogOutXvfbTest, TheNoticeShowsAndAClickOnLogOutLogsOut)
{
    // A machine without these programs skips the test and does not fail it.
    if (!KvTest::XvfbServer::Available() || KvTest::FindProgram("xdotool").empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed";
    KvTest::TempDir folder(true);
    // The sample files have to be in place before the colour table is loaded from them.
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    Brisk::ColorTable::Load();  // the installation's colours, for the notice's figures
    // Declared ahead of the window and the device, so that it outlives both when the test ends.
    KvTest::XvfbServer xServer;
    ASSERT_TRUE(xServer.Start(kWidth, kHeight)) << "Xvfb did not start";
    Platform::WindowOptions options;
    options.x = 0;
    options.y = 0;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    auto window = Platform::Window::Create(options, error);
    ASSERT_TRUE(window) << error;
    Brisk::DisplayDevice device;
    ASSERT_EQ(device.Init(*window, kWidth, kHeight, false), 0);

    UiTest::RecordingUiSounds sounds;
    UiTest::RecordingUiClient uiClient;
    UiTest::RecordingGraphicsHost host;
    // The skins get known base colours, which lets the pixel checks below work out what the screen
    // should show.
    UiTest::SkinRegistry skins{{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, kPlasma},
                                {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, kBorder},
                                {"BlueXButton36", 4, 36, 36},
                                {"BlueLeftArrowButton36", 4, 36, 36},
                                {"BlueRightArrowButton36", 4, 36, 36},
                                {"BlueButtonLarge", 4, 8, 8, 0, 0, 0xFF1A1A5Au},
                                {"BlueCheckBoxSmall", 4, 8, 8, 0, 0, 0xFF3A3A3Au}}};
    ParkedInProtectedSpace session;
    Brisk::ScopedService<LogOutSession> sessionInstalled(session);
    RecordingExit exit;
    ClientOptions clientOptions;
    UiTest::TestWndManager manager(kWidth, kHeight);
    auto* wnd = new LogOutWnd(clientOptions);
    manager.List().Add(wnd, false);
    wnd->OnAttached();
    // The streamed message is evaluated just on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();

    const std::string xWindow = std::to_string(KvTest::X11WindowOf(window->Native()));
    uint32_t now = 1000;
    // Hands over each waiting window message, then runs one update of 16 ms. Message times come
    // from a counter and not the real clock: the first is stamped 1010, the next 1020.
    auto step = [&] {
        Platform::Message message;
        while (window->TakeMessage(message))
            manager.Deliver(message, now += 10);
        manager.List().Update(0.016);
    };
    // Runs at least one step before testing the condition, and gives up after 30 seconds. The
    // short sleep leaves time for the X server and xdotool to act.
    auto stepUntil = [&](const std::function<bool()>& done) {
        for (auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline;) {
            step();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };

    // Blackens the whole surface first, so that anything the screen does not draw has a known
    // colour.
    device.LockBackBuffer();
    device.FillRect(device.BackSurface(), Brisk::Rect{0, 0, kWidth, kHeight}, 0xFF000000u);
    device.UnlockBackBuffer();
    manager.List().DrawAll();
    bool matched = false;
    // The frame reaches the X server asynchronously, so the helper is given both a way to present
    // and the step that keeps messages flowing. It reports success through matched.
    const UiTest::ScreenPixels shown = UiTest::WaitUntilShown(
        *device.BackSurface(), xServer.DisplayName(), std::stoul(xWindow), kWidth, kHeight, [&] { return device.Present(); }, step,
        matched);
    ASSERT_TRUE(matched) << "the X server did not show the frame";
    UiTest::WriteScreenshot(shown, "client-log-out.ppm");
    // The sample map's bar of tiles (frame 10) under the buttons, plasma elsewhere.
    EXPECT_EQ(shown.At(325, 455), UiTest::FrameColor(10, kBorder) & 0xFFFFFF);
    EXPECT_EQ(shown.At(325, 500), kPlasma & 0xFFFFFF);
    // The notice's green figures lie in the notice's area, under the title.
    const UiTest::InkBox green = UiTest::Find(shown, [](uint32_t p) { return (p >> 8 & 0xFF) > 0xA0 && (p >> 16 & 0xFF) < 0x60 && (p & 0xFF) < 0x60; });
    EXPECT_GT(green.count, 50);
    EXPECT_GE(green.top, 146);
    EXPECT_LE(green.bottom, 346);
    EXPECT_GE(green.left, 114);
    EXPECT_LE(green.right, 826);

    std::string ignored;
    // The focus request is repeated while the window is not in front. The deadline is tested just
    // between rounds, and a round may itself wait 30 seconds.
    for (auto deadline = Clock::now() + std::chrono::seconds(30); Clock::now() < deadline && !window->IsForeground();) {
        KvTest::RunProgram({"xdotool", "windowfocus", "--sync", xWindow}, ignored);
        stepUntil([&] { return window->IsForeground(); });
    }
    const ButtonWnd* logOut = wnd->GetLogOutButton();
    // Aims at the middle of the button; xdotool takes the position relative to the window.
    const int x = logOut->GetX() + logOut->GetWidth() / 2, y = logOut->GetY() + logOut->GetHeight() / 2;
    ASSERT_TRUE(KvTest::RunProgram({"xdotool", "mousemove", "--window", xWindow, std::to_string(x), std::to_string(y)}, ignored)) << ignored;
    ASSERT_TRUE(KvTest::RunProgram({"xdotool", "click", "1"}, ignored)) << ignored;
    // The click comes back as window messages, so the steps must keep running until the request is
    // recorded.
    ASSERT_TRUE(stepUntil([&] { return !exit.requests.empty(); }));
    // Exactly one request, and it does not ask to reconnect.
    EXPECT_EQ(exit.requests, std::vector<bool>{false});
    Brisk::ColorTable::Free();
}

}  // namespace

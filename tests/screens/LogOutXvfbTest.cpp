// The log-out screen in a real window on a private X server: drawn with the sample
// installation's border map and a notice of the ship's place, and confirmed by a click
// that xdotool makes as a player would.
#include "client/SessionExit.h"
#include "client/settings/ClientOptions.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ColorTable.h"
#include "screens/player/LogOutSession.h"
#include "screens/player/LogOutWnd.h"
#include "tests/engine/SampleInstall.h"
#include "tests/game/RecordingWorld.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/widgets/ButtonWnd.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileLogOutXvfbTest {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kPlasma = 0xFF182848u;
constexpr uint32_t kBorder = 0xFF707070u;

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
    Brisk::ScopedService<SessionExit> installed_{*this};
};

// The sample installation's border map and colours, the skins the screen names, and
// a session whose ship is parked in protected space.
class LogOutXvfbTest : public UiTest::XvfbWndFixture {
protected:
    LogOutXvfbTest() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        Brisk::ColorTable::Load();  // the installation's colours, for the notice's figures
        XvfbWndFixture::SetUp();
    }
    void TearDown() override
    {
        XvfbWndFixture::TearDown();
        Brisk::ColorTable::Free();
    }

    KvTest::TempDir folder_{true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, kPlasma},
                                 {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, kBorder},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BlueButtonLarge", 4, 8, 8, 0, 0, 0xFF1A1A5Au},
                                 {"BlueCheckBoxSmall", 4, 8, 8, 0, 0, 0xFF3A3A3Au}}};
    ParkedInProtectedSpace session_;
    GameTest::RecordingClient world_;
    RecordingExit exit_;
    ClientOptions clientOptions_;
};

TEST_F(LogOutXvfbTest, TheNoticeShowsAndAClickOnLogOutLogsOut)
{
    auto* wnd = new LogOutWnd(LogOutWndSetup {.options = clientOptions_, .world = world_, .session = &session_});
    manager_->List().Add(wnd, false);
    wnd->OnAttached();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();

    manager_->List().DrawAll();
    const KvTest::ScreenPixels shown = ShownAsDrawn();
    KvTest::WriteScreenshot(shown, "client-log-out.ppm");
    // The sample map's bar of tiles (frame 10) under the buttons, plasma elsewhere.
    EXPECT_EQ(shown.At(325, 455), UiTest::FrameColor(10, kBorder) & 0xFFFFFF);
    EXPECT_EQ(shown.At(325, 500), kPlasma & 0xFFFFFF);
    // The notice's green figures lie in the notice's area, under the title.
    const KvTest::InkBox green = KvTest::Find(shown, [](uint32_t p) { return (p >> 8 & 0xFF) > 0xA0 && (p >> 16 & 0xFF) < 0x60 && (p & 0xFF) < 0x60; });
    EXPECT_GT(green.count, 50);
    EXPECT_GE(green.top, 146);
    EXPECT_LE(green.bottom, 346);
    EXPECT_GE(green.left, 114);
    EXPECT_LE(green.right, 826);

    ASSERT_TRUE(TakeKeyboard());
    const ButtonWnd* logOut = wnd->GetLogOutButton();
    ClickAt(logOut->GetX() + logOut->GetWidth() / 2, logOut->GetY() + logOut->GetHeight() / 2);
    ASSERT_TRUE(PumpUntilFor(std::chrono::seconds(30), [&] { return !exit_.requests.empty(); }));
    EXPECT_EQ(exit_.requests, std::vector<bool>{false});
}

}  // namespace

}  // namespace FileLogOutXvfbTest

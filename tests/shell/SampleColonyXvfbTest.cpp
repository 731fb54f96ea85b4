// The sample colony "New Hope" as the player sees it: the client object
// in this process with the sample installation's pictures, a real window under a
// private X server, real clicks from xdotool and the local game server on loopback
// playing tools/sample-galaxy/galaxy.script. The chat line "/colony" lands the player
// on the surface; a click on each building's picture opens its screen (screenshots in
// test-output/), and the exit sends the leave request the server hears.
#include "client/settings/KeyMap.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "hud/GameHud.h"
#include "net/GameRequestType.h"
#include "platform/Window.h"
#include "screens/colony/ColonyPicture.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/DockedScreens.h"
#include "shell/InputRouter.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"
#include "shell/kvclient/KVClient.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/SampleClientXvfb.h"
#include "tests/shell/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/GameServer.h"
#include "ui/ScreenHistory.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FileSampleColonyXvfbTest {
namespace {

constexpr int kMountain = 2;

class SampleColonyXvfbTest : public ShellTest::SampleClientXvfbTest {
protected:
    ColonyWnd* Surface() const { return client_->Docked() ? client_->Docked()->GetColony() : nullptr; }
    // A click of the real pointer at a point of the window.
    bool ClickAt(int32_t x, int32_t y)
    {
        return static_cast<bool>(
            KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(x), std::to_string(y), "click", "1"}));
    }
};

}  // namespace

TEST_F(SampleColonyXvfbTest, TheSurfaceAndEachBuildingScreenOpenFromItsPicture)
{
    // The account's own log-in is not part of this walk: its front-end windows go.
    client_->CloseNewUserWnd();
    client_->CloseLoginWnd();
    client_->SetCredentials("Newcomer", "any");
    client_->SetGalaxyAddress("127.0.0.1", game_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->GetCharCreateWnd() != nullptr; })) << "the galaxy asks for a character";
    CharCreateWnd* creation = client_->GetCharCreateWnd();
    creation->GetNameEdit()->SetEditText("Newcomer");
    creation->GetDoneButton()->SetSelected(true);
    creation->OnCommand(CharCreateWnd::kDoneId);
    ASSERT_TRUE(RunUntil([&] { return client_->Arena() && client_->Arena()->GetPlayerShip() && client_->Hud(); }));
    ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
    ASSERT_NE(chat, nullptr);
    chat->SendChatLine("/colony");
    ASSERT_TRUE(RunUntil([&] {
        const ColonyWnd* surface = Surface();
        return surface && surface->GetColony() && surface->GetColony()->Data().buildings != 0;
    })) << "the landing at New Hope";
    ColonyWnd& surface = *Surface();
    ASSERT_EQ(surface.GetWidth(), kWidth);
    ASSERT_EQ(surface.GetHeight(), kHeight);

    // The refinery's picture (the first reference layer) stands where the authored
    // corner scales to, and no HUD bar covers it.
    const ColonyPicture::Corner refinery = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(kMountain, 3), kWidth, kHeight);
    EXPECT_EQ(refinery.x, 763);
    EXPECT_EQ(refinery.y, 72);
    const KvTest::ScreenPixels shown = Screenshot("sample-colony-1-surface");
    const Brisk::Bitmap* refineryPicture = surface.GetLayer(3);
    ASSERT_NE(refineryPicture, nullptr);
    const int32_t rx = refinery.x + refineryPicture->Width() / 2, ry = refinery.y + refineryPicture->Height() / 4;
    // The sample draws the refinery a brown ellipse (red above blue).
    const uint32_t pixel = KvTest::Rgb(shown.At(rx, ry));
    EXPECT_GT((pixel >> 16) & 0xFF, pixel & 0xFF) << std::hex << pixel;

    struct Case {
        const char* what;
        int layer;
        ColonyWnd::Building building;
    };
    const Case cases[] = {
        {"radio", 8, ColonyWnd::Building::Radio},
        {"refinery", 3, ColonyWnd::Building::Refinery},
        {"biodome", 1, ColonyWnd::Building::Biodome},
        {"weapons-factory", 6, ColonyWnd::Building::WeaponFactory},
        {"solar-cannon", 9, ColonyWnd::Building::SolarCannon},
        {"atom-smasher", 7, ColonyWnd::Building::AtomSmasher},
    };
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    int shot = 2;
    for (const Case& c : cases) {
        const Brisk::Bitmap* picture = surface.GetLayer(c.layer);
        ASSERT_NE(picture, nullptr) << c.what;
        const ColonyPicture::Corner at = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(kMountain, c.layer), kWidth, kHeight);
        ASSERT_TRUE(ClickAt(at.x + picture->Width() / 2, at.y + picture->Height() / 2)) << c.what;
        EXPECT_TRUE(RunUntil([&] { return surface.GetBuildingScreen(c.building) != nullptr; })) << c.what;
        Screenshot("sample-colony-" + std::to_string(shot++) + "-" + c.what);
        // The screen's parts draw over it, not hidden under its picture.
        if (const Wnd* screen = surface.GetBuildingScreen(c.building))
            for (const Wnd* part : screen->GetChildren())
                EXPECT_GT(part->GetZ(), screen->GetZ()) << c.what;
        surface.CloseBuildingScreens();
        ASSERT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(surface.GetBuildingScreen(c.building)); }));
        loop_->PumpMessage();
    }

    // The upper exit leaves for space: mode 0, the system 0, no second place, flag 1.
    const Brisk::Rect& exit = surface.GetExitSpot(ColonyWnd::kSpaceSpot);
    ASSERT_TRUE(ClickAt((exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2));
    const std::vector<uint8_t> toSpace{0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    EXPECT_TRUE(RunUntil([&] {
        for (const std::vector<uint8_t>& body : Requests(GameRequest::LeaveLocation))
            if (body == toSpace)
                return true;
        return false;
    })) << "the leave request to space";
    ClearScreenHistory();
}

}  // namespace FileSampleColonyXvfbTest

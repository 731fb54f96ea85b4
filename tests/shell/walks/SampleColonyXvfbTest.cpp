// The sample colonies as the player sees them on a 1280x800 screen: the client object
// in this process with the sample installation's pictures, a real window under a
// private X server, real clicks from xdotool and the local game server on loopback
// playing tools/sample-galaxy/galaxy.script. The chat line "/colony" lands the player
// on New Hope's surface, "/greenfield" on Greenfield's; a click on each building's
// picture opens its screen (screenshots in test-output/), and the exit sends the leave
// request the server hears.
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/ChosenGalaxy.h"
#include "client/settings/KeyMap.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientGalaxy.h"
#include "hud/GameHud.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/ColonyFastButtons.h"
#include "client/dialogs/SellBldgWnd.h"
#include "screens/colony/GenericBuildingWnd.h"
#include "net/GameRequestType.h"
#include "platform/video/Window.h"
#include "screens/colony/ColonyPicture.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/screens/DockedScreens.h"
#include "shell/input/InputRouter.h"
#include "shell/startup/MainLoop.h"
#include "shell/startup/SystemInfo.h"
#include "shell/kvclient/KVClient.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/fixtures/SampleClientXvfb.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/GameServer.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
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

constexpr int kEarthlike = 0;
constexpr int kMountain = 2;

class SampleColonyXvfbTest : public ShellTest::SampleClientXvfbTest {
protected:
    SampleColonyXvfbTest() : SampleClientXvfbTest(1280, 800) {}

    ColonyWnd* Surface() const { return client_->Docked() ? client_->Docked()->GetColony() : nullptr; }
    // The newcomer's way into the galaxy, then the chat line that lands on a colony:
    // true once its surface shows the record the server sent.
    bool LandAt(const char* chatLine, const std::string& colonyName)
    {
        // The account's own log-in is not part of this walk: its front-end windows go.
        client_->Front().CloseNewUserWnd();
        client_->Front().CloseLoginWnd();
        client_->Login().SetCredentials("Newcomer", "any");
        client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
        // As the galaxy list hands it over: a galaxy without an end, no team battle.
        client_->Login().SetChosenGalaxy(ChosenGalaxy{.name = "Sample Reach", .length = -1});
        if (!RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }))
            return false;
        CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
        creation->GetNameEdit()->SetEditText("Newcomer");
        creation->GetDoneButton()->SetSelected(true);
        creation->OnCommand(CharCreateWnd::kDoneId);
        if (!RunUntil([&] { return client_->World().Arena() && client_->World().Arena()->World().PlayerShip() && client_->Hud(); }))
            return false;
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        if (chat == nullptr)
            return false;
        chat->SendChatLine(chatLine);
        return RunUntil([&] {
            const ColonyWnd* surface = Surface();
            return surface && surface->GetColony() && surface->GetColony()->Data().buildings != 0 &&
                   surface->GetColony()->GetName() == colonyName;
        });
    }
    bool TakeKeyboard()
    {
        return xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                  [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); });
    }
    // The middle of a layer's picture where the surface shows it.
    std::pair<int32_t, int32_t> LayerMiddle(const ColonyWnd& surface, int planetType, int layer) const
    {
        const Brisk::Bitmap* picture = surface.GetLayer(layer);
        const ColonyPicture::Corner at = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(planetType, layer), width_, height_);
        return {at.x + (picture ? picture->Width() / 2 : 0), at.y + (picture ? picture->Height() / 2 : 0)};
    }
    // The HUD's top gauge, whose numbers must not stand over the surface.
    const EnergyBar* Gauge() const { return client_->Hud() ? client_->Hud()->GetCharacterBars().energy : nullptr; }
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
    ASSERT_TRUE(LandAt("/colony", "New Hope"));
    ColonyWnd& surface = *Surface();
    ASSERT_EQ(surface.GetWidth(), width_);
    ASSERT_EQ(surface.GetHeight(), height_);

    // The refinery's picture (the first reference layer) stands where the authored
    // corner scales to on this screen, at the authored size scaled alike, and no HUD
    // bar covers it.
    const ColonyPicture::Corner refinery = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(kMountain, 3), width_, height_);
    EXPECT_EQ(refinery.x, 953);
    EXPECT_EQ(refinery.y, 75);
    const Brisk::Bitmap* refineryPicture = surface.GetLayer(3);
    ASSERT_NE(refineryPicture, nullptr);
    EXPECT_EQ(refineryPicture->Width(), 225) << "180 wide at 1024";
    EXPECT_EQ(refineryPicture->Height(), 145) << "140 high at 768";
    const KvTest::ScreenPixels shown = Screenshot("sample-colony-1-surface");
    const int32_t rx = refinery.x + refineryPicture->Width() / 2, ry = refinery.y + refineryPicture->Height() / 4;
    // The sample draws the refinery a brown ellipse (red above blue).
    const uint32_t pixel = KvTest::Rgb(shown.At(rx, ry));
    EXPECT_GT((pixel >> 16) & 0xFF, pixel & 0xFF) << std::hex << pixel;
    // The HUD's top gauge and its numbers give way to the surface.
    ASSERT_NE(Gauge(), nullptr);
    EXPECT_TRUE(Gauge()->IsHidden());
    for (const RichTextSprite* number : {Gauge()->EnergyText(), Gauge()->ShieldText(), Gauge()->WarpText()})
        if (number != nullptr)
            EXPECT_TRUE(number->IsHidden());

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
    ASSERT_TRUE(TakeKeyboard());
    int shot = 2;
    for (const Case& c : cases) {
        ASSERT_NE(surface.GetLayer(c.layer), nullptr) << c.what;
        const auto [x, y] = LayerMiddle(surface, kMountain, c.layer);
        ASSERT_TRUE(ClickAt(x, y)) << c.what;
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
    // Back in space, the top gauge shows again.
    EXPECT_TRUE(RunUntil([&] { return Gauge() != nullptr && !Gauge()->IsHidden(); }));
    ClearScreenHistory();
}

// Greenfield, the Earthlike colony: its refinery stands at 972,33 on this screen, and
// its special building, the Church of Earth, has only the plain building screen, whose
// sell button asks over the surface.
TEST_F(SampleColonyXvfbTest, TheChurchOfEarthOpensThePlainBuildingScreenAndItsSaleIsAskedOverTheSurface)
{
    ASSERT_TRUE(LandAt("/greenfield", "Greenfield"));
    ColonyWnd& surface = *Surface();
    const ColonyPicture::Corner refinery = ColonyPicture::ScalePosition(ColonyPicture::LayerPosition(kEarthlike, 3), width_, height_);
    EXPECT_EQ(refinery.x, 972);
    EXPECT_EQ(refinery.y, 33);
    const Brisk::Bitmap* refineryPicture = surface.GetLayer(3);
    ASSERT_NE(refineryPicture, nullptr);
    const KvTest::ScreenPixels shown = Screenshot("sample-colony-8-greenfield");
    const uint32_t pixel = KvTest::Rgb(shown.At(refinery.x + refineryPicture->Width() / 2, refinery.y + refineryPicture->Height() / 2));
    EXPECT_GT((pixel >> 16) & 0xFF, pixel & 0xFF) << std::hex << pixel;

    ASSERT_TRUE(TakeKeyboard());
    const auto [x, y] = LayerMiddle(surface, kEarthlike, 7);
    ASSERT_TRUE(ClickAt(x, y));
    ASSERT_TRUE(RunUntil([&] { return surface.GetBuildingScreen(ColonyWnd::Building::Generic) != nullptr; }));
    auto* church = dynamic_cast<GenericBuildingWnd*>(surface.GetBuildingScreen(ColonyWnd::Building::Generic));
    ASSERT_NE(church, nullptr);
    EXPECT_EQ(church->GetTitle()->GetText(), "Church of Earth");
    EXPECT_FALSE(church->GetRefineryButton()->IsHidden());
    // Its description is the church's encyclopedia page, as the installation has it.
    ASSERT_NE(church->GetDescription(), nullptr);
    EXPECT_EQ(church->GetDescription()->GetText(),
              "~{yellow}~Church of Earth\n~{white}~An Earthlike world's church keeps the colonists content: its congregation raises the "
              "colony's morale a little every day.");
    EXPECT_GT(church->GetDescription()->GetLines().size(), 1u) << "laid out";
    Screenshot("sample-colony-9-church-of-earth");
    for (const Wnd* part : church->GetChildren())
        EXPECT_GT(part->GetZ(), church->GetZ());

    // Its sell button: the screen closes and the sale is asked over the surface, its
    // text and buttons over its own panel.
    const ButtonWnd& sell = *church->GetSellButton();
    ASSERT_TRUE(ClickAt(sell.GetX() + sell.GetWidth() / 2, sell.GetY() + sell.GetHeight() / 2));
    ASSERT_TRUE(RunUntil([&] { return surface.GetSellDialog() != nullptr; }));
    EXPECT_EQ(surface.GetBuildingScreen(ColonyWnd::Building::Generic), nullptr);
    const SellBldgWnd& dialog = *surface.GetSellDialog();
    Screenshot("sample-colony-10-church-sale");
    EXPECT_GT(dialog.GetZ(), surface.GetZ());
    for (const Wnd* part : dialog.GetChildren())
        EXPECT_GT(part->GetZ(), dialog.GetZ());
    ClearScreenHistory();
}

}  // namespace FileSampleColonyXvfbTest

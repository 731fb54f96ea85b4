// The galaxy map as the player uses it in the run command's sample galaxy: the client
// object in this process with the sample installation's pictures, a real window under
// a private X server, real keys and clicks from xdotool and the local game server on
// loopback playing tools/sample-galaxy/galaxy.script. Alt-G opens the map over Kestrel,
// which shows both systems and their link (a screenshot to look at); a click on Marrow
// shows its panel and asks for its information and note; "Go" plots the route there and
// the session's autopilot flies it: the chart draws the course, the ship goes through
// the tunnel, the server hears the travel request and Marrow is drawn. A right click
// on Kestrel sets a flag the server hears with the request's bytes.
#include "shell/session/GalaxyConnection.h"
#include "space/arena/ViewCamera.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "hud/map/AnnotationWnd.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/map/SystemDataWnd.h"
#include "net/GameRequestType.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/input/InputRouter.h"
#include "shell/startup/MainLoop.h"
#include "shell/kvclient/KVClient.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"
#include "space/session/SessionAdapter.h"
#include "space/ships/AutopilotPair.h"
#include "tests/shell/fixtures/SampleClientXvfb.h"
#include "tests/support/ScreenPixels.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SpriteWnd.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileSampleGalaxyMapXvfbTest {
namespace {

class SampleGalaxyMapXvfbTest : public ShellTest::SampleClientXvfbTest {
protected:
    bool Xdo(std::vector<std::string> args)
    {
        args.insert(args.begin(), {"mousemove", "--window", xvfb_.XWindowId()});
        return static_cast<bool>(KvTest::Xdotool(args));
    }
    bool ClickAt(int32_t x, int32_t y, const char* button = "1")
    {
        return Xdo({std::to_string(x), std::to_string(y), "click", button});
    }
    GalaxyWnd* Map() const { return dynamic_cast<GalaxyWnd*>(router_->GetCurrentScreen()); }
    // Where a system stands on the screen.
    void SystemPoint(const GalaxyWnd& map, int id, int32_t& x, int32_t& y) const
    {
        const ClientStarSystem* system = GetClientGalaxy()->GetStarSystem(id);
        float mx = 0, my = 0;
        map.View().GalaxyToMap(system->GetX(), system->GetY(), mx, my);
        x = map.MapView()->GetX() + int32_t(mx);
        y = map.MapView()->GetY() + int32_t(my);
    }
    // Lit pixels of a colour in the square around a point.
    static int Count(const KvTest::ScreenPixels& shot, int32_t x, int32_t y, int32_t half, uint32_t rgb)
    {
        int count = 0;
        for (int32_t dy = -half; dy <= half; ++dy)
            for (int32_t dx = -half; dx <= half; ++dx)
                count += KvTest::Rgb(shot.At(x + dx, y + dy)) == rgb;
        return count;
    }
    // Pixels within 32 of a colour on each channel in the square around a point.
    static int CountNear(const KvTest::ScreenPixels& shot, int32_t x, int32_t y, int32_t half, uint32_t rgb)
    {
        int count = 0;
        for (int32_t dy = -half; dy <= half; ++dy)
            for (int32_t dx = -half; dx <= half; ++dx) {
                const uint32_t pixel = KvTest::Rgb(shot.At(x + dx, y + dy));
                bool near = true;
                for (int shift : {16, 8, 0})
                    near = near && std::abs(int(pixel >> shift & 0xFF) - int(rgb >> shift & 0xFF)) <= 32;
                count += near;
            }
        return count;
    }
    static int Lit(const KvTest::ScreenPixels& shot, int32_t x, int32_t y, int32_t half)
    {
        int count = 0;
        for (int32_t dy = -half; dy <= half; ++dy)
            for (int32_t dx = -half; dx <= half; ++dx)
                count += KvTest::Rgb(shot.At(x + dx, y + dy)) != 0;
        return count;
    }
    Brisk::SpriteRegistry sprites_;

    bool HasTravelTo(uint8_t destination)
    {
        for (const std::vector<uint8_t>& body : Requests(GameRequest::LeaveLocation))
            if (body.size() >= 5 && body[0] == 0 && body[1] == destination)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(SampleGalaxyMapXvfbTest, TheMapShowsTheGalaxyPlotsTheRouteTheAutopilotFliesAndAFlagIsSent)
{
    // The account's own log-in is not part of this walk: its front-end windows go.
    client_->Front().CloseNewUserWnd();
    client_->Front().CloseLoginWnd();
    client_->Login().SetCredentials("Newcomer", "any");
    client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; })) << "the galaxy asks for a character";
    CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
    creation->GetNameEdit()->SetEditText("Newcomer");
    creation->GetDoneButton()->SetSelected(true);
    creation->OnCommand(CharCreateWnd::kDoneId);
    ASSERT_TRUE(RunUntil([&] {
        const ArenaView* session = client_->World().Arena();
        return session && session->World().PlayerShip() && client_->Hud() && session->Place().GetStarSystemId() == 0;
    })) << "the placement in Kestrel";
    ArenaView& kestrel = *client_->World().Arena();
    kestrel.Step().GetTimers().worldDrawEnabled = true;
    // The installation's own pictures from here on, "GalaxyIcons" among them, as the
    // program loads them, over the fixture's flat skins.
    sprites_.LoadDefs("sprites.def", true);
    ASSERT_NE(sprites_.Find("GalaxyIcons"), nullptr);
    const Brisk::ScopedService<Brisk::SpriteRegistry> installedSprites{sprites_};

    // Alt-G opens the map on the system the player is in.
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    ASSERT_TRUE(KvTest::Xdotool({"key", "alt+g"}));
    ASSERT_TRUE(RunUntil([&] { return Map() != nullptr; })) << "Alt-G opens the map";
    GalaxyWnd& map = *Map();
    EXPECT_EQ(map.Map().SelectedSystem(), 0);
    // The closest view, with both systems in it.
    map.SetZoomLevel(15);
    map.CentreOn(1400.0f, 1000.0f);
    int32_t kx = 0, ky = 0, mx = 0, my = 0;
    SystemPoint(map, 0, kx, ky);
    SystemPoint(map, 1, mx, my);
    const KvTest::ScreenPixels chart = Screenshot("sample-galaxy-map-1-chart");
    EXPECT_GT(Lit(chart, kx, ky, 4), 20) << "Kestrel's star";
    EXPECT_GT(Lit(chart, mx, my, 4), 20) << "Marrow's star";
    EXPECT_GT(Count(chart, (kx + mx) / 2, ky, 2, 0x747474u), 2) << "the link between them";

    // A click on Marrow selects it: its panel, its information and its note.
    ASSERT_TRUE(ClickAt(mx, my));
    ASSERT_TRUE(RunUntil([&] { return map.Map().SelectedSystem() == 1 && map.SystemPanel()->Line(0)->GetText() == "Marrow"; }))
        << "the click selects Marrow and its panel shows it";
    EXPECT_EQ(map.SystemPanel()->Line(4)->GetText(), "Hops away: 1");
    ASSERT_TRUE(RunUntil([&] { return !Requests(GameRequest::SystemInfo).empty() && !Requests(GameRequest::SystemNote).empty(); }));
    EXPECT_EQ(Requests(GameRequest::SystemInfo).back(), (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(Requests(GameRequest::SystemNote).back(), (std::vector<uint8_t>{0, 1, 0}));

    // A right click on Kestrel sets its flag: the first colour of the cycle, sent as
    // the system and the flag.
    ASSERT_TRUE(ClickAt(kx, ky, "3"));
    ASSERT_TRUE(RunUntil([&] { return !Requests(GameRequest::SystemFlag).empty(); })) << "the flag request";
    EXPECT_EQ(Requests(GameRequest::SystemFlag).back(), (std::vector<uint8_t>{0, 0, 0, 0, 1}));
    EXPECT_EQ(GetClientGalaxy()->GetStarSystem(0)->GetMapMark(), 1);

    // The flag-colour button opens the list of marking colours on it, each row the
    // installation's flag tinted in its colour (a screenshot to look at); a second
    // press closes it.
    const ButtonWnd* flagColor = map.Button(GalaxyWnd::kFlagColorId);
    ASSERT_NE(flagColor, nullptr);
    ASSERT_TRUE(ClickAt(flagColor->GetX() + flagColor->GetWidth() / 2, flagColor->GetY() + flagColor->GetHeight() / 2));
    ASSERT_TRUE(RunUntil([&] { return map.FlagList() != nullptr; })) << "the flag list opens";
    ASSERT_EQ(map.FlagList()->GetRowCount(), 8);
    const KvTest::ScreenPixels flagList = Screenshot("sample-galaxy-map-flags");
    const Wnd* redRow = map.FlagList()->GetItem(2);
    ASSERT_NE(redRow, nullptr);
    // The sample flag's cloth from (4,2) to (12,7) of its frame, drawn 28 pixels in,
    // tinted; around the flags the row's skin shows through the swatch's key colour.
    EXPECT_GT(CountNear(flagList, redRow->GetX() + 28 + 8, redRow->GetY() + 1 + 4, 2, 0xEB0000u), 10) << "the red row's flag";
    const Wnd* blueRow = map.FlagList()->GetItem(1);
    EXPECT_GT(CountNear(flagList, blueRow->GetX() + 28 + 8, blueRow->GetY() + 1 + 4, 2, 0x0000EBu), 10) << "the blue row's flag";
    EXPECT_EQ(Count(flagList, redRow->GetX() + 8, redRow->GetY() + 10, 4, 0xFF00FFu), 0) << "no key colour shown";
    ASSERT_TRUE(ClickAt(flagColor->GetX() + flagColor->GetWidth() / 2, flagColor->GetY() + flagColor->GetHeight() / 2));
    ASSERT_TRUE(RunUntil([&] { return map.FlagList() == nullptr; })) << "a second press closes it";

    // "Go" plots the route and the autopilot takes it; the chart draws the course from
    // Kestrel on in the bright green. The test puts the ship, charged, 1200 units short
    // of the tunnel rather than flying the whole system.
    GObj* tunnel = nullptr;
    for (GObj* object : kestrel.ShipLink().Objects())
        if (object->Is(ObjectKind::WarpTunnel) && object->GetX() > 0.0f)
            tunnel = object;
    ASSERT_NE(tunnel, nullptr);
    kestrel.Messages().PlacePlayerShip(Brisk::Vector2{tunnel->GetX() - 1200.0f, tunnel->GetY()});
    kestrel.Condition().SetEnergy(kestrel.Condition().GetMaxEnergy());
    const ButtonWnd* go = map.Button(GalaxyWnd::kGoId);
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(ClickAt(go->GetX() + go->GetWidth() / 2, go->GetY() + go->GetHeight() / 2));
    ASSERT_TRUE(RunUntil([&] { return kestrel.GetAutopilot().Active().IsOnSystemCourse(); })) << "Go sets the course";
    EXPECT_EQ(kestrel.GetAutopilot().Active().GetRoute(), (std::vector<int32_t>{0, 1}));
    const KvTest::ScreenPixels course = Screenshot("sample-galaxy-map-2-course");
    EXPECT_GT(Count(course, (kx + mx) / 2, ky, 2, 0x00F500u), 2) << "the course on the chart";

    // The map closes on its key and the autopilot flies on: through the tunnel, the
    // travel request, and the placement in Marrow drawn.
    ASSERT_TRUE(KvTest::Xdotool({"key", "alt+g"}));
    ASSERT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(&map); })) << "Alt-G closes the map";
    ASSERT_TRUE(RunUntil([&] { return HasTravelTo(1); }, std::chrono::seconds(60))) << "the autopilot reaches the tunnel";
    ASSERT_TRUE(RunUntil([&] {
        const ArenaView* now = client_->World().Arena();
        return now && now->Place().GetStarSystemId() == 1 && now->World().PlayerShip() && !now->Step().IsDrawBlocked();
    })) << "the placement in Marrow";
    ASSERT_NO_FATAL_FAILURE(SettleArrival());
    ASSERT_TRUE(client_->World().Arena() && client_->World().Arena()->World().PlayerShip()) << "the player's ship in Marrow";
    ArenaView& marrow = *client_->World().Arena();
    marrow.Step().GetTimers().worldDrawEnabled = true;
    const KvTest::ScreenPixels arrived = Screenshot("sample-galaxy-map-3-marrow");
    int32_t sx = 0, sy = 0;
    marrow.Camera().GetCamera()->WorldToScreen(marrow.World().PlayerShip()->GetX(), marrow.World().PlayerShip()->GetY(), sx, sy);
    EXPECT_GT(Lit(arrived, sx, sy, 8), 20) << "the player's ship drawn in Marrow";
}

}  // namespace FileSampleGalaxyMapXvfbTest

// The run command's sample galaxy flown as a player flies it: the client object in
// this process with its sample installation's pictures, a real window under a private
// X server, real keys from xdotool and the local game server on loopback on a thread
// of its own playing tools/sample-galaxy/galaxy.script. The placement puts the player
// in Kestrel with the star, a planet, the station and another ship in view; held
// arrow keys turn and fly the ship and the server hears the control state within its
// budget and its heartbeat; the fire key sends the fire request, and the server's
// answer damages one ship (his shields drop) and removes the other;
// the tunnel to Marrow sends the travel request and Marrow is drawn.
#include "shell/session/WorldHost.h"
#include "space/arena/ViewLayout.h"
#include "space/arena/ViewCamera.h"
#include "shell/session/GalaxyConnection.h"
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientGalaxy.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/chat/StatusBar.h"
#include "shell/input/ChatEntry.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "net/GameRequestType.h"
#include "platform/video/Window.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/input/InputRouter.h"
#include "shell/startup/MainLoop.h"
#include "shell/startup/SystemInfo.h"
#include "shell/kvclient/KVClient.h"
#include "space/GCamera.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"
#include "space/effects/MultiFX.h"
#include "space/ships/GOtherShip.h"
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
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "space/session/PlayerFlight.h"
#include "space/session/PlayerCondition.h"
#include "space/session/PlayerShipLink.h"

namespace FileSampleFlightXvfbTest {
namespace {


class SampleFlightTest : public ShellTest::SampleClientXvfbTest {
protected:
    bool HasLeaveRequestTo(uint8_t destination)
    {
        for (const TestServers::ReceivedMessage& message : game_.Received())
            if (message.type == uint16_t(GameRequest::LeaveLocation) && message.body.size() >= 5 && message.body[0] == 0
                && message.body[1] == destination)
                return true;
        return false;
    }
    // Whether the object is drawn: lit pixels around where the camera puts it, for an
    // object the view shows.
    bool ShownOnScreen(const KvTest::ScreenPixels& shot, const GObj& object, bool& inView)
    {
        std::string where;
        return ShownOnScreen(shot, object, inView, where);
    }
    // As above, saying where the object was looked for and what was found there.
    bool ShownOnScreen(const KvTest::ScreenPixels& shot, const GObj& object, bool& inView, std::string& where)
    {
        const GCamera* camera = client_->World().Arena()->Camera().GetCamera();
        int32_t x = 0, y = 0;
        camera->WorldToScreen(object.GetX(), object.GetY(), x, y);
        const Brisk::Rect& view = client_->World().Arena()->Layout().GetScreenRect();
        inView = x >= view.left + 20 && x < view.right - 20 && y >= view.top + 20 && y < view.bottom - 20;
        where = " at (" + std::to_string(object.GetX()) + ", " + std::to_string(object.GetY()) + "), on screen ("
                + std::to_string(x) + ", " + std::to_string(y) + ")";
        if (!inView)
            return false;
        int lit = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                lit += KvTest::Rgb(shot.At(x + dx, y + dy)) != 0;
        where += ", " + std::to_string(lit) + " of 289 pixels lit around it";
        return lit >= 20;
    }
    // The pixels of the status line's text colour (its grey, or the yellow near a
    // planet) where the line stands.
    int StatusLinePixels(const KvTest::ScreenPixels& shot, const StatusBar& status)
    {
        const RichTextSprite& text = status.Text();
        int count = 0;
        if (shot.pixels.empty())
            return 0;
        for (int y = std::max(0, text.GetY()); y < text.GetY() + text.GetHeight() && y < shot.height; ++y)
            for (int x = std::max(0, text.GetX()); x < text.GetX() + text.GetWidth() && x < shot.width; ++x) {
                const uint32_t rgb = KvTest::Rgb(shot.At(x, y));
                count += rgb == 0xC7C7C7u || rgb == 0xB0B000u;
            }
        return count;
    }
};

}  // namespace

TEST_F(SampleFlightTest, ThePlayerSeesKestrelFliesFiresAndTravelsToMarrow)
{
    // A newcomer: the galaxy asks for a character, and the creation is accepted.
    // Past the front end, as a newcomer who logged in: its windows are gone.
    client_->Front().CloseNewUserWnd();
    client_->Front().CloseLoginWnd();
    client_->Login().SetCredentials("Newcomer", "any");
    client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; })) << "the galaxy asks for a character";
    CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
    creation->GetNameEdit()->SetEditText("Newcomer");
    creation->GetDoneButton()->SetSelected(true);
    creation->OnCommand(CharCreateWnd::kDoneId);

    // In Kestrel with the player's ship, the two others and the ship record's bar.
    ASSERT_TRUE(RunUntil([&] {
        const ArenaView* session = client_->World().Arena();
        const GameHud* hud = client_->Hud();
        return session && session->World().PlayerShip() && session->World().Registry().ShipCount() >= 3 && hud && hud->GetShipPanels()
               && hud->GetShipPanels()->GetUseBar();
    })) << "the placement, the ships and the ship record";
    ArenaView& session = *client_->World().Arena();
    EXPECT_EQ(session.Place().GetStarSystemId(), 0);
    EXPECT_EQ(client_->Hud()->GetShipPanels()->GetUseBar()->GetSlotCount(), 8);
    // The widest view, so the star, the station and a planet stand around the ship; the
    // world is drawn once the session's draw gate opens, which the test does not wait for.
    session.Camera().SetZoomLevel(0);
    session.Step().GetTimers().worldDrawEnabled = true;
    // Orin Vale flies into the view from its west edge.
    GObj* orin = session.World().FindObjectById(101, false, false);
    ASSERT_NE(orin, nullptr);
    const auto* orinShip = dynamic_cast<const GOtherShip*>(orin);
    ASSERT_NE(orinShip, nullptr);
    // His appearance (900 shields) paints his picture anew: the screenshot waits for it.
    // The sample galaxy sends no ship states, and a ship without one is drawn only once
    // it is 1.2 s old: a slow machine may read his records, the second leg's among them,
    // just before the shot, so the shot waits for that too.
    ASSERT_TRUE(RunUntil([&] { return orin->GetX() > -500.0f && orin->State().health == 900.0f && !orinShip->IsHiddenUntilState(); }));
    const KvTest::ScreenPixels kestrel = Screenshot("sample-flight-1-kestrel");
    struct Expected {
        const char* what;
        GObj* object;
    };
    std::vector<Expected> expected{{"the star", session.World().StarObject()}, {"Orin Vale", orin}, {"the player's ship", session.World().PlayerShip()}};
    for (GObj* object : session.ShipLink().Objects()) {
        if (object->Is(ObjectKind::Wharfhold))
            expected.push_back({"the station", object});
        else if (object->Is(ObjectKind::Planet) && object->GetX() > 1000.0f && object->GetX() < 1500.0f)
            expected.push_back({"the first planet", object});
    }
    ASSERT_EQ(expected.size(), 5u) << "the station and the first planet are in the system";
    for (const Expected& e : expected) {
        ASSERT_NE(e.object, nullptr) << e.what;
        bool inView = false;
        std::string where;
        EXPECT_TRUE(ShownOnScreen(kestrel, *e.object, inView, where))
            << e.what << (inView ? " is not drawn" : " is out of view") << where;
    }

    // A held arrow key turns the ship.
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    GObj* ship = session.World().PlayerShip();
    const float startHeading = ship->State().heading;
    ASSERT_TRUE(KvTest::Xdotool({"keydown", "Left"}));
    const bool turned = RunUntil([&] { return std::fabs(ship->State().heading - startHeading) > 4.0f; });
    ASSERT_TRUE(KvTest::Xdotool({"keyup", "Left"}));
    ASSERT_TRUE(turned) << "the ship turned";

    // A held arrow key thrusts: the ship moves, the world moves past it on screen and
    // the server hears the control state, no more often than its budget allows (24 at
    // once, then 12 a second).
    const float startX = ship->GetX(), startY = ship->GetY();
    int32_t starX = 0, starY = 0;
    session.Camera().GetCamera()->WorldToScreen(session.World().StarObject()->GetX(), session.World().StarObject()->GetY(), starX, starY);
    const size_t statesBefore = Requests(GameRequest::ShipState).size();
    const auto holdStart = std::chrono::steady_clock::now();
    ASSERT_TRUE(KvTest::Xdotool({"keydown", "Up"}));
    const bool moved = RunUntil([&] {
        const float dx = ship->GetX() - startX, dy = ship->GetY() - startY;
        return dx * dx + dy * dy > 40.0f * 40.0f && Requests(GameRequest::ShipState).size() > statesBefore;
    });
    ASSERT_TRUE(KvTest::Xdotool({"keyup", "Up"}));
    const double heldSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - holdStart).count();
    ASSERT_TRUE(moved) << "the ship flew and the control state reached the server";
    EXPECT_LE(double(Requests(GameRequest::ShipState).size() - statesBefore), 24.0 + 12.0 * heldSeconds + 1.0)
        << "within the send budget over " << heldSeconds << " s";
    int32_t starNowX = 0, starNowY = 0;
    session.Camera().GetCamera()->WorldToScreen(session.World().StarObject()->GetX(), session.World().StarObject()->GetY(), starNowX, starNowY);
    EXPECT_NE(std::pair(starX, starY), std::pair(starNowX, starNowY)) << "the view follows the ship across the system";
    Screenshot("sample-flight-2-flown");
    // With no key changing, the heartbeat still tells the server where the ship is.
    const size_t statesIdle = Requests(GameRequest::ShipState).size();
    EXPECT_TRUE(RunUntil([&] { return Requests(GameRequest::ShipState).size() >= statesIdle + 4; })) << "the heartbeat";

    // Typing a chat line (with "Chat Bar Always Has Keyboard Focus" off, Enter starts
    // it) the fire key is not the ship's: holding Ctrl sends no fire request.
    client_->Options()->chatKeepsFocus = false;
    client_->HudChat()->ApplyChatOptions();
    ChatBar& chat = *client_->Hud()->GetChatBar();
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(KvTest::Xdotool({"type", "abc"}));
    ASSERT_TRUE(RunUntil([&] { return chat.IsTyping() && chat.GetEntryLine()->GetEditText() == "abc"; })) << "typing";
    const size_t firesWhileTyping = Requests(GameRequest::ShipCommand).size();
    ASSERT_TRUE(KvTest::Xdotool({"keydown", "Control_L"}));
    const int64_t typedFrames = loop_->FramesRun();
    ASSERT_TRUE(RunUntil([&] { return loop_->FramesRun() >= typedFrames + 30; }));
    // What was sent reached the server before the chat line it sends next.
    ASSERT_TRUE(KvTest::Xdotool({"keyup", "Control_L"}));
    ASSERT_NO_FATAL_FAILURE(SettleArrival());
    EXPECT_EQ(Requests(GameRequest::ShipCommand).size(), firesWhileTyping) << "no fire request while typing";
    EXPECT_EQ(chat.GetEntryLine()->GetEditText(), "abc");
    ASSERT_TRUE(KvTest::Xdotool({"key", "Escape"}));
    ASSERT_TRUE(RunUntil([&] { return !chat.IsTyping(); }));
    client_->Options()->chatKeepsFocus = true;
    client_->HudChat()->ApplyChatOptions();

    // The fire key (Ctrl) fires the ship's weapon: the fire request goes to the server.
    const size_t firesBefore = Requests(GameRequest::ShipCommand).size();
    GObj* mira = session.World().FindObjectById(102, false, false);
    ASSERT_TRUE(mira != nullptr) << "Mira Solen flies";
    ASSERT_TRUE(RunUntil([&] { return orin->State().health == 900.0f; })) << "Orin Vale's shields";
    // The script brings Mira Solen back with her next leg's record, every 8 s. The shot
    // goes just after a leg begins, so her removal is seen long before the next record
    // would make her again, however slowly this machine runs the client.
    const auto leg = [](const GObj& ship) {
        const float vx = ship.GetVelocity().x, vy = ship.GetVelocity().y;
        return std::fabs(vx) >= std::fabs(vy) ? (vx >= 0.0f ? 0 : 2) : (vy >= 0.0f ? 1 : 3);
    };
    const int legBefore = leg(*mira);
    ASSERT_TRUE(RunUntil([&] { return leg(*mira) != legBefore; })) << "Mira Solen turns onto her next leg";
    // Below 16 frames a second (a loaded machine) the client leaves optional effects
    // out, the debris among them: the frame rate is watched from the shot until the
    // debris is looked for, since it may sink and rise again meanwhile.
    bool frameRateWasLow = client_->World().IsFrameRateLow();
    bool debrisAtOrin = false;
    const auto watch = [&] {
        frameRateWasLow = frameRateWasLow || client_->World().IsFrameRateLow();
        for (Brisk::DrawListElement* element : session.World().Objects().Elements())
            if (auto* burst = dynamic_cast<MultiFX*>(element))
                debrisAtOrin = debrisAtOrin || (std::abs(burst->GetX() - orin->GetX()) < 200.0f && std::abs(burst->GetY() - orin->GetY()) < 200.0f);
    };
    ASSERT_TRUE(KvTest::Xdotool({"keydown", "Control_L"}));
    const bool fired = RunUntil([&] {
        watch();
        return Requests(GameRequest::ShipCommand).size() > firesBefore;
    });
    ASSERT_TRUE(KvTest::Xdotool({"keyup", "Control_L"}));
    ASSERT_TRUE(fired) << "the fire request";
    // The server answers with a hit on Orin Vale, whose debris bursts stand at the ship,
    // and Mira Solen's removal.
    ASSERT_TRUE(RunUntil([&] {
        watch();
        return session.World().FindObjectById(102, false, false) == nullptr;
    })) << "Mira Solen is removed";
    watch();
    if (!frameRateWasLow)
        EXPECT_TRUE(debrisAtOrin) << "the hit on Orin Vale shows its debris";
    EXPECT_EQ(session.World().FindObjectById(101, false, false), orin) << "Orin Vale is hit, not removed";
    EXPECT_TRUE(RunUntil([&] { return orin->State().health == 600.0f; })) << "the hit took his shields down";

    // The pointer resting on the first planet names it on the status line, in the
    // line's own grey.
    StatusBar& status = *client_->Hud()->GetStatusBar();
    GObj* firstPlanet = nullptr;
    for (GObj* object : session.ShipLink().Objects())
        if (object->Is(ObjectKind::Planet) && object->GetX() > 1000.0f && object->GetX() < 1500.0f)
            firstPlanet = object;
    ASSERT_NE(firstPlanet, nullptr);
    ASSERT_FALSE(firstPlanet->GetTypeName().empty());
    // The star's pull has carried the ship since the flight above, as far as the time
    // this machine took: it is put at rest beside the planet, which then stands in the
    // view whatever the time was.
    if (GObj* own = session.World().PlayerShip()) {
        own->SetPosition(firstPlanet->GetX() - firstPlanet->GetRadius() - 300.0f, firstPlanet->GetY());
        own->SetVelocity(0.0f, 0.0f);
    }
    int passes = 0;
    const bool named = RunUntil([&] {
        // The view follows the ship: the pointer is put on the planet where it is now.
        if (passes++ % 40 == 0) {
            int32_t px = 0, py = 0;
            session.Camera().GetCamera()->WorldToScreen(firstPlanet->GetX(), firstPlanet->GetY(), px, py);
            KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(px), std::to_string(py)});
        }
        return status.GetMessage() == firstPlanet->GetTypeName();
    });
    ASSERT_TRUE(named) << "the hover names " << firstPlanet->GetTypeName() << ", the line says \"" << status.GetMessage() << "\"";
    // The star's pull moves the planet from under a still pointer within frames on a slow
    // machine, and the name goes with it: the frame is drawn as it stands.
    EXPECT_GT(StatusLinePixels(ScreenshotAsItStands("sample-flight-hover"), status), 20) << "the planet's name on screen";
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), "20", "20"}));

    // Enter Mode (F3), and the ship flown into the planet short of energy: the refusal
    // blinks on the status line.
    ASSERT_TRUE(KvTest::Xdotool({"key", "F3"}));
    ASSERT_TRUE(RunUntil([&] { return session.Flight().IsEnterModeOn(); })) << "Enter Mode";
    const std::string refusal = "You need full energy to land.";
    // The refusal blinks for the whole of its time: the screenshot is taken once the
    // line has been drawn with the text in two frames running, drawn again as it stands
    // then, before a further frame can turn the blink off.
    int64_t shownSince = -1;
    ASSERT_TRUE(RunUntil([&] {
        GObj* own = session.World().PlayerShip();
        if (own && status.GetMessage() != refusal) {
            session.Condition().SetEnergy(900.0f);
            own->SetPosition(firstPlanet->GetX() - firstPlanet->GetRadius() - 30.0f, firstPlanet->GetY());
            own->SetVelocity(200.0f, 0.0f);
        }
        if (status.GetMessage() != refusal || status.Text().IsHidden())
            shownSince = -1;
        else if (shownSince < 0)
            shownSince = loop_->FramesRun();
        return shownSince >= 0 && loop_->FramesRun() >= shownSince + 1;
    })) << "the refusal, the line says \"" << status.GetMessage() << "\"";
    const int refusalPixels = StatusLinePixels(ScreenshotAsItStands("sample-flight-refusal"), status);
    EXPECT_GT(refusalPixels, 20) << refusal << " on screen";

    // The tunnel to Marrow: the test puts the charged ship on the tunnel rather than
    // flying the 3900 units there.
    GObj* tunnel = nullptr;
    for (GObj* object : session.ShipLink().Objects())
        if (object->Is(ObjectKind::WarpTunnel) && object->GetX() > 0.0f)
            tunnel = object;
    ASSERT_NE(tunnel, nullptr) << "the tunnel toward Marrow";
    session.Condition().SetEnergy(session.Condition().GetMaxEnergy());
    session.Messages().PlacePlayerShip(tunnel->GetPosition());
    ASSERT_TRUE(RunUntil([&] { return HasLeaveRequestTo(1); })) << "the travel request to Marrow";
    ASSERT_TRUE(RunUntil([&] {
        const ArenaView* now = client_->World().Arena();
        return now && now->Place().GetStarSystemId() == 1 && now->World().PlayerShip() && !now->Step().IsDrawBlocked();
    })) << "the placement in Marrow";
    ASSERT_NO_FATAL_FAILURE(SettleArrival());
    ASSERT_TRUE(client_->World().Arena() && client_->World().Arena()->World().PlayerShip()) << "the player's ship in Marrow";
    ArenaView& marrow = *client_->World().Arena();
    const KvTest::ScreenPixels arrived = Screenshot("sample-flight-3-marrow");
    // Marrow's name on the location bar, and the player's ship drawn where the server
    // put it beside the tunnel back.
    ASSERT_NE(client_->Hud()->GetLocationBar(), nullptr);
    EXPECT_EQ(client_->Hud()->GetLocationBar()->GetText().rfind("Marrow", 0), 0u) << client_->Hud()->GetLocationBar()->GetText();
    EXPECT_NEAR(marrow.World().PlayerShip()->GetX(), -3900.0f, 50.0f);
    bool inView = false;
    EXPECT_TRUE(ShownOnScreen(arrived, *marrow.World().PlayerShip(), inView)) << "the player's ship in Marrow";
}

}  // namespace FileSampleFlightXvfbTest

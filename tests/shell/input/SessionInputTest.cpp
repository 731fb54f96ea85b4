// The player's keys and mouse on a real window of SDL's dummy driver, through the
// client's loop, the input router and the in-space session the client owns: held
// arrows become the sampled controls, the zoom key and the wheel zoom the view, and a
// click into the world gives the autopilot its destination.
#include "client/settings/ClientOptions.h"
#include "space/arena/ViewCamera.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "engine/draw/DrawList.h"
#include "screens/player/LogOutWnd.h"
#include "shell/screens/ScreenHost.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/text/RichTextEdit.h"
#include "tests/ui/UiTestServices.h"
#include "shell/startup/SystemInfo.h"
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotPair.h"
#include "tests/shell/fixtures/LoopedClient.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include "space/session/PlayerFlight.h"

namespace FileSessionInputTest {
namespace {

class SessionInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
        looped_ = std::make_unique<ShellTest::LoopedClient>("session input", 640, 480, &keyMap_);
        ASSERT_EQ(looped_->Failure(), "");
        client_ = &looped_->Client();
        feed_ = &looped_->Feed();
        client_->World().EnterWorld();
        ASSERT_TRUE(client_->World().IsInWorld());
        // The pointer comes in, as the window manager tells it.
        ASSERT_TRUE(feed_->WindowEvent(SDL_WINDOWEVENT_ENTER));
        ASSERT_TRUE(feed_->Motion(320, 240));
        Pump();
    }

    void TearDown() override { looped_.reset(); }

    // Enough passes for every waiting message and one more.
    void Pump()
    {
        for (int pass = 0; pass < 32; ++pass)
            looped_->Loop().PumpMessage();
    }

    ArenaView& Session() { return *client_->World().Arena(); }
    const LogOutWnd* OpenLogOutWnd() const
    {
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (const auto* wnd = dynamic_cast<const LogOutWnd*>(element); wnd && !wnd->IsClosed())
                return wnd;
        return nullptr;
    }

    KvTest::TempDir folder_{true};
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    std::unique_ptr<ShellTest::LoopedClient> looped_;
    KVClient* client_ = nullptr;
    const KvTest::SdlEventFeed* feed_ = nullptr;
};

TEST_F(SessionInputTest, HeldArrowKeysThrustAndTurnTheShipUntilReleased)
{
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_LEFT, SDLK_LEFT));
    Pump();
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kTurnLeft));
    EXPECT_FALSE(Session().Flight().GetControls().Has(ShipControls::kTurnRight));

    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_LEFT, SDLK_LEFT));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Pump();
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    EXPECT_FALSE(Session().Flight().GetControls().Has(ShipControls::kTurnLeft));
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kTurnRight));

    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_UP, SDLK_UP));
    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Pump();
    EXPECT_EQ(Session().Flight().GetControls().flags & (ShipControls::kThrust | ShipControls::kTurnRight), 0);
}

TEST_F(SessionInputTest, TheZoomKeyAndTheWheelZoomTheView)
{
    Session().Camera().SetZoomLevel(10);
    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_F2, SDLK_F2));
    Pump();
    EXPECT_EQ(Session().Camera().GetZoomLevel(), 11) << "Zoom Arena In";
    ASSERT_TRUE(feed_->Wheel(-2.0f));
    Pump();
    EXPECT_EQ(Session().Camera().GetZoomLevel(), 9);
}

TEST_F(SessionInputTest, AClickIntoTheWorldGivesTheAutopilotItsDestination)
{
    client_->Options()->gotoModeAlwaysOn = true;
    ASSERT_TRUE(feed_->Motion(300, 200));
    ASSERT_TRUE(feed_->Button(true, 300, 200));
    ASSERT_TRUE(feed_->Button(false, 300, 200));
    Pump();
    const Autopilot& autopilot = Session().GetAutopilot().Active();
    EXPECT_TRUE(autopilot.IsEngaged());
    EXPECT_TRUE(autopilot.IsFlying());
    EXPECT_LT(autopilot.GetDestination().DistanceTo(Session().Camera().ScreenToWorld(300, 200)), 0.01f);
}

// Alt keeps its combinations from flying or firing the ship.
TEST_F(SessionInputTest, HeldKeysDoNothingWhileAltIsHeld)
{
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_LALT, SDLK_LALT));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_LCTRL, SDLK_LCTRL));
    Pump();
    EXPECT_FALSE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    EXPECT_EQ(Session().Flight().GetControls().use1, 0);
    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_LALT, SDLK_LALT));
    Pump();
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    EXPECT_EQ(Session().Flight().GetControls().use1, 1);
}

// The chat line's share of the keyboard, with the option "Chat Bar Always Has Keyboard
// Focus" off: Enter starts typing, and while the player types neither the fire key nor
// an arrow reaches the ship; Escape ends the typing and the keys fly again.
TEST_F(SessionInputTest, KeysDoNotFlyOrFireWhileThePlayerTypesAChatLine)
{
    client_->Options()->chatKeepsFocus = false;
    ChatBar& bar = *client_->Hud()->GetChatBar();
    bar.UpdateFocus();
    ASSERT_TRUE(feed_->Text("\r"));
    ASSERT_TRUE(feed_->Text("abc"));
    Pump();
    ASSERT_TRUE(bar.IsTyping());
    EXPECT_EQ(bar.GetEntryLine()->GetEditText(), "abc");
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_LCTRL, SDLK_LCTRL));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    Pump();
    EXPECT_EQ(Session().Flight().GetControls().use1, 0) << "the fire key does not fire";
    EXPECT_FALSE(Session().Flight().GetControls().Has(ShipControls::kThrust)) << "the arrow does not fly";
    EXPECT_EQ(bar.GetEntryLine()->GetEditText(), "abc") << "Up in the typed line recalls no history";

    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    Pump();
    EXPECT_FALSE(bar.IsTyping());
    EXPECT_EQ(Session().Flight().GetControls().use1, 1) << "the typing over, the held fire key fires";
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust));
}

// With the option on (the chat line always keeps the caret) the keyboard is shared: a
// typed letter goes into the line, the arrows fly and Up recalls no chat line, except
// in the two seconds after the player clicked the line.
TEST_F(SessionInputTest, TheChatLineThatKeepsTheCaretSharesTheKeysWithTheShip)
{
    UiTest::ManualUiClock clock;
    client_->Options()->chatKeepsFocus = true;
    ChatBar& bar = *client_->Hud()->GetChatBar();
    bar.UpdateFocus();
    bar.PushHistory("hello");
    ASSERT_TRUE(feed_->Text("abc"));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    Pump();
    EXPECT_EQ(bar.GetEntryLine()->GetEditText(), "abc") << "Up recalls no chat line while flying";
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_UP, SDLK_UP));
    Pump();

    // A click on the line gives it the keyboard for two seconds.
    const Wnd& entry = *bar.GetEntryLine();
    const int x = entry.GetX() + 20, y = entry.GetY() + entry.GetHeight() / 2;
    ASSERT_TRUE(feed_->Motion(x, y));
    ASSERT_TRUE(feed_->Button(true, x, y));
    ASSERT_TRUE(feed_->Button(false, x, y));
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    Pump();
    EXPECT_FALSE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    EXPECT_EQ(bar.GetEntryLine()->GetEditText(), "hello") << "Up right after the click recalls the last line";
    clock.Advance(2100);
    Pump();
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust)) << "two seconds on, the arrow flies";
}

// With the chat line keeping the caret and a line typed into it, Delete anchors the
// ship rather than erase a letter of the line (the ship that drifts with the star's
// pull is held in place).
TEST_F(SessionInputTest, DeleteAnchorsTheShipWhileTheChatLineKeepsTheCaret)
{
    client_->Options()->chatKeepsFocus = true;
    ChatBar& bar = *client_->Hud()->GetChatBar();
    bar.UpdateFocus();
    ASSERT_TRUE(feed_->Text("abc"));
    Pump();
    ASSERT_EQ(bar.GetEntryLine()->GetEditText(), "abc");
    const Autopilot& autopilot = Session().GetAutopilot().Active();
    ASSERT_FALSE(autopilot.IsAnchored());
    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_DELETE, SDLK_DELETE));
    Pump();
    EXPECT_TRUE(autopilot.IsAnchored()) << "Delete is the Anchor key";
    EXPECT_EQ(bar.GetEntryLine()->GetEditText(), "abc");
}

// A field of an open full-size screen has the keyboard: the arrows edit it and do not
// fly the ship.
TEST_F(SessionInputTest, ArrowsDoNotFlyWhileAScreensFieldHasTheKeyboard)
{
    auto* screen = new InterfaceScreen("", "", false, false);
    client_->RootDrawList()->Add(screen, false);
    screen->OnAttached();
    auto* field = new RichTextEdit(RichTextEditParams{.x = 100, .y = 100, .width = 200, .height = 20});
    screen->AttachChild(field, 1, nullptr, false);
    looped_->Router().RegisterScreen(screen);
    field->SetFocus();
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_UP, SDLK_UP));
    Pump();
    EXPECT_FALSE(Session().Flight().GetControls().Has(ShipControls::kThrust));
    screen->Close();
    Pump();
    EXPECT_TRUE(Session().Flight().GetControls().Has(ShipControls::kThrust)) << "the screen gone, the arrow flies";
}

// The log-out window's "L" is its own while the chat line keeps the caret: it confirms
// the log-out and nothing is typed into the chat line. No frame is drawn while the
// letter is taken, so the chat line is still there to be read (the frame after the
// confirmation begins the return to the front end); the frames are then run by hand.
TEST_F(SessionInputTest, TheLogOutWindowTakesItsLetterBeforeTheChatLine)
{
    struct NoFrames {
        double interval = GetSystemInfo().frameInterval;
        NoFrames() { GetSystemInfo().frameInterval = 1.0e9; }
        ~NoFrames() { GetSystemInfo().frameInterval = interval; }
    } noFrames;
    client_->Options()->chatKeepsFocus = true;
    ChatBar& bar = *client_->Hud()->GetChatBar();
    bar.UpdateFocus();
    ScreenHistoryEntry logOut;
    logOut.kind = 27;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(logOut, true));
    Pump();
    ASSERT_NE(OpenLogOutWnd(), nullptr);
    ASSERT_TRUE(feed_->Text("l"));
    Pump();
    EXPECT_EQ(bar.GetEntryLine()->GetEditText(), "");
    EXPECT_EQ(OpenLogOutWnd(), nullptr) << "confirmed and closed";
    client_->AfterDraw();
    client_->AfterDraw();
    EXPECT_FALSE(client_->World().IsInWorld()) << "the log-out was confirmed";
}

}  // namespace
}  // namespace FileSessionInputTest

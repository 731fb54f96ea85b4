/*
 * Drives an InputRouter with mouse, keyboard, focus and clock events and checks which window,
 * session, chat line or hook hears of them, and in what order. The fixture builds the router over
 * a real root draw list; recording windows append to one shared log, so a single comparison covers
 * both recipients and order. The session and chat hooks read two fixture pointers at call time,
 * which LiveSession and RecordingChat set while they are in scope and clear again. Tests therefore
 * clear the log after setting up, send an event, and then compare the log, the cursor list, the
 * window commands or the session's state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/settings/ClientOptions.h"
#include "space/arena/ViewCamera.h"
#include "client/settings/KeyMap.h"
#include "client/settings/KeyStateSource.h"
#include "engine/draw/DrawList.h"
#include "hud/chat/TooltipWnd.h"
#include "hud/panels/InfoBar.h"
#include "shell/input/ChatEntry.h"
#include "shell/input/InputRouter.h"
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"
#include "space/session/PlayerFlight.h"
#include "space/ships/AutopilotPair.h"
#include "tests/shell/fixtures/RecordingWnd.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/Wnd.h"
#include "platform/input/Clipboard.h"
#include "platform/video/Window.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextLink.h"
#include "ui/text/TextWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"

namespace FileInputRouterTest {
namespace {

using ShellTest::Log;
using ShellTest::RecordingWnd;

// The in-space session itself, reached by the router through its hook while the test
// holds it, handed the router's pointer, keys and menus as the client hands them; its
// HUD list is where the HUD's windows go. Go-to clicks are on, so a click that reaches
// it sends the autopilot.
class LiveSession {
public:
    // Publishes the view through the caller's pointer, which the router's session hook reads at
    // each call. The router sees the session from the end of this constructor until the
    // destructor, so a test can act first without a session and then with one by choosing where it
    // declares this object.
    LiveSession(ArenaView*& slot, InputRouter& router) : slot_(slot)
    {
        // Set before the view is built, because the view is given a pointer to these options and
        // not to the fixture's own.
        options.gotoModeAlwaysOn = true;
        view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768},
                                           ArenaView::Collaborators{.options = &options,
                                                                    .timers = &timers,
                                                                    .pointer = &router,
                                                                    .keys = &router,
                                                                    .popups = &router});
        // A known starting level: tests compare against 10 to tell whether a wheel turn or zoom
        // key got through to the session.
        view->Camera().SetZoomLevel(10);
        slot_ = view.get();
    }
    // The pointer is cleared first, so the session hook already answers null while the HUD's
    // windows are destroyed. The view itself is still alive at that point, since members go only
    // after this body has run.
    ~LiveSession()
    {
        slot_ = nullptr;
        view->GetHudDrawList().DeleteAll();
    }

    Brisk::DrawList& Hud() { return view->GetHudDrawList(); }
    bool AutopilotFlies() { return view->GetAutopilot().Active().IsEngaged(); }

    // Options and timers are declared before the view, which holds pointers to both. Members are
    // destroyed in reverse order, so the view goes first and its pointers stay valid for its whole
    // life.
    ClientOptions options;
    SessionTimers timers;
    std::unique_ptr<ArenaView> view;

private:
    // A reference to the fixture's pointer and not a copy, so that setting and clearing it here
    // changes what the router's hook returns.
    ArenaView*& slot_;
};

// The chat bar: an entry line window and the typing state as the test sets them.
class RecordingChat : public ChatEntry {
public:
    // Registers itself in the fixture's pointer on construction and removes itself on destruction,
    // so the router has a chat line only while the test holds this object.
    explicit RecordingChat(ChatEntry*& slot) : slot_(slot) { slot_ = this; }
    ~RecordingChat() override { slot_ = nullptr; }
    Wnd* GetEntryLine() override { return entry; }
    bool IsEntryActive() const override { return active; }
    bool IsTyping() const override { return typing; }
    // Follows the typing flag, so a test cannot have a player typing without the keyboard also
    // counting as taken.
    bool IsKeyboardTaken() const override { return typing; }
    bool IsInSpecialState() const override { return special; }
    // Records the text the entry line would open with: "/" when a slash opened it, an empty string
    // when Enter did.
    void ActivateEntry(const std::string& text) override { activations.push_back(text); }
    void ApplyChatOptions() override {}

    // Not owned: the test puts the window in a draw list and points here. When that list is
    // emptied, this pointer must not be used again.
    Wnd* entry = nullptr;
    bool active = true;
    bool typing = false;
    bool special = false;
    std::vector<std::string> activations;

private:
    ChatEntry*& slot_;
};

// A full-size screen without decoration that keeps the keys the test names.
class KeyKeepingScreen : public InterfaceScreen {
public:
    KeyKeepingScreen() : InterfaceScreen("", "", false, false) {}
    bool WantsKey(int32_t key) override { return wantedKeys.count(key) != 0; }

    std::set<int32_t> wantedKeys;
};

// The keyboard as the test holds it.
class HeldKeys : public KeyStateSource {
public:
    // The service entry is declared after the key set, so it is made once the set exists and is
    // destroyed before the set goes. A lookup through the service therefore never meets a
    // destroyed set.
    HeldKeys() : installed_(*this) {}
    bool IsKeyDown(int32_t key) const override { return held.count(key) != 0; }

    std::set<int32_t> held;

private:
    Brisk::ScopedService<KeyStateSource> installed_;
};

// A router over a real root draw list, with recording windows, keys and cursor.
class InputRouterTest : public ::testing::Test {
protected:
    InputRouterTest()
    {
        InputRouter::Hooks hooks;
        // Receives the resource number of the cursor, not the router's own cursor number: the
        // tests see 0 arrive as 104, 2 as 107 and 3 as 108.
        hooks.showCursor = [this](int32_t resource) {
            cursors.push_back(resource);
            return true;
        };
        hooks.toggleFrameRate = [this] { log.push_back("frame rate"); };
        hooks.pauseSounds = [this] { log.push_back("pause sounds"); };
        hooks.isFullScreen = [] { return true; };
        // Reads the member at the moment of the call, so a session created or destroyed in the
        // middle of a test takes effect at the router's next event.
        hooks.session = [this] { return session_; };
        hooks.chat = [this] { return chat_; };
        hooks.windowCommand = [this](const ScreenHistoryEntry& e) {
            // Written as kind, argument and parameter in that order: an encyclopedia link with
            // value 12 and second 3 becomes "command 9 12 3".
            commands.push_back("command " + std::to_string(e.kind) + " " + std::to_string(e.argument) + " " + std::to_string(e.parameter));
        };
        router_ = std::make_unique<InputRouter>(root_, options_, std::move(hooks));
        clock_.Advance(1000);
    }
    ~InputRouterTest() override
    {
        // The router goes before the windows, so none of them is destroyed with the router still
        // pointing at it. The list is then emptied by hand because the log is declared after it
        // and would be destroyed earlier, while the recording windows still write there.
        router_.reset();
        root_.DeleteAll();
    }

    // A window at z in a list (the root list unless given); the list owns it.
    RecordingWnd* Add(const std::string& name, int x, int y, int w, int h, int32_t z, Brisk::DrawList* list = nullptr)
    {
        auto* wnd = new RecordingWnd(log, name, x, y, w, h);
        wnd->SetZ(z, false);
        (list ? *list : root_).Add(wnd, true);
        return wnd;
    }
    InputRouter& Router() { return *router_; }

    // Members are built from top to bottom, so the clock, UI client, skins, held keys and key map
    // are in place before the constructor body creates the router that works with them.
    KvTest::TempDir folder_{true};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::SkinRegistry skins_{{{"SliderThumb", 1, 16, 16}, {"SliderTrack", 2, 64, 8}, {"BluePlasma384", 1, 16, 16}}};
    HeldKeys keys_;
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    ClientOptions options_;
    Brisk::DrawList root_{1024, 768};
    Log log;
    // Kept apart from the window log, so the link test can compare the window commands without any
    // window events mixed in.
    Log commands;
    std::vector<int32_t> cursors;
    // Null until a LiveSession is declared, so a test without one exercises the router with no
    // session at all.
    ArenaView* session_ = nullptr;
    ChatEntry* chat_ = nullptr;

private:
    std::unique_ptr<InputRouter> router_;
};

TEST_F(InputRouterTest, TheCaptureWindowAloneGetsEveryMouseEvent)
{
    struct Case {
        const char* event;
        std::function<void(InputRouter&)> send;
        Log expected;
    };
    // The holder covers 0 to 50 and the other window 200 to 300, so an event at 250,250 lies over
    // the other one. A move goes to the holder, after which the list is walked from the top with a
    // leave: first the other window at 20, then the holder at 10. Buttons and the wheel produce no
    // leave.
    const std::vector<Case> cases = {
        {"move", [](InputRouter& r) { r.OnMouseMove(250, 250); }, {"holder move", "other leave", "holder leave"}},
        {"left down", [](InputRouter& r) { r.OnLButtonDown(250, 250); }, {"holder ldown"}},
        {"left up", [](InputRouter& r) { r.OnLButtonUp(250, 250); }, {"holder lup"}},
        {"right down", [](InputRouter& r) { r.OnRButtonDown(250, 250); }, {"holder rdown"}},
        {"right up", [](InputRouter& r) { r.OnRButtonUp(250, 250); }, {"holder rup"}},
        {"wheel", [](InputRouter& r) { r.OnMouseWheel(120, 250, 250); }, {"holder wheel"}},
    };
    LiveSession session(session_, Router());
    RecordingWnd* holder = Add("holder", 0, 0, 50, 50, 10);
    RecordingWnd* other = Add("other", 200, 200, 100, 100, 20);
    Router().SetCapture(holder);
    for (const Case& c : cases) {
        log.clear();
        c.send(Router());
        EXPECT_EQ(log, c.expected) << c.event << ": the pointer is over the other window, the session gets nothing";
        // A wheel turn that got past the capture would change the zoom level, and a click that got
        // past it would engage the autopilot, so these two checks cover the session, which writes
        // nothing to the log.
        EXPECT_EQ(session.view->Camera().GetZoomLevel(), 10) << c.event;
        EXPECT_FALSE(session.AutopilotFlies()) << c.event;
    }
    Router().ReleaseCapture(other);
    EXPECT_EQ(Router().GetCapture(), holder) << "only the holder releases its capture";
    Router().ReleaseCapture(holder);
    log.clear();
    // With the capture released the same point leads to the window under it again, which shows the
    // earlier silence came from the capture and not from the window.
    Router().OnLButtonDown(250, 250);
    EXPECT_EQ(log, (Log{"other ldown"}));
}

TEST_F(InputRouterTest, OfTwoOverlappingWindowsOnlyTheUpperGetsTheMoveTheLowerALeave)
{
    LiveSession session(session_, Router());
    Add("lower", 0, 0, 200, 200, 10);
    Add("upper", 100, 100, 200, 200, 20);
    Add("hud", 500, 500, 50, 50, 5, &session.Hud());
    // The point lies in the overlap, since the lower window spans 0 to 200 and the upper one 100
    // to 300. The HUD window at 500 hears the move as well: windows are offered a move wherever
    // they stand and decide for themselves. Once the upper one takes it, those below get a leave.
    Router().OnMouseMove(150, 150);
    EXPECT_EQ(log, (Log{"hud move", "upper move", "lower leave"}));
    log.clear();
    // Outside the three windows nobody takes the move, so it is offered to them in turn, HUD first
    // and then the root list from the top, and finally reaches the session.
    Router().OnMouseMove(900, 50);
    EXPECT_EQ(log, (Log{"hud move", "upper move", "lower move"}));
    EXPECT_EQ(Router().CurrentCursor(), ArenaInput::kCursorFlyTo) << "nobody took it: the session's hover chose the cursor";
}

TEST_F(InputRouterTest, EveryMoveResetsTheCursorUnlessAWindowChoseOne)
{
    RecordingWnd* link = Add("link", 0, 0, 100, 100, 10);
    // The window asks for cursor 2 while the pointer is over it. Its choice has to survive the
    // reset that goes with each move, or the cursor would flicker between the two.
    link->cursor = 2;
    Router().OnMouseMove(50, 50);
    EXPECT_EQ(Router().CurrentCursor(), 2);
    Router().OnMouseMove(60, 60);
    EXPECT_EQ(Router().CurrentCursor(), 2);
    Router().OnMouseMove(500, 500);
    EXPECT_EQ(Router().CurrentCursor(), 0);
    // Three moves give two entries: 107 when the link is entered and 104 when it is left. The move
    // from 50,50 to 60,60 resets and chooses 2 again, but nothing is shown for it.
    EXPECT_EQ(cursors, (std::vector<int32_t>{107, 104})) << "a cursor shown again only when it changed";
}

TEST_F(InputRouterTest, CursorNumbersOutsideZeroToSevenAreRefused)
{
    for (int32_t number : {-1, 8, 1000}) {
        EXPECT_FALSE(Router().SetCursor(number, true, true)) << number;
        EXPECT_EQ(Router().CurrentCursor(), 0);
    }
    EXPECT_TRUE(Router().SetCursor(3, true, true));
    // A false result has two meanings. For -1, 8 and 1000 the number is rejected and the current
    // cursor stays 0, while 7 becomes the current cursor although no resource is shown. Only
    // CurrentCursor tells them apart.
    EXPECT_FALSE(Router().SetCursor(7, true, true)) << "number 7 is taken but shows no cursor";
    EXPECT_EQ(Router().CurrentCursor(), 7);
    EXPECT_EQ(cursors, (std::vector<int32_t>{108}));
    // The same cursor number has a second picture for a held left button: 3 gave 108 before the
    // press and gives 109 after it.
    Router().OnLButtonDown(5, 5);
    EXPECT_TRUE(Router().SetCursor(3, true, true));
    EXPECT_EQ(cursors.back(), 109) << "held left button";
}

TEST_F(InputRouterTest, EnterOrSlashOpenTheChatLineWhenItDoesNotKeepTheFocus)
{
    struct Case {
        bool keepsFocus;
        bool typing;
        int32_t character;
        std::vector<std::string> activations;
        Log windows;
    };
    // A slash or Enter that opens the chat line is used up, so no window hears it. An ordinary
    // letter walks the HUD list and then the root list. When the chat line keeps the focus, the
    // slash is plain text and goes to the entry window first, which takes it.
    const std::vector<Case> cases = {
        {false, false, '/', {"/"}, {}},
        {false, false, 13, {""}, {}},
        {false, true, '/', {"/"}, {}},  // typing, but no window has the focus
        {false, false, 'a', {}, {"hud char a", "root char a", "entry char a"}},
        {true, false, '/', {}, {"entry char /"}},
    };
    for (const Case& c : cases) {
        LiveSession session(session_, Router());
        RecordingChat chat(chat_);
        options_.chatKeepsFocus = c.keepsFocus;
        chat.typing = c.typing;
        auto* entry = new RecordingWnd(log, "entry", 0, 700, 400, 20);
        entry->takesChars = true;
        root_.Add(entry, false);
        chat.entry = entry;
        Add("hud", 0, 0, 10, 10, 5, &session.Hud());
        Add("root", 0, 0, 10, 10, 5);
        // Only the case that keeps the focus has an entry window that takes characters. In the
        // others it must let them pass, so that the log shows the whole walk.
        if (!c.keepsFocus)
            entry->takesChars = false;
        log.clear();
        // The router reports the character as handled in each of these cases, even for the letter
        // that no window took.
        EXPECT_TRUE(Router().OnChar(c.character));
        EXPECT_EQ(chat.activations, c.activations) << char(c.character) << " keeps " << c.keepsFocus;
        EXPECT_EQ(log, c.windows) << char(c.character) << " keeps " << c.keepsFocus;
        // Removes this round's entry and root windows; otherwise they would still be in the list
        // and log characters in the next round. The HUD window goes with the session at the end of
        // the round.
        root_.DeleteAll();
    }
}

TEST_F(InputRouterTest, KeysGoToTheFocusThenTheHudThenTheRootAndAlwaysToTheSession)
{
    // The zoom keys, pressed in turn, show where the session took a key.
    const int32_t zoomIn = keyMap_.GetPrimaryKey(11);
    const int32_t zoomOut = keyMap_.GetPrimaryKey(10);
    // An action without a key would make the presses below meaningless, so the test stops here in
    // that case.
    ASSERT_GT(zoomIn, 0);
    ASSERT_GT(zoomOut, 0);
    auto got = [](const char* who, int32_t key) { return std::string(who) + " key " + std::to_string(key); };
    LiveSession session(session_, Router());
    RecordingWnd* focus = Add("focus", 0, 0, 10, 10, 1);
    RecordingWnd* hud = Add("hud", 0, 0, 10, 10, 5, &session.Hud());
    RecordingWnd* root = Add("root", 0, 0, 10, 10, 5);
    Router().SetFocus(focus);
    log.clear();
    Router().OnKeyDown(zoomIn);
    // The focus appears twice: once as the first to be asked, and again at the end of the root
    // walk, where it stands at depth 1 below the root window at 5.
    EXPECT_EQ(log, (Log{got("focus", zoomIn), got("hud", zoomIn), got("root", zoomIn), got("focus", zoomIn)}))
        << "the root windows include the focus; the HUD does not";
    EXPECT_EQ(session.view->Camera().GetZoomLevel(), 11) << "the session zoomed in";

    // A root window that takes the key ends the root walk, so the focus is not asked a second
    // time. The session still gets the key and zooms back from 11 to 10.
    root->takesKeys = true;
    log.clear();
    EXPECT_TRUE(Router().OnKeyDown(zoomOut));
    EXPECT_EQ(log, (Log{got("focus", zoomOut), got("hud", zoomOut), got("root", zoomOut)}));
    EXPECT_EQ(session.view->Camera().GetZoomLevel(), 10) << "a root window's key still reaches the session";

    // Now the key stops before the root list and before the session. Zoom-in was pressed, so a
    // session that had heard it would be at 11.
    hud->takesKeys = true;
    log.clear();
    EXPECT_TRUE(Router().OnKeyDown(zoomIn));
    EXPECT_EQ(log, (Log{got("focus", zoomIn), got("hud", zoomIn)})) << "the HUD ends the routing";
    EXPECT_EQ(session.view->Camera().GetZoomLevel(), 10);

    // The focus is asked first and ends the routing at once, so neither the HUD nor the session
    // sees the zoom-out key and the level stays at 10.
    focus->takesKeys = true;
    log.clear();
    EXPECT_TRUE(Router().OnKeyDown(zoomOut));
    EXPECT_EQ(log, (Log{got("focus", zoomOut)}));
    EXPECT_EQ(session.view->Camera().GetZoomLevel(), 10);
}

TEST_F(InputRouterTest, AGameKeyReachesTheHudOnlyWhileTheArenaIsShownAndNotWhenAScreenWantsIt)
{
    const int32_t gameKey = keyMap_.GetPrimaryKey(0);
    ASSERT_GT(gameKey, 0);
    LiveSession session(session_, Router());
    Add("hud", 0, 0, 10, 10, 5, &session.Hud());
    const std::string hudGot = "hud key " + std::to_string(gameKey);
    Router().OnKeyDown(gameKey);
    EXPECT_EQ(log.front(), hudGot);

    // With a docked screen up the arena is not shown, so the HUD is left out of the routing. The
    // check counts the HUD's own entry instead of comparing the whole log, because the other
    // recipients do not matter here.
    session.view->Place().SetDockedScreenUp(true);
    log.clear();
    Router().OnKeyDown(gameKey);
    EXPECT_EQ(std::count(log.begin(), log.end(), hudGot), 0);
    EXPECT_FALSE(Router().IsGameKey('~', false)) << "no key code";
    // Runs only when the action's key is a capital letter, as the arithmetic shifts from capitals
    // to small letters: 'W' is 87, and 87 - 65 + 97 gives 119, which is 'w'.
    if (gameKey >= 'A' && gameKey <= 'Z') {
        EXPECT_TRUE(Router().IsGameKey(gameKey - 'A' + 'a', false)) << "a typed small letter is its capital's key";
    }

    session.view->Place().SetDockedScreenUp(false);
    auto* screen = new KeyKeepingScreen;
    root_.Add(screen, false);
    // Being in the root list is not enough: the router asks the registered screen whether it wants
    // a key. The list owns the screen.
    Router().RegisterScreen(screen);
    screen->wantedKeys = {gameKey};
    log.clear();
    Router().OnKeyDown(gameKey);
    EXPECT_EQ(std::count(log.begin(), log.end(), hudGot), 0) << "the full screen keeps the key";
}

TEST_F(InputRouterTest, AKeyTheChatLineUsedWithAltGoesOnlyToTheSession)
{
    LiveSession session(session_, Router());
    // Go-to mode is normally on in the test session. It has to start off here, or the check after
    // Alt+D would pass without the key having arrived.
    session.options.gotoModeAlwaysOn = false;
    RecordingChat chat(chat_);
    options_.chatKeepsFocus = true;
    RecordingWnd* entry = Add("entry", 0, 700, 400, 20, 1);
    entry->takesKeys = true;
    chat.entry = entry;
    Add("hud", 0, 0, 10, 10, 5, &session.Hud());
    Router().SetFocus(entry);
    keys_.held = {InputRouter::kAltKey};
    log.clear();
    Router().OnKeyDown('F');
    // The entry line takes the key, yet with Alt held the router still runs its own Alt+F command,
    // logged as "frame rate". The HUD window is missing from the log because the windows are
    // passed over.
    EXPECT_EQ(log, (Log{"entry key 70", "frame rate"}));
    log.clear();
    Router().OnKeyDown('D');
    EXPECT_EQ(log, (Log{"entry key 68"}));
    EXPECT_TRUE(session.view->Input().IsGoToMode()) << "the session's Alt+D switched go-to mode on";

    // The entry line takes 'G' too, but without Alt the key carries on through the HUD and the
    // root list. The entry line is in that list and is therefore asked a second time.
    keys_.held.clear();
    log.clear();
    Router().OnKeyDown('G');
    EXPECT_EQ(log, (Log{"entry key 71", "hud key 71", "entry key 71"})) << "without Alt the windows get it too";

    chat.special = true;
    keys_.held = {InputRouter::kAltKey};
    log.clear();
    Router().OnKeyDown('D');
    EXPECT_EQ(log, (Log{"entry key 68"})) << "a command prompt keeps its keys";
    EXPECT_TRUE(session.view->Input().IsGoToMode()) << "and the session does not get them";
}

// Escape's key up lets the chat line's focus go; a chat line that always keeps the
// focus passes it on to the windows (and so to the heads-up display's Escape), one the
// player types into or a command prompt keeps it.
TEST_F(InputRouterTest, AKeyUpTheAlwaysFocusedChatLineUsedGoesOnToTheWindows)
{
    constexpr int32_t kEscape = 27;
    RecordingChat chat(chat_);
    RecordingWnd* entry = Add("entry", 0, 700, 400, 20, 1);
    entry->takesKeys = true;
    chat.entry = entry;
    Add("root", 0, 0, 10, 10, 5);
    struct Case {
        const char* what;
        bool keepsFocus;
        bool special;
        Log heard;
    };
    const Case cases[] = {
        // The walk of the root windows does not skip the focus.
        {"always focused", true, false, {"entry keyup 27", "root keyup 27", "entry keyup 27"}},
        {"typing toggled on", false, false, {"entry keyup 27"}},
        {"a command prompt", true, true, {"entry keyup 27"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options_.chatKeepsFocus = c.keepsFocus;
        chat.special = c.special;
        // Gives each round the same start, with the chat line focused whatever the previous key up
        // did. The log is cleared afterwards so that a focus notice does not count as part of the
        // answer.
        Router().StoreFocus(entry);
        log.clear();
        Router().OnKeyUp(kEscape);
        EXPECT_EQ(log, c.heard);
    }
}

TEST_F(InputRouterTest, FocusNoticesAndTheChatLineTakingTheFocusBack)
{
    RecordingChat chat(chat_);
    RecordingWnd* a = Add("a", 0, 0, 10, 10, 1);
    RecordingWnd* b = Add("b", 0, 0, 10, 10, 2);
    RecordingWnd* entry = Add("entry", 0, 700, 400, 20, 3);
    chat.entry = entry;
    // The window losing the focus is told before the one gaining it, so "a unfocus" comes ahead of
    // "b focus".
    Router().SetFocus(a);
    Router().SetFocus(a);
    Router().SetFocus(b);
    EXPECT_EQ(log, (Log{"a focus", "a unfocus", "b focus"})) << "the same focus twice makes no notice";
    EXPECT_TRUE(Router().IsFocusClaimed());

    Router().ReleaseFocus(a);
    EXPECT_EQ(Router().GetFocus(), b) << "only the focus releases itself";
    options_.chatKeepsFocus = true;
    // With the option on, a release does not leave the keyboard without an owner: the focus passes
    // to the chat's entry window. With it off, ClearFocus below really ends at null.
    Router().ReleaseFocus(b);
    EXPECT_EQ(Router().GetFocus(), entry) << "the chat line keeps the keyboard";
    options_.chatKeepsFocus = false;
    Router().ClearFocus();
    EXPECT_EQ(Router().GetFocus(), nullptr);

    b->dropsFocus = true;
    // Window b must not take the click itself, otherwise the release would count as used and b
    // would keep the focus. The point 900,900 also lies far outside it.
    b->takesMouse = false;
    Router().StoreFocus(b);
    log.clear();
    Router().OnLButtonUp(900, 900);
    EXPECT_EQ(Router().GetFocus(), nullptr) << "a click nobody claimed takes the focus from an edit that drops it";
    EXPECT_EQ(log.back(), "b unfocus");
}

TEST_F(InputRouterTest, NoActionIsHeldWhileTheProgramIsInTheBackground)
{
    const int32_t key = keyMap_.GetPrimaryKey(0);
    keys_.held = {key};
    EXPECT_TRUE(Router().IsKeyActionDown(0));
    // The key is still reported as held; only the program's foreground state changes, so that
    // alone must turn the answer to false.
    uiClient_.foreground = false;
    EXPECT_FALSE(Router().IsKeyActionDown(0));
    LiveSession session(session_, Router());
    // Two controls are set as if their keys were down. Deactivating must clear them itself, since
    // the flags would otherwise stay set and the ship would keep thrusting and turning.
    session.view->Flight().GetControls().flags = ShipControls::kThrust | ShipControls::kTurnRight;
    Router().OnAppDeactivated();
    EXPECT_EQ(log, (Log{"pause sounds"}));
    EXPECT_EQ(session.view->Flight().GetControls().flags, 0) << "no control stays held";
}

TEST_F(InputRouterTest, APopupMenuStaysUntilAClickOutsideWhileTheSessionTakesNoCommand)
{
    LiveSession session(session_, Router());
    Router().ShowPopupMenu(100, 100, {{"Hail", 4}, {"Header", -1}, {"Trade", 9}});
    ListWnd* menu = Router().PopupList();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(session.Hud().Contains(menu)) << "in the session's HUD list";
    EXPECT_EQ(menu->GetZ(), WindowManager::kPopupMenuDepth);
    EXPECT_EQ(menu->GetParentWnd(), Router().GetRootWnd());

    // SelectItem takes a row, not a command: row 1 is the header carrying -1, and row 0 is "Hail"
    // carrying 4, which goes to the session and is not accepted there.
    menu->SelectItem(1, false, false);
    EXPECT_EQ(Router().PopupList(), menu) << "a negative command is no command";
    menu->SelectItem(0, false, false);
    EXPECT_EQ(Router().PopupList(), menu) << "not taken: the menu stays";
    Router().OnLButtonDown(900, 700);
    EXPECT_EQ(Router().PopupList(), nullptr);
    // Closing only marks the menu. The window stays in its list until deletions are flushed, so
    // the pointer can still be read here.
    EXPECT_TRUE(menu->IsClosed());

    Router().ShowPopupMenu(100, 100, {{"Hail", 4}});
    ASSERT_NE(Router().PopupList(), nullptr);
    // The press point is taken from the menu's own position, one pixel in from its corner, so it
    // counts as inside wherever the menu was placed.
    Router().OnLButtonDown(Router().PopupList()->GetX() + 1, Router().PopupList()->GetY() + 1);
    EXPECT_NE(Router().PopupList(), nullptr) << "a press inside keeps it";
    Router().OnLButtonDown(900, 700);
    EXPECT_EQ(Router().PopupList(), nullptr);
}

// A menu opened with its own callback hands it the chosen command and closes; a row
// without a command keeps it, and a click outside drops the callback with the menu.
TEST_F(InputRouterTest, APopupMenuWithACallbackHandsItTheChoice)
{
    LiveSession session(session_, Router());
    std::vector<int32_t> chosen;
    Router().ShowPopupMenu(100, 100, {{"Header", -1}, {"Remove Badge", 10000}}, [&chosen](int32_t command) { chosen.push_back(command); });
    ListWnd* menu = Router().PopupList();
    ASSERT_NE(menu, nullptr);
    // The header row carries -1, which is no command, so the callback is not called and the menu
    // stays open for a real choice.
    menu->SelectItem(0, false, false);
    EXPECT_EQ(Router().PopupList(), menu);
    EXPECT_TRUE(chosen.empty());
    menu->SelectItem(1, false, false);
    EXPECT_EQ(chosen, (std::vector<int32_t> {10000}));
    EXPECT_EQ(Router().PopupList(), nullptr);
    EXPECT_TRUE(menu->IsClosed());

    // This menu is dismissed by a click and never answered. If its callback outlived it, choosing
    // "Hail" in the next menu, which has none, would add a second number to the list.
    Router().ShowPopupMenu(100, 100, {{"Remove Badge", 10000}}, [&chosen](int32_t command) { chosen.push_back(command); });
    Router().OnLButtonDown(900, 700);
    EXPECT_EQ(Router().PopupList(), nullptr);
    Router().ShowPopupMenu(100, 100, {{"Hail", 4}});
    Router().PopupList()->SelectItem(0, false, false);
    EXPECT_EQ(chosen.size(), 1u) << "the callback went with its menu";
}

// A text's copy menu copies the text it handed over, without or with its colour codes;
// an edit field's paste menu pastes into the focused field. Each closes the menu; a
// paste with no edit field focused is not taken and leaves it open.
TEST_F(InputRouterTest, TheTextMenusCopyAndPasteThroughTheClipboard)
{
    // The clipboard is the video system's: a real window under SDL's dummy driver.
    Platform::WindowOptions windowOptions;
    windowOptions.width = 320;
    windowOptions.height = 240;
    std::string error;
    const std::unique_ptr<Platform::Window> window = Platform::Window::Create(windowOptions, error);
    ASSERT_TRUE(window) << error;
    const std::vector<PopupMenuItem> copyMenu{{"Copy", RichTextSprite::kCopyCommand},
                                              {"Copy with codes", RichTextSprite::kCopyWithCodesCommand}};
    const struct {
        int row;
        const char* copied;
    } copies[] = {{0, "Kestrel (10,10)"}, {1, "~{cyan}~Kestrel~{white}~ (10,10)"}};
    for (const auto& c : copies) {
        // A fresh value before each copy, so that a copy that did nothing cannot pass on text left
        // over from the round before.
        ASSERT_TRUE(Platform::SetClipboardText("before"));
        Router().ShowPopupMenu(100, 100, copyMenu);
        // Both copy commands work on this text. Row 0 drops the markers ~{cyan}~ and ~{white}~ and
        // leaves "Kestrel (10,10)"; row 1 copies it unchanged.
        Router().SetStatusText("~{cyan}~Kestrel~{white}~ (10,10)");
        Router().PopupList()->SelectItem(c.row, false, false);
        EXPECT_EQ(Router().PopupList(), nullptr) << c.row;
        EXPECT_EQ(Platform::GetClipboardText(), c.copied) << c.row;
    }

    auto* field = new RichTextEdit({.x = 10, .y = 10, .width = 300, .height = 20, .fontName = "Courier New", .fontSize = 14,
                                    .color = 0xC7C7C7, .systemMemory = true});
    field->SetSingleLine(true);
    root_.Add(field, true);
    ASSERT_TRUE(Platform::SetClipboardText("one\ntwo"));
    Router().ShowPopupMenu(100, 100, {{"Paste", RichTextEdit::kPasteCommand}});
    ListWnd* menu = Router().PopupList();
    menu->SelectItem(0, false, false);
    // A refused paste leaves the menu open, so the same menu can be used again below once the
    // field has the focus.
    EXPECT_EQ(Router().PopupList(), menu) << "no field has the focus";
    EXPECT_EQ(field->GetEditText(), "");
    Router().SetFocus(field);
    menu->SelectItem(0, false, false);
    EXPECT_EQ(Router().PopupList(), nullptr);
    // The field is set to a single line, so the line break in the clipboard text is dropped and
    // the two words run together.
    EXPECT_EQ(field->GetEditText(), "onetwo");
    // Lets go of the field while the platform window still exists; that window is destroyed at the
    // end of this test, but the field stays in the root list until the fixture empties it.
    Router().SetFocus(nullptr);
}

TEST_F(InputRouterTest, APopupSliderShowsTheRootOfItsValueAndClosesOnAClickOutside)
{
    Router().ShowPopupSlider(0, 200, 200, 0.25f);
    SliderWnd* slider = Router().PopupSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(root_.Contains(slider)) << "no session: the root list";
    EXPECT_EQ(slider->GetWidth(), Router().GetScreenWidth() / 4);
    EXPECT_EQ(slider->GetZ(), WindowManager::kPopupSliderDepth);
    // The thumb stands at the square root of the value: 0.25 gives 0.5. The tolerance leaves room
    // for rounding to a thumb position.
    EXPECT_NEAR(slider->GetValue(), 0.5f, 0.02f);
    slider->MoveThumbTo(slider->GetX() + 10, slider->GetY(), SliderWnd::kFinal);
    EXPECT_EQ(Router().PopupSlider(), slider) << "no session takes the value";

    LiveSession session(session_, Router());
    slider->MoveThumbTo(slider->GetX() + 20, slider->GetY(), SliderWnd::kFinal);
    EXPECT_EQ(Router().PopupSlider(), slider) << "nor does the session yet";
    EXPECT_TRUE(session.Hud().Elements().empty()) << "a slider made before the session stays in the root list";

    // Neither the root of -3 nor that of a NaN is a number, and the root of 7 is about 2.6, so the
    // value has to be brought into range before it places the thumb. A NaN result would fail the
    // check too, as it compares false with both bounds.
    for (float odd : {-3.0f, 7.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Router().ShowPopupSlider(0, 200, 200, odd);
        const float value = Router().PopupSlider()->GetValue();
        EXPECT_TRUE(value >= 0.0f && value < 1.0f) << odd;
    }
    Router().ClosePopupsOutside(0, 0);
    EXPECT_EQ(Router().PopupSlider(), nullptr);
}

TEST_F(InputRouterTest, EachLinkKindOpensItsWindow)
{
    struct Case {
        const char* kind;
        RichTextLink link;
        bool handled;
        Log screens;
    };
    // Builds a link from just the fields these cases vary; the name is the same throughout. A user
    // id other than 0 marks a character link.
    auto link = [](int32_t kind, int32_t value, int32_t second, int32_t x, int32_t y, int32_t user) {
        RichTextLink l;
        l.kind = kind, l.value = value, l.second = second, l.x = x, l.y = y, l.userId = user, l.name = "Vey";
        return l;
    };
    // A player's name opens that character's profile, whatever kind the link was
    // written with. A coordinate link runs the galaxy map's window command, which the
    // recording hook does not open, so no map shows the place.
    const std::vector<Case> cases = {
        {"character", link(RichTextLink::kUserKind, 0, 0, 0, 0, 77), true, {"command 3 77 0"}},
        {"character in a plain link", link(9, -1, 0, 0, 0, 78), true, {"command 3 78 0"}},
        {"coordinates", link(RichTextLink::kCoordinatesKind, 5, 0, 3, 4, 0), false, {"command 16 0 0"}},
        {"encyclopedia", link(9, 12, 3, 0, 0, 0), true, {"command 9 12 3"}},
        {"encyclopedia without a page", link(9, -1, 3, 0, 0, 0), false, {}},
        {"command", link(14, 2, 1, 0, 0, 0), true, {"command 14 2 1"}},
        {"nothing", link(0, 2, 1, 0, 0, 0), false, {}},
    };
    // A value of -1 means there is no page to open, so kind 9 alone does nothing. With user id 78
    // the same value still opens a profile, because the user id is looked at before the kind.
    for (const Case& c : cases) {
        LiveSession session(session_, Router());
        commands.clear();
        EXPECT_EQ(Router().OnLinkClicked(c.link), c.handled) << c.kind;
        EXPECT_EQ(commands, c.screens) << c.kind;
    }
}

TEST_F(InputRouterTest, ABroadcastVisitsTheHudThenTheRootFromTheTopUntilOneTakesIt)
{
    LiveSession session(session_, Router());
    Add("hud low", 0, 0, 10, 10, 1, &session.Hud());
    Add("hud high", 0, 0, 10, 10, 9, &session.Hud());
    RecordingWnd* rootLow = Add("root low", 0, 0, 10, 10, 1);
    RecordingWnd* rootHigh = Add("root high", 0, 0, 10, 10, 9);
    // Hiding a window does not take it out of a broadcast: it is still asked in its place by
    // depth, and further down it even takes the event.
    rootHigh->SetHidden(true, false);
    EXPECT_FALSE(Router().PostCommand(3));
    EXPECT_EQ(log, (Log{"hud high event 3", "hud low event 3", "root high event 3", "root low event 3"}));
    rootLow->takesEvents = true;
    rootHigh->takesEvents = true;
    log.clear();
    EXPECT_TRUE(Router().BroadcastEvent(4));
    // Both root windows would take it, but the higher one is asked first and ends the walk, so the
    // lower one adds nothing after it.
    EXPECT_EQ(log.back(), "root high event 4");
}

TEST_F(InputRouterTest, AScreenRegisteredClosesThePopupsAndOneThatClosedItselfIsForgotten)
{
    LiveSession session(session_, Router());
    auto* first = new RecordingWnd(log, "first", 0, 0, 10, 10);
    root_.Add(first, false);
    Router().ShowPopupMenu(0, 0, {{"x", 1}});
    Router().RegisterScreen(first);
    EXPECT_EQ(Router().GetCurrentScreen(), first);
    EXPECT_TRUE(Router().GetScreenFlag());
    EXPECT_EQ(Router().PopupList(), nullptr) << "a new screen closes the pop-ups";
    // Replacing the screen closes the old one. It remains readable on the next line because its
    // list has not flushed deletions yet.
    Router().SetCurrentScreen(nullptr, false);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_TRUE(log.empty()) << "the session hears of screens once they are part of it";

    auto* second = new RecordingWnd(log, "second", 0, 0, 10, 10);
    root_.Add(second, false);
    Router().RegisterScreen(second);
    second->Close();
    // Destroys the screen behind the router's back. The router has to have forgotten it by now,
    // since the last call would otherwise try to close a window that no longer exists.
    root_.FlushDeletes();
    EXPECT_EQ(Router().GetCurrentScreen(), nullptr) << "a screen that closed itself and went is forgotten";
    Router().SetCurrentScreen(nullptr, false);
}

TEST_F(InputRouterTest, TheHintWindowStaysOnScreenAndGoesForItsOwnerOrAnyClick)
{
    // Looks the hint up in the root list, where it stands when there is no session. Closed ones
    // are skipped, because they remain in the list until deletions are flushed.
    auto hint = [this]() -> Wnd* {
        for (Brisk::DrawListElement* element : root_.Elements())
            if (auto* text = dynamic_cast<TooltipWnd*>(element); text && !text->IsClosed())
                return text;
        return nullptr;
    };
    // The requested place is four pixels from the right edge and eight from the bottom of a 1024
    // by 768 list, so the hint has to be moved to fit. The 5 is the owner's number, which a later
    // hide must match.
    Router().ShowTooltipWnd(1020, 760, "Fuel cells", 5, 0);
    Wnd* shown = hint();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetZ(), InputRouter::kTooltipDepth);
    EXPECT_LE(shown->GetX() + shown->GetWidth(), Router().GetScreenWidth());
    EXPECT_LE(shown->GetY() + shown->GetHeight(), Router().GetScreenHeight());
    Router().HideTooltipWnd(6);
    EXPECT_EQ(hint(), shown) << "another owner's hide leaves it";
    Router().HideTooltipWnd(5);
    EXPECT_EQ(hint(), nullptr);

    Router().ShowTooltipWnd(10, 10, "Shields", 5, 0);
    // The pointer is now over the hint's own area. If that closed it, a hint would vanish as soon
    // as the pointer reached it; only the press below does so.
    Router().OnMouseMove(12, 12);
    EXPECT_NE(hint(), nullptr) << "the hint does not take the pointer";
    Router().OnRButtonDown(12, 12);
    EXPECT_EQ(hint(), nullptr);
}

// The pop-ups and the hint are windows of a draw list, which may close and destroy them
// without the router: the router reaches none of them afterwards and opens new ones.
TEST_F(InputRouterTest, PopupsAndTheHintDestroyedByTheirListAreNotReachedAgain)
{
    LiveSession session(session_, Router());
    // Counts open hints in both lists, so the result does not depend on which one the router used,
    // and a hint left behind in the other list would show up.
    auto hints = [&] {
        int open = 0;
        for (Brisk::DrawList* list : {&root_, &session.Hud()})
            for (Brisk::DrawListElement* element : list->Elements())
                if (auto* text = dynamic_cast<TooltipWnd*>(element); text && !text->IsClosed())
                    ++open;
        return open;
    };
    Router().ShowTooltipWnd(10, 10, "Fuel cells", 5, 0);
    Router().ShowPopupMenu(100, 100, {{"x", 1}});
    Router().ShowPopupSlider(0, 200, 200, 0.25f);
    ASSERT_EQ(hints(), 1);
    ListWnd* menu = Router().PopupList();
    SliderWnd* slider = Router().PopupSlider();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(slider, nullptr);

    // Closed directly and not through the router, as a draw list or the window itself might do it.
    menu->Close();
    slider->Close();
    for (Brisk::DrawList* list : {&root_, &session.Hud()})
        for (Brisk::DrawListElement* element : list->Elements())
            if (auto* text = dynamic_cast<TooltipWnd*>(element))
                text->Close();
    EXPECT_EQ(Router().PopupList(), nullptr) << "a closed menu is gone at once";
    EXPECT_EQ(Router().PopupSlider(), nullptr);
    // From here on the menu, the slider and the hint are destroyed, and the two local pointers are
    // addresses only.
    root_.FlushDeletes();
    session.Hud().FlushDeletes();

    Router().HideTooltipWnd(5);
    Router().ClosePopup();
    Router().ClosePopupsOutside(900, 700);
    // The router may compare these addresses with the menu and slider it holds, but must not read
    // through them. As it holds neither now, both calls answer false.
    EXPECT_FALSE(Router().OnPopupSelection(menu, 0)) << "a menu gone takes no selection";
    EXPECT_FALSE(Router().OnPopupSlider(slider, 0.5f, 0));

    Router().ShowTooltipWnd(20, 20, "Shields", 6, 0);
    Router().ShowPopupMenu(100, 100, {{"y", 2}});
    // Exactly one: the new hint opened for owner 6, and the destroyed one for owner 5 left nothing
    // behind.
    EXPECT_EQ(hints(), 1);
    EXPECT_NE(Router().PopupList(), nullptr);
    Router().HideTooltipWnd(6);
    EXPECT_EQ(hints(), 0);
    Router().ClosePopup();
}

// In the game world the hint stands in the heads-up list, drawn over the side bars
// and panels there, not under them in the main list.
TEST_F(InputRouterTest, InTheGameWorldTheHintStandsInTheHeadsUpList)
{
    LiveSession session(session_, Router());
    auto hintIn = [](Brisk::DrawList& list) -> TooltipWnd* {
        for (Brisk::DrawListElement* element : list.Elements())
            if (auto* text = dynamic_cast<TooltipWnd*>(element); text && !text->IsClosed())
                return text;
        return nullptr;
    };
    // The same call that fills the root list without a session puts the hint in the HUD list here,
    // so code looking for an open hint has to know whether a session is present.
    Router().ShowTooltipWnd(700, 20, "Open location display", 5, 0);
    TooltipWnd* hint = hintIn(session.Hud());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hintIn(root_), nullptr);
    EXPECT_GT(hint->GetZ(), InfoBar::kLayer);
    Router().HideTooltipWnd(5);
    EXPECT_EQ(hintIn(session.Hud()), nullptr);
}

TEST_F(InputRouterTest, CharactersAndButtonPressesRestoreTheActivityAllowance)
{
    struct Case {
        const char* event;
        std::function<void(InputRouter&)> send;
        bool restores;
    };
    const std::vector<Case> cases = {
        {"character", [](InputRouter& r) { r.OnChar('a'); }, true},
        {"left press", [](InputRouter& r) { r.OnLButtonDown(5, 5); }, true},
        {"right press", [](InputRouter& r) { r.OnRButtonDown(5, 5); }, true},
        {"move", [](InputRouter& r) { r.OnMouseMove(5, 5); }, false},
        {"key", [](InputRouter& r) { r.OnKeyDown('A'); }, false},
        {"left release", [](InputRouter& r) { r.OnLButtonUp(5, 5); }, false},
    };
    for (const Case& c : cases) {
        // A value that no restoring event would produce, so an untouched allowance can be
        // recognised. It is negative to show that an allowance already used up is restored in full
        // as well.
        Router().SetActivitySeconds(-120.0f);
        c.send(Router());
        EXPECT_EQ(Router().ActivitySeconds(), c.restores ? InputRouter::kActivitySeconds : -120.0f) << c.event;
    }
}

TEST_F(InputRouterTest, ThePointerIsIdleFromHalfASecondToFiveSecondsAfterItMoved)
{
    const std::vector<std::pair<uint32_t, bool>> cases = {{0, false}, {500, false}, {501, true}, {4999, true}, {5000, false}};
    for (const auto& [rest, idle] : cases) {
        // Two moves make sure the pointer really changes place. The 500 case ends at x = 1 and the
        // 501 case begins there (501 % 100 = 1), so its first move is no change; the second, to x
        // = 2, is what restarts the rest time.
        Router().OnMouseMove(int32_t(rest % 100), 10);
        Router().OnMouseMove(int32_t(rest % 100) + 1, 10);
        clock_.Advance(rest);
        EXPECT_EQ(Router().IsMouseIdle(), idle) << rest << " ms";
        // Repeats the last position. If the router restarted its rest time on the event and not on
        // a change of place, the 501 and 4999 cases would no longer be idle here.
        Router().OnMouseMove(int32_t(rest % 100) + 1, 10);
        EXPECT_EQ(Router().IsMouseIdle(), idle) << "an event without a move keeps the rest";
    }
}

TEST_F(InputRouterTest, TheToolkitReachesTheRouterThroughEachWindowManagerRole)
{
    // The fixture's router has registered itself for these roles on construction; the test
    // installs nothing. Each comparison converts this pointer to the role's base class, so it
    // holds even where that base lies at another offset within the router.
    const InputRouter* router = &Router();
    EXPECT_EQ(Brisk::ServiceSlot<MouseCapture>::Get(), router);
    EXPECT_EQ(Brisk::ServiceSlot<KeyboardFocus>::Get(), router);
    EXPECT_EQ(Brisk::ServiceSlot<PointerState>::Get(), router);
    EXPECT_EQ(Brisk::ServiceSlot<PopupMenus>::Get(), router);
    EXPECT_EQ(Brisk::ServiceSlot<ScreenRegistry>::Get(), router);
    EXPECT_EQ(Brisk::ServiceSlot<UiScreen>::Get(), router);
    EXPECT_EQ(Brisk::ServiceSlot<LinkHost>::Get(), router);
}

}  // namespace

}  // namespace FileInputRouterTest

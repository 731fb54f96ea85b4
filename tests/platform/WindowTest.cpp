/*
 * Checks how a window turns SDL events into its own messages: keys, characters, pointer, wheel,
 * focus, close and quit, and how it is created and recreated. Each test queues events through the
 * feed, takes messages from the window, and compares kinds, values and order. Held keys are part
 * of the window's state and change as messages are taken, not as events are queued, so the place
 * of an IsKeyDown check among the takes matters. Events for another window's id must produce
 * nothing.
 */
#include "platform/video/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "tests/support/SdlEventFeed.h"

namespace {

using namespace Platform;

// A real main window under SDL's dummy video driver; the tests feed its queue with
// real SDL events, as the video driver would.
class WindowTest : public ::testing::Test {
protected:
    // Also called directly by the wheel test, where it replaces the window and the feed in the
    // middle of a test.
    void SetUp() override
    {
        WindowOptions options;
        // The byte 0xE9 is e acute in Windows-1252 and not valid UTF-8 by itself, so the title has
        // to be converted for SDL.
        options.title = "Test \xE9";
        options.width = 320;
        options.height = 240;
        std::string error;
        window_ = Window::Create(options, error);
        ASSERT_TRUE(window_) << error;
        // The feed is bound to the native window, so it is made after it and made anew whenever
        // that window changes.
        feed_ = std::make_unique<KvTest::SdlEventFeed>(window_->Native());
        id_ = feed_->WindowId();
        TakeAll();  // whatever the driver announced on creation
    }

    // The fixture's feed, failing the test when SDL refuses an event.
    void Key(bool down, SDL_Scancode scancode, SDL_Keycode sym, uint16_t mod = 0, bool repeat = false)
    {
        // ASSERT leaves only this helper; the calling test runs on with the failure recorded. The
        // same holds for the helpers below.
        ASSERT_TRUE(feed_->Key(down, scancode, sym, repeat, mod)) << SDL_GetError();
    }
    // The default id of 0 reaches the fixture's own window; a test passes id_ + 1 to address
    // another.
    void Text(const char* utf8, uint32_t windowId = 0) { ASSERT_TRUE(feed_->Text(utf8, windowId)) << SDL_GetError(); }
    void Motion(int x, int y) { ASSERT_TRUE(feed_->Motion(x, y)) << SDL_GetError(); }
    void Button(bool down, uint8_t button, int x, int y) { ASSERT_TRUE(feed_->Button(down, x, y, button)) << SDL_GetError(); }
    void Wheel(float notches, bool flipped = false) { ASSERT_TRUE(feed_->Wheel(notches, flipped)) << SDL_GetError(); }
    void WindowEvent(uint8_t kind, uint32_t windowId = 0) { ASSERT_TRUE(feed_->WindowEvent(kind, windowId)) << SDL_GetError(); }

    // Takes messages until none is left, which also brings the held keys up to date with
    // everything queued so far.
    std::vector<Message> TakeAll()
    {
        std::vector<Message> messages;
        Message message;
        while (window_->TakeMessage(message))
            messages.push_back(message);
        return messages;
    }

    // With nothing queued the failure is recorded and the test goes on with a message that holds
    // no event.
    Message TakeOne()
    {
        Message message;
        EXPECT_TRUE(window_->TakeMessage(message));
        return message;
    }

    // Declared before the feed, so it is destroyed after it: the feed never outlives the window it
    // was made for.
    std::unique_ptr<Window> window_;
    std::unique_ptr<KvTest::SdlEventFeed> feed_;
    uint32_t id_ = 0;
};

TEST_F(WindowTest, KeyPressArrivesAsVirtualKeyThenCharacterOneMessagePerCall)
{
    // All three events are queued before the first is taken, so the checks below can tell queued
    // from delivered.
    Key(true, SDL_SCANCODE_A, SDLK_a);
    Text("a");
    Key(false, SDL_SCANCODE_A, SDLK_a);

    Message m = TakeOne();
    EXPECT_EQ(m.kind, MessageKind::KeyDown);
    EXPECT_EQ(m.key, 0x41);
    EXPECT_FALSE(m.repeat);
    // The release is already waiting in the queue, yet the key counts as held until its KeyUp is
    // taken.
    EXPECT_TRUE(window_->IsKeyDown(0x41));

    m = TakeOne();
    EXPECT_EQ(m.kind, MessageKind::Char);
    EXPECT_EQ(m.key, 'a');
    EXPECT_TRUE(window_->IsKeyDown(0x41));

    m = TakeOne();
    EXPECT_EQ(m.kind, MessageKind::KeyUp);
    EXPECT_EQ(m.key, 0x41);
    EXPECT_FALSE(window_->IsKeyDown(0x41));
    // Three events gave exactly three messages.
    EXPECT_FALSE(window_->TakeMessage(m));
}

TEST_F(WindowTest, ModifierSidesAreHeldApartButSentAsOneNumber)
{
    // Modifiers produce no characters: two presses give two messages.
    Key(true, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    Key(true, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_RSHIFT);
    auto messages = TakeAll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].key, VirtualKey::Shift);
    EXPECT_EQ(messages[1].key, VirtualKey::Control);
    // The number without a side is held while either side is; the numbers with a side tell which
    // one. The message itself carries only the former.
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::Shift));
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::RightShift));
    EXPECT_FALSE(window_->IsKeyDown(VirtualKey::LeftShift));
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::Control));
    EXPECT_FALSE(window_->IsKeyDown(VirtualKey::Menu));

    Key(false, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    messages = TakeAll();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::KeyUp);
    EXPECT_EQ(messages[0].key, VirtualKey::Shift);
    EXPECT_FALSE(window_->IsKeyDown(VirtualKey::Shift));
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::Control));
    // Numbers that name no key read as not held.
    EXPECT_FALSE(window_->IsKeyDown(-1));
    EXPECT_FALSE(window_->IsKeyDown(0x1003));
}

TEST_F(WindowTest, ControlKeysTypeTheirCharactersUnlessAltIsHeld)
{
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        int key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
        {SDL_SCANCODE_TAB, SDLK_TAB, 9},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
    };
    // No text event is fed here, so each character comes from the key press itself. Press, repeat
    // and release give five messages: KeyDown, Char, KeyDown, Char, KeyUp.
    for (const Case& c : cases) {
        Key(true, c.scancode, c.sym);
        Key(true, c.scancode, c.sym, 0, true);
        Key(false, c.scancode, c.sym);
        auto messages = TakeAll();
        ASSERT_EQ(messages.size(), 5u) << c.key;
        EXPECT_EQ(messages[0].kind, MessageKind::KeyDown);
        EXPECT_EQ(messages[0].key, c.key);
        EXPECT_EQ(messages[1].kind, MessageKind::Char);
        EXPECT_EQ(messages[1].key, c.key);
        // The held key's second KeyDown is marked as a repeat and types its character again.
        EXPECT_TRUE(messages[2].repeat);
        EXPECT_EQ(messages[3].kind, MessageKind::Char);
        EXPECT_EQ(messages[4].kind, MessageKind::KeyUp);

        // With Alt held the same key gives no Char, which leaves four messages: Alt down, key
        // down, key up, Alt up.
        Key(true, SDL_SCANCODE_LALT, SDLK_LALT);
        Key(true, c.scancode, c.sym, KMOD_LALT);
        Key(false, c.scancode, c.sym, KMOD_LALT);
        Key(false, SDL_SCANCODE_LALT, SDLK_LALT);
        messages = TakeAll();
        ASSERT_EQ(messages.size(), 4u) << c.key;
        for (const Message& m : messages)
            EXPECT_NE(m.kind, MessageKind::Char) << c.key;
        // Index 0 is the Alt press, so the key itself comes at 1.
        EXPECT_EQ(messages[1].key, c.key);
    }
}

TEST_F(WindowTest, TypedTextArrivesAsWindows1252Bytes)
{
    // One text event of nine UTF-8 bytes becomes four messages, one for each character, not for
    // each byte.
    Text("e\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5");  // e, e acute, euro sign, a character the code page lacks
    auto messages = TakeAll();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].key, 'e');
    // Bytes above 0x7F arrive as positive numbers. A signed char widened as it is would give -23
    // here.
    EXPECT_EQ(messages[1].key, 0xE9);
    EXPECT_EQ(messages[2].key, 0x80);
    EXPECT_EQ(messages[3].key, '?');
    for (const Message& m : messages)
        EXPECT_EQ(m.kind, MessageKind::Char);

    // Alt makes menu keys, AltGr (right Alt) types.
    Key(true, SDL_SCANCODE_LALT, SDLK_LALT);
    // Typed under left Alt, so it gives no message. The four below are Alt down, Alt up, right Alt
    // down and the euro sign.
    Text("x");
    Key(false, SDL_SCANCODE_LALT, SDLK_LALT);
    Key(true, SDL_SCANCODE_RALT, SDLK_RALT);
    Text("\xE2\x82\xAC");
    messages = TakeAll();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[3].kind, MessageKind::Char);
    EXPECT_EQ(messages[3].key, 0x80);

    Text("z", id_ + 1);  // another window's typing
    EXPECT_TRUE(TakeAll().empty());
}

TEST_F(WindowTest, LettersFollowTheLayoutOtherKeysTheirPosition)
{
    // A letter takes its number from the layout's symbol, even where the key's position holds
    // another letter or a punctuation mark: the semicolon position gives 'M'. A key whose symbol
    // is no letter keeps the number of its position.
    Key(true, SDL_SCANCODE_Q, SDLK_a);  // the A of a French keyboard
    Key(true, SDL_SCANCODE_1, SDLK_AMPERSAND);  // its 1 key types '&' but is still key '1'
    Key(true, SDL_SCANCODE_SEMICOLON, SDLK_m);
    auto messages = TakeAll();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].key, 'A');
    EXPECT_EQ(messages[1].key, '1');
    EXPECT_EQ(messages[2].key, 'M');
}

TEST_F(WindowTest, KeypadFollowsNumLockAndIsReleasedAsItWentDown)
{
    Key(true, SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM);
    // The release must carry the number the press had. Translated anew it would be Home, and
    // Numpad 7 would stay held for good.
    Key(false, SDL_SCANCODE_KP_7, SDLK_KP_7, 0);  // Num Lock switched off meanwhile
    Key(true, SDL_SCANCODE_KP_7, SDLK_KP_7, 0);
    auto messages = TakeAll();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].key, VirtualKey::Numpad0 + 7);
    EXPECT_EQ(messages[1].kind, MessageKind::KeyUp);
    EXPECT_EQ(messages[1].key, VirtualKey::Numpad0 + 7);
    // A new press follows the current Num Lock state.
    EXPECT_EQ(messages[2].key, VirtualKey::Home);
    EXPECT_FALSE(window_->IsKeyDown(VirtualKey::Numpad0 + 7));
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::Home));
}

TEST_F(WindowTest, MouseCoordinatesAreSignedAndButtonsAreHeldKeys)
{
    // The pointer can lie left of or above the client area. Read as an unsigned 16-bit value, -5
    // would become 65531.
    Motion(-5, -7);
    Button(true, SDL_BUTTON_RIGHT, -3, 400);
    Button(true, SDL_BUTTON_X2, 10, 20);
    auto messages = TakeAll();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].kind, MessageKind::MouseMove);
    EXPECT_EQ(messages[0].x, -5);
    EXPECT_EQ(messages[0].y, -7);
    EXPECT_EQ(messages[1].kind, MessageKind::ButtonDown);
    EXPECT_EQ(messages[1].button, MouseButton::Right);
    EXPECT_EQ(messages[1].x, -3);
    EXPECT_EQ(messages[1].y, 400);
    EXPECT_EQ(messages[2].button, MouseButton::Extra2);
    // Buttons share the held state with the keys, under their own virtual key numbers.
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::RightButton));
    EXPECT_TRUE(window_->IsKeyDown(VirtualKey::ExtraButton2));
    EXPECT_FALSE(window_->IsKeyDown(VirtualKey::LeftButton));

    Button(false, SDL_BUTTON_RIGHT, 1, 2);
    messages = TakeAll();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::ButtonUp);
    EXPECT_FALSE(window_->IsKeyDown(VirtualKey::RightButton));
}

// A picture scaled into the window (full screen on a wider desktop): the pointer
// reports the game pixel under it, and past the picture's edges beyond the game's.
TEST_F(WindowTest, PointerPositionsAreGamePixelsOfTheScaledPicture)
{
    // The picture is 1440 x 1080 and starts at column 240, so one game pixel covers 1.40625 window
    // pixels.
    window_->SetViewport(Viewport::Fit(1024, 768, 1920, 1080));
    struct Case {
        int windowX, windowY, gameX, gameY;
    };
    // Positions round down, also below zero: window column 100 is 140 left of the picture, -99.6
    // game pixels, and gives -100. Column 1700 gives 1038, past the game's last column 1023.
    const Case cases[] = {{960, 540, 512, 384}, {240, 0, 0, 0}, {1679, 1079, 1023, 767}, {100, 1079, -100, 767}, {1700, 10, 1038, 7}};
    for (const Case& c : cases) {
        // Move, press and release each carry a position, and all three must be converted alike.
        Motion(c.windowX, c.windowY);
        Button(true, SDL_BUTTON_LEFT, c.windowX, c.windowY);
        Button(false, SDL_BUTTON_LEFT, c.windowX, c.windowY);
        const auto messages = TakeAll();
        ASSERT_EQ(messages.size(), 3u);
        for (const Message& m : messages) {
            EXPECT_EQ(m.x, c.gameX) << "window " << c.windowX << "," << c.windowY;
            EXPECT_EQ(m.y, c.gameY) << "window " << c.windowX << "," << c.windowY;
        }
    }
    // Without a scaled picture the window's pixels are the game's.
    window_->SetViewport(Viewport{});
    // The same column gave 512 under the scaled picture.
    Motion(960, 540);
    EXPECT_EQ(TakeOne().x, 960);
}

TEST_F(WindowTest, WheelDeliversWholeNotchesOf120AddingUpSmallSteps)
{
    struct Case {
        const char* name;
        // Steps are fractions of a notch and deltas count 120 to the notch. Steps of 0.4 reach 1.2
        // at the third, which sends 120 and keeps 0.2; the fifth brings the rest to 1.0 and sends
        // the second 120.
        std::vector<float> steps;
        bool flipped;
        // One entry for each message: three notches in one event make a single delta of 360. In
        // the last case the half notch forward is dropped on turning, so two half steps back make
        // a full -120; had it been kept, they would reach only half a notch.
        std::vector<int> deltas;
    };
    const Case cases[] = {
        {"one notch", {1.0f}, false, {120}},
        {"three notches at once", {3.0f}, false, {360}},
        {"one notch back", {-1.0f}, false, {-120}},
        {"flipped", {1.0f}, true, {-120}},
        {"quarters add up", {0.25f, 0.25f, 0.25f, 0.25f}, false, {120}},
        {"the rest is kept", {0.4f, 0.4f, 0.4f, 0.4f}, false, {120}},
        {"two notches in steps of 0.4", {0.4f, 0.4f, 0.4f, 0.4f, 0.4f}, false, {120, 120}},
        {"turning back forgets the rest", {0.5f, -0.5f, -0.5f}, false, {-120}},
    };
    for (const Case& c : cases) {
        // A fresh window, so no rest of the previous case counts.
        SetUp();
        // The wheel helper passes no position; the messages report the place of this last motion.
        Motion(30, 40);
        TakeAll();
        for (float step : c.steps)
            Wheel(step, c.flipped);
        std::vector<int> deltas;
        for (const Message& m : TakeAll()) {
            ASSERT_EQ(m.kind, MessageKind::MouseWheel);
            EXPECT_EQ(m.x, 30);
            EXPECT_EQ(m.y, 40);
            deltas.push_back(m.wheelDelta);
        }
        EXPECT_EQ(deltas, c.deltas) << c.name;
    }
}

TEST_F(WindowTest, ActivationCloseQuitPaintAndLeave)
{
    Key(true, SDL_SCANCODE_W, SDLK_w);
    // Losing the focus releases the held keys without sending a KeyUp: only the press and the
    // Activate message arrive.
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    auto messages = TakeAll();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Activate);
    EXPECT_FALSE(messages[1].active);
    EXPECT_FALSE(window_->IsForeground());
    EXPECT_FALSE(window_->IsKeyDown('W'));  // its release will not be seen

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    WindowEvent(SDL_WINDOWEVENT_EXPOSED);
    WindowEvent(SDL_WINDOWEVENT_LEAVE);
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Addressed to another window, so six events give five messages.
    WindowEvent(SDL_WINDOWEVENT_CLOSE, id_ + 1);
    // Quit belongs to the whole program and needs no window, hence the static call.
    ASSERT_TRUE(KvTest::SdlEventFeed::Quit());
    messages = TakeAll();
    ASSERT_EQ(messages.size(), 5u);
    // The close and quit requests jump the queue; the rest keep their order.
    EXPECT_EQ(messages[0].kind, MessageKind::Close);
    EXPECT_EQ(messages[1].kind, MessageKind::Quit);
    EXPECT_EQ(messages[2].kind, MessageKind::Activate);
    EXPECT_TRUE(messages[2].active);
    EXPECT_TRUE(window_->IsForeground());
    EXPECT_EQ(messages[3].kind, MessageKind::Paint);
    EXPECT_EQ(messages[4].kind, MessageKind::MouseLeave);
}

TEST_F(WindowTest, ClientAreaHasTheAskedSize)
{
    EXPECT_EQ(window_->ClientWidth(), 320);
    EXPECT_EQ(window_->ClientHeight(), 240);

    // The old window is gone before the full-screen one is made. The feed still belongs to the old
    // one and is not used again in this test.
    window_.reset();
    WindowOptions options;
    options.fullScreen = true;
    options.width = 400;
    options.height = 300;
    std::string error;
    window_ = Window::Create(options, error);
    ASSERT_TRUE(window_) << error;
    EXPECT_EQ(window_->ClientWidth(), 400);
    // Full screen here means a window without a border at the desktop's corner, in the size that
    // was asked for.
    EXPECT_EQ(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS, static_cast<uint32_t>(SDL_WINDOW_BORDERLESS));
    // Starting at -1 makes sure the zeros below were really written.
    int x = -1, y = -1;
    SDL_GetWindowPosition(window_->Native(), &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(WindowTest, ARecreatedWindowIsOfTheOtherKindAndForgetsTheOldOnesInput)
{
    Key(true, SDL_SCANCODE_A, SDLK_a);
    EXPECT_EQ(TakeOne().kind, MessageKind::KeyDown);
    Key(false, SDL_SCANCODE_A, SDLK_a);  // queued for the old window, never taken

    WindowOptions options;
    options.fullScreen = true;
    options.width = 400;
    options.height = 300;
    std::string error;
    // The Window object stays and its native SDL window is replaced, so whatever was held from
    // Native() before this is stale.
    ASSERT_TRUE(window_->Recreate(options, error)) << error;
    EXPECT_EQ(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS, static_cast<uint32_t>(SDL_WINDOW_BORDERLESS));
    EXPECT_EQ(window_->ClientWidth(), 400);
    EXPECT_EQ(window_->ClientHeight(), 300);
    EXPECT_FALSE(window_->IsKeyDown(0x41)) << "the key went down in a window that is gone";
    // The new window may announce itself with messages of its own, so only the old key's release
    // is ruled out.
    for (const Message& message : TakeAll())
        EXPECT_NE(message.kind, MessageKind::KeyUp);

    // The new window's input arrives as before.
    KvTest::SdlEventFeed feed(window_->Native());
    ASSERT_TRUE(feed.Key(true, SDL_SCANCODE_B, SDLK_b, false, 0)) << SDL_GetError();
    const Message m = TakeOne();
    EXPECT_EQ(m.kind, MessageKind::KeyDown);
    EXPECT_EQ(m.key, 0x42);

    // Back from full screen to a framed window, through the same object.
    options.fullScreen = false;
    options.width = 320;
    options.height = 240;
    ASSERT_TRUE(window_->Recreate(options, error)) << error;
    EXPECT_EQ(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS, 0u);
    EXPECT_EQ(window_->ClientWidth(), 320);
}

}  // namespace

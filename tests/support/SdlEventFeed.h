#pragma once

#include <SDL.h>
#include <cstdint>

namespace KvTest {

// Feeds real SDL events for one window into SDL's queue, as a video driver would:
// keys by scancode and key symbol, typed text, mouse presses, releases, moves and
// wheel turns, window events. Each answers whether SDL took the event; a non-zero
// `windowId` addresses another window than the feed's own.
class SdlEventFeed {
public:
    // The mouse the feed's pointer events come from, told apart from a real one.
    static constexpr uint32_t kMouseId = 0xFEEDu;

    explicit SdlEventFeed(SDL_Window* window) : id_(SDL_GetWindowID(window)) {}

    // An event filter (SDL_SetEventFilter) that lets through only the feed's pointer
    // events: under a real display the real pointer reports too (the window that maps
    // under it is entered, at a moment of the X server's choosing), and its moves would
    // land in the middle of a test's drag.
    static int OnlyFedPointer(void*, SDL_Event* event)
    {
        switch (event->type) {
        case SDL_MOUSEMOTION: return event->motion.which == kMouseId;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event->button.which == kMouseId;
        case SDL_MOUSEWHEEL: return event->wheel.which == kMouseId;
        default: return 1;
        }
    }

    uint32_t WindowId() const { return id_; }

    bool Key(bool down, SDL_Scancode scancode, SDL_Keycode sym, bool repeat = false, uint16_t mod = 0) const
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = id_;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        return Push(event);
    }

    bool Tap(SDL_Scancode scancode, SDL_Keycode sym) const { return Key(true, scancode, sym) && Key(false, scancode, sym); }

    bool Text(const char* utf8, uint32_t windowId = 0) const
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = windowId ? windowId : id_;
        SDL_strlcpy(event.text.text, utf8, sizeof(event.text.text));
        return Push(event);
    }

    bool Button(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT) const
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = id_;
        event.button.which = kMouseId;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        return Push(event);
    }

    bool Motion(int x, int y) const
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = id_;
        event.motion.which = kMouseId;
        event.motion.x = x;
        event.motion.y = y;
        return Push(event);
    }

    bool Wheel(float notches, bool flipped = false) const
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = id_;
        event.wheel.which = kMouseId;
        event.wheel.preciseY = notches;
        event.wheel.y = static_cast<int>(notches);
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return Push(event);
    }

    bool WindowEvent(uint8_t what, uint32_t windowId = 0) const
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId ? windowId : id_;
        event.window.event = what;
        return Push(event);
    }

    static bool Quit()
    {
        SDL_Event event{};
        event.type = SDL_QUIT;
        return Push(event);
    }

private:
    static bool Push(SDL_Event& event) { return SDL_PushEvent(&event) == 1; }

    uint32_t id_;
};

}  // namespace KvTest

#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/input/VirtualKeys.h"
#include "platform/video/Viewport.h"

struct SDL_Cursor;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;
struct SDL_KeyboardEvent;

namespace Platform {

class Surface;
class WindowSystemWait;

enum class MessageKind : uint8_t {
    KeyDown,      // key: virtual-key number (Shift, Control, Menu without side); repeat
    KeyUp,        // key
    Char,         // key: the typed character as a Windows-1252 byte
    MouseMove,    // x, y
    ButtonDown,   // button, x, y
    ButtonUp,     // button, x, y
    MouseWheel,   // wheelDelta, x, y (the last pointer position)
    MouseLeave,   // the pointer left the client area
    Activate,     // active: the window gained or lost the keyboard focus
    Paint,        // the window's contents were exposed and want presenting
    SetCursor,    // the pointer wants its shape set (not sent yet)
    Close,        // the window's close button
    Quit,         // the program is asked to end (a signal, or the session going away)
    ThreadMessage,  // the registered message of a later instance (not sent yet)
};

enum class MouseButton : uint8_t { Left, Right, Middle, Extra1, Extra2 };

enum class PointerShape : uint8_t { Arrow, Hand };

// One message of the main window's queue.
struct Message {
    MessageKind kind = MessageKind::Paint;
    int32_t key = 0;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    int32_t x = 0;  // client-area pixels; negative or past the size while the pointer is captured outside
    int32_t y = 0;
    int32_t wheelDelta = 0;  // multiples of 120, positive away from the player
    bool active = false;
};

struct WindowOptions {
    static constexpr int kAnyPosition = INT_MIN;

    std::string title;  // Windows-1252
    // Full screen: a borderless pop-up at 0,0 (the caller passes the desktop size).
    // Windowed: a captioned window whose client area is width x height.
    bool fullScreen = false;
    int x = kAnyPosition;
    int y = kAnyPosition;
    int width = 1024;
    int height = 768;
};

// The program's main window and its message queue, over SDL2. The queue hands out
// one message per call, translated into what the game's input code expects: key
// numbers are Windows virtual-key numbers (letters follow the keyboard layout, all
// other keys their position), characters are Windows-1252 bytes, and Backspace, Tab,
// Enter and Escape type 8, 9, 13 and 27 as the system's keyboard does (not with Alt
// held, which makes menu keys of them). The window keeps its own table of held keys
// and mouse buttons, updated as messages are taken.
//
// A windowed window may be resized; its picture is then scaled to it (see
// `SetViewport`) and a Paint message asks for it to be presented again.
//
// One window at a time: the queue drops events of other windows. `Create` fails
// (null and an error text) when the video system or the window cannot be made.
class Window {
public:
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
    // Replaces the system window by a new one of the options (full screen and
    // windowed differ in kind, not only in size); this object, its icon and its
    // pointer shapes stay. Messages of the old window and the keys held in it are
    // dropped. Whatever presents into the window must let go of it first and be made
    // again after. False, with the old window kept, when the new one cannot be made.
    bool Recreate(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Takes the next message; false when the queue is empty. A close or quit request
    // jumps the queue: it is answered by the next call however many other messages
    // wait before it, so the program ends promptly even while each message costs a
    // slow frame. Each call pumps the window system's events first, but the first
    // call after `WaitForMessage`, whose wait has just pumped them.
    bool TakeMessage(Message& out);
    // Sleeps `milliseconds` unless a message is queued already (which it leaves for
    // `TakeMessage`): true when one is. One sleep of its own rather than SDL's wait,
    // which polls every millisecond whenever it cannot wait on the system's events
    // (while a joystick is open, say).
    bool SleepUnlessQueued(int milliseconds);
    // Waits at most `milliseconds` for the window system's next event, and answers
    // whether a message is queued (which it leaves for `TakeMessage`). Any event ends
    // the wait, also one that makes no message (another window's, or `Wake`), so the
    // caller looks again at what else it waits for.
    bool WaitForMessage(int milliseconds);
    // Ends the main thread's `WaitForMessage` at once, or the next one if none runs.
    // Safe from any thread; false when the event system refused the wake.
    static bool Wake();

    // Whether a key or mouse button is held, by virtual-key number; Shift, Control
    // and Menu answer for either side.
    bool IsKeyDown(int virtualKey) const;

    // Whether the window has the keyboard focus.
    bool IsForeground() const { return foreground_; }

    // The pointer's shape over the window; false when the system has no such cursor
    // (SDL's dummy driver), which leaves the pointer as it was.
    bool SetPointerShape(PointerShape shape);

    // A pointer shape of the program's own from a 32-bit ARGB picture and its hot
    // spot, kept by the window until it goes: its number for `UsePointerPicture`, or -1
    // when the system makes no such cursor (SDL's dummy driver).
    int AddPointerPicture(const Surface& picture, int hotX, int hotY);
    // Shows a shape made by `AddPointerPicture`; false for an unknown number.
    bool UsePointerPicture(int number);

    // The window's icon from a 32-bit ARGB picture; false when the system refuses it.
    bool SetIcon(const Surface& picture);

    int ClientWidth() const;
    int ClientHeight() const;

    // Where the picture presented into the window lies (the display sets it as it
    // presents); pointer positions are reported in its game pixels. Until one is set,
    // and for one of the window's own size, they are window pixels.
    void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& GetViewport() const { return viewport_; }

    SDL_Window* Native() const { return window_; }

private:
    explicit Window(SDL_Window* window);

    void Translate(const SDL_Event& event);
    void TranslateKey(const SDL_KeyboardEvent& event);
    void TranslateWheel(float notches);
    void Push(MessageKind kind);
    int32_t MapX(int32_t x) const { return viewport_.width > 0 ? viewport_.ToGameX(x) : x; }
    int32_t MapY(int32_t y) const { return viewport_.height > 0 ? viewport_.ToGameY(y) : y; }
    // Moves a close or quit request, translated or still in SDL's queue, to the front.
    bool TakeEndRequest(Message& out);
    bool LeftAltHeld() const { return held_[VirtualKey::LeftMenu]; }

    SDL_Window* window_;
    uint32_t windowId_;
    std::deque<Message> pending_;
    std::array<bool, VirtualKey::Count> held_{};
    std::array<uint8_t, 512> keyOfScancode_{};  // the number a held key went down as
    bool foreground_ = false;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    int32_t wheelRest_ = 0;  // 120ths of a notch not yet delivered
    Viewport viewport_;
    // The last wait pumped SDL's events and nothing has been taken since: the next
    // end-request check looks at SDL's queue without pumping again.
    bool pumpedByWait_ = false;
    // Requests handed out ahead of their place in SDL's queue, dropped when reached.
    int closesAhead_ = 0;
    int quitsAhead_ = 0;
    std::array<SDL_Cursor*, 2> cursors_{};  // by shape, made on first use
    std::vector<SDL_Cursor*> pictureCursors_;
    struct IconDeleter {
        void operator()(SDL_Surface* icon) const;
    };
    std::unique_ptr<SDL_Surface, IconDeleter> icon_;
    // The sleep on the window system's own connection, where the driver has one.
    std::unique_ptr<WindowSystemWait> systemWait_;
};

}  // namespace Platform

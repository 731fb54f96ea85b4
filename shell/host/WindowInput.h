#pragma once

#include <cstdint>
#include <functional>

class InputRouter;

// The main window's input on its way into the client: the start-up takes what it
// needs first (a key or a click that skips the intro is used up by it), the input
// router the composition root attached takes the rest, and the keys no window and no
// session took go to the HUD's hot keys. It also keeps where the pointer last was in
// the window, for the session's controls, and carries out the window's close button
// and its activation.
//
// Without an attached router (before it exists, or in a test without one) each event
// is written to "debug.log" as not handled and answers false; the HUD's keys still
// run. A router that goes away takes the game world with it first. A hook left
// empty is a fault of the owner: every hook is called as it stands.
class WindowInput final {
public:
    struct Hooks {
        // Whether a key or click now only skips the intro, and the skip itself.
        std::function<bool()> introTakesInput;
        std::function<void()> skipIntro;
        // The HUD's hot keys and Escape, for the keys the router did not take.
        std::function<bool(int32_t key)> hudKeyDown;
        std::function<bool(int32_t key)> hudKeyUp;
        // The main window became the foreground window or stopped being it.
        std::function<void(bool foreground)> setForeground;
        // Whether the client runs full screen (only then an activation reaches the router).
        std::function<bool()> fullScreen;
        // The game world is left (its session holds the router's keys and screens).
        std::function<void()> leaveWorld;
        // The close button: the game and login-server connections are dropped, the
        // sounds stopped, the main loop's quit posted.
        std::function<void()> dropConnections;
        std::function<void()> stopSounds;
        std::function<void()> postQuit;
    };

    explicit WindowInput(Hooks hooks);
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // The input router the composition root made over the root draw list; null before
    // it exists and after it went. A different router replacing an attached one takes
    // the game world with it first.
    void AttachInputRouter(InputRouter* input);
    InputRouter* Router() const { return router_; }

    // The window's close button: connections dropped, sounds stopped, quit posted.
    void OnCloseRequest();
    bool OnKeyDown(int32_t key);
    bool OnKeyUp(int32_t key);
    bool OnChar(int32_t character);
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnLButtonDown(int32_t x, int32_t y);
    bool OnLButtonUp(int32_t x, int32_t y);
    bool OnRButtonDown(int32_t x, int32_t y);
    bool OnRButtonUp(int32_t x, int32_t y);
    bool OnMouseWheel(int32_t delta, int32_t x, int32_t y);
    void OnActivate(bool active);
    void OnPointerLeft();

    // Where the pointer was last seen: in the window since its last move there, until
    // it left.
    bool PointerInWindow() const { return pointerInWindow_; }
    int32_t PointerX() const { return pointerX_; }
    int32_t PointerY() const { return pointerY_; }

private:
    // The attached router, or null after a "not handled" line naming the call.
    InputRouter* RouterFor(const char* call) const;

    Hooks hooks_;
    InputRouter* router_ = nullptr;
    bool pointerInWindow_ = false;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
};

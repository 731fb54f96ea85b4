#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace Brisk {
class SpriteRegistry;
}
namespace Platform {
class Window;
}

// The program's window as the player chooses it: full screen or windowed, and the
// cursor pictures the windows pick for the pointer. The toggle notes the new mode in
// the configuration file, releases every surface, makes the window again in the other
// mode and the display's surfaces at the new size, and asks the server to put the
// player back where they were; the client's part (the game world leaving, a new root
// draw list for the input router) comes through the hooks, each one call.
//
// A window of the other kind that cannot be made leaves the old one in its mode. With
// no window attached the toggle only notes the mode in the file and logs that nothing
// handled it; a cursor picture that is missing, or a handle out of range, leaves the
// pointer as it is (`ShowCursorPicture` answers false). Every hook must be given.
class DisplayMode {
public:
    // The cursor pictures, by handle: 0 the normal pointer, then the pointers the
    // windows choose (see `ShowCursorPicture`), each in "data\cursors\cursorN.png".
    static constexpr int kCursorCount = 8;

    struct Hooks {
        // The game world leaves: its heads-up list hangs under the root list that goes.
        std::function<void()> leaveWorld;
        // A new root draw list at the new screen size, handed to the input router.
        std::function<void()> remakeRootList;
        // A line for "debug.log" (written only while the client logs).
        std::function<void(const std::string& line)> log;
    };

    // `configName` is the configuration file the chosen mode is noted in; `sprites`
    // (may be null) has its surfaces released and made again around the toggle.
    DisplayMode(const char* configName, Brisk::SpriteRegistry* sprites, Hooks hooks);
    DisplayMode(const DisplayMode&) = delete;
    DisplayMode& operator=(const DisplayMode&) = delete;

    // The window the toggle re-creates and the cursors belong to; the start-up
    // attaches it once it exists (the cursors are then loaded into it) and detaches
    // it (null) before it goes.
    void AttachWindow(Platform::Window* window);
    // Shows cursor picture `handle` (0..7) as the pointer; false when that picture is
    // missing or the system shows no cursors of its own (the pointer stays).
    bool ShowCursorPicture(int handle);

    // Switches between full screen and windowed: the configuration file notes the new
    // mode, the window, the display's surfaces and the root draw list are made again,
    // and the server is asked to put the player back where they were.
    void ToggleFullScreen();
    // The toggle at the end of the next update (from the options screen).
    void RequestFullScreenToggle() { toggleRequested_ = true; }
    bool IsFullScreenToggleRequested() const { return toggleRequested_; }
    // The end of an update: the requested toggle runs.
    void RunRequestedToggle();
    bool IsFullScreenToggleRunning() const { return toggleRunning_; }
    // From the toggle until the game world is entered again (`EndReentryAfterToggle`).
    bool IsReentryAfterTogglePending() const { return reentryAfterToggle_; }
    void EndReentryAfterToggle() { reentryAfterToggle_ = false; }

    bool IsFullScreen() const { return fullScreen_; }
    // The mode the configuration chose, before the window is made.
    void SetFullScreen(bool on) { fullScreen_ = on; }

private:
    const char* configName_;
    Brisk::SpriteRegistry* sprites_;
    Hooks hooks_;
    Platform::Window* window_ = nullptr;
    std::array<int, kCursorCount> cursorNumbers_{};
    bool fullScreen_ = true;
    bool toggleRequested_ = false;
    bool toggleRunning_ = false;
    bool reentryAfterToggle_ = false;
};

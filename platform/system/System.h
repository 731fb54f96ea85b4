#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

class Window;

// The operating-system version the game's code branches on. This system answers
// major version 10 with a non-zero build, so the display takes the windowed and
// desktop-full-screen path (no display-mode switching) and the launcher starts the
// client as a process of its own.
struct OsVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
};
OsVersion GetOsVersion();

// A stable 32-bit value that tells this machine from others, derived from the
// systemd machine id (/etc/machine-id, else /var/lib/dbus/machine-id). The id itself
// is private to the machine, so only a salted hash of it leaves this function. 0 when
// neither file holds a valid id (32 hexadecimal digits).
uint32_t MachineId();

// The same value from a given machine-id file.
uint32_t MachineIdFromFile(const std::string& path);

// True when the programs have a screen to show their windows on: a display is named
// (DISPLAY for X11, WAYLAND_DISPLAY for Wayland) or a video driver was asked for by
// name (SDL_VIDEODRIVER, as the tests and CI ask for SDL's "dummy"). Without either,
// SDL falls back to an off-screen driver and a program would run unseen.
bool DisplayAvailable();

// The check at a program's start: false, after saying on standard error that there
// is no display and how to get one, when `DisplayAvailable` is false.
bool RequireDisplay(std::string_view program);

enum class MessageBoxIcon { None, Information, Warning, Error };

// What became of a message box. `failure` says why a box meant for a screen was not
// shown (SDL's own error); it has gone to standard error as well.
struct MessageBoxResult {
    enum class Outcome {
        kShown,  // shown, and closed by the player
        kNoScreen,  // no screen was meant: no display, or SDL's dummy or off-screen driver
        kFailed,  // a display was there, but the box could not be shown on it
    };
    Outcome outcome = Outcome::kNoScreen;
    std::string failure;
};

// Shows a modal message box with an OK button and waits until it is closed. Caption
// and text are Windows-1252. Works before any window exists (no owner). The caption
// and text always go to standard error too, so a box nobody sees still leaves its
// reason. Where no box can be shown (SDL's dummy or off-screen video driver, no
// display at all) the call returns at once. A box that fails on a display (the X
// server cannot be reached, SDL finds no means to draw one: its X11 box needs the X
// core fonts) is reported on standard error with SDL's error, and the call returns.
// While a box shows, SIGTERM and SIGINT end the program (as they do by default) and
// the box goes with it; a program killed outright takes its box along too.
MessageBoxResult ShowMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon = MessageBoxIcon::None,
                                const Window* owner = nullptr);

}  // namespace Platform

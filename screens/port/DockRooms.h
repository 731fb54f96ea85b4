#pragma once

#include "ui/ScreenKind.h"
#include "ui/WindowCommands.h"

#include <functional>

class Wnd;

// What a dock's picture menu (a trading port's, a star dock's) is handed by the shell's
// screen host: the window commands that open a screen by its kind, the way to make a
// room the menu opened as its own child known as the open screen of its kind (so the
// server's answers for that kind reach it), and the open screen of a kind (the bar's
// spot closes the open bar). A member left empty (a test's menu) makes nothing known
// and finds nothing; without window commands an opening is logged as not handled and
// nothing opens.
struct DockRooms {
    WindowCommands* commands = nullptr;
    std::function<void(ScreenKind kind, Wnd& room)> track;
    std::function<Wnd*(ScreenKind kind)> find;

    // The window commands, or one that logs each command as not handled.
    WindowCommands& Commands() const;
    bool Open(ScreenKind kind) const;
    void Track(ScreenKind kind, Wnd& room) const;
    Wnd* Find(ScreenKind kind) const;
};

// Opens the screen of `kind` through `commands` as a new history step.
bool OpenScreenOfKind(WindowCommands& commands, ScreenKind kind);

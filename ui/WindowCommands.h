#pragma once

struct ScreenHistoryEntry;

// The client's window-command dispatcher as the screen frame's back and forward buttons
// need it: opens the screen an entry names, pushing a history entry of its own only with
// `push`, and answers whether it opened it (false, for instance, for a station screen
// while the ship is not docked). The client installs it through
// `Brisk::ServiceSlot<WindowCommands>`; while none is installed nothing opens, the call
// is logged as not handled and the current screen stays open.
class WindowCommands {
public:
    virtual bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool push) = 0;

protected:
    ~WindowCommands() = default;
};

#pragma once

#include "engine/core/ServiceSlot.h"

class Wnd;

// What windows ask of the window manager about the keyboard focus: who has it, taking
// and dropping it, the claim a click makes on it for its release, and whether the chat
// line keeps it. The client's input router (shell/) implements it and installs it
// through `Brisk::ServiceSlot<KeyboardFocus>`. While none is installed no window has
// the focus, a claim is not kept and the chat line is not pinned.
class KeyboardFocus {
public:
    // SetFocus claims the focus for this release, tells the old focus (none) and the
    // new one (itself), then stores it; StoreFocus stores without notices (null clears
    // with them); ReleaseFocus clears only the window's own focus.
    virtual void SetFocus(Wnd* wnd) = 0;
    virtual Wnd* GetFocus() const = 0;
    virtual void StoreFocus(Wnd* wnd) = 0;
    virtual void ReleaseFocus(Wnd* wnd) = 0;
    virtual void ClearFocus() = 0;
    virtual void SetFocusClaimed(bool claimed) = 0;
    virtual bool IsFocusClaimed() const = 0;
    // The player's option that the chat line keeps the keys while a dialog is up.
    virtual bool IsChatEntryPinned() const = 0;

protected:
    ~KeyboardFocus() = default;
};

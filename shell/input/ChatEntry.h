#pragma once

#include "engine/core/ServiceSlot.h"

#include <string>

class Wnd;

// What the input routing asks of the chat bar: its entry line, whether the player is
// typing in it, and to activate it. The client hands the router its HUD's (through
// `InputRouter::Hooks::chat`) while the HUD exists; a test hands one of its own.
class ChatEntry {
public:
    virtual ~ChatEntry() = default;

    // The entry line window, or null while the bar has none.
    virtual Wnd* GetEntryLine() = 0;
    // The bar is open and shown with its entry line, which can then hold the keyboard
    // (typing or not).
    virtual bool IsEntryActive() const = 0;
    // The player is typing a line.
    virtual bool IsTyping() const = 0;
    // The keyboard belongs to the chat line rather than the ship: it has the focus for
    // typing, Alt is held, or it was clicked less than 2 s ago.
    virtual bool IsKeyboardTaken() const = 0;
    // The entry line takes keys for something other than a chat line (a command prompt).
    virtual bool IsInSpecialState() const = 0;
    // Activates the entry line, starting it with `text`.
    virtual void ActivateEntry(const std::string& text) = 0;
    // Applies the chat options again (after the display came back).
    virtual void ApplyChatOptions() = 0;
};

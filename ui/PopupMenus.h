#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

class Wnd;

// One row of a pop-up menu: its text and the command it runs.
struct PopupMenuItem {
    std::string text;
    int32_t command = 0;
};

// What the text fields, the lists and the in-space editor ask of the window manager about
// its one pop-up menu and slider: showing them with the text its copy commands copy, the open menu's list and closing it. The client's input router (shell/)
// implements it and installs it through `Brisk::ServiceSlot<PopupMenus>`. While none
// is installed no menu opens (a copy menu does nothing) and none is open.
class PopupMenus {
public:
    virtual void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows) = 0;
    // A pop-up slider at that place set to `value` (0..1); its notices go to whoever
    // handles the router's slider notices (the in-space editor).
    virtual void ShowPopupSlider(int32_t id, int32_t x, int32_t y, float value) = 0;
    // The text the menu's copy commands copy.
    virtual void SetStatusText(const std::string& text) = 0;
    // The open pop-up menu list, or null.
    virtual Wnd* GetPopupList() const = 0;
    virtual void ClosePopupList(bool alreadyClosed) = 0;
    virtual void ClosePopup() = 0;

protected:
    ~PopupMenus() = default;
};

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

// What the text fields and lists ask of the window manager about its one pop-up menu:
// showing it with the text its copy commands copy, the open menu's list and closing it. The client's input router (shell/)
// implements it and installs it through `Brisk::ServiceSlot<PopupMenus>`. While none
// is installed no menu opens (a copy menu does nothing) and none is open.
class PopupMenus {
public:
    virtual void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows) = 0;
    // The text the menu's copy commands copy.
    virtual void SetStatusText(const std::string& text) = 0;
    // The open pop-up menu list, or null.
    virtual Wnd* GetPopupList() const = 0;
    virtual void ClosePopupList(bool alreadyClosed) = 0;
    virtual void ClosePopup() = 0;

protected:
    ~PopupMenus() = default;
};

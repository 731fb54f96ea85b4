#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brisk {
class DrawList;
}

class Wnd;
struct RichTextLink;

// One row of a pop-up menu: its text and the command it runs.
struct PopupMenuItem {
    std::string text;
    int32_t command = 0;
};

// What the toolkit asks of the application for the services only one object can own:
// the mouse capture, the keyboard focus, the pointer and its cursor, the main draw
// list, the screen size, pop-ups, the current full-size screen and clicked links. The
// client's input router (shell/InputRouter) implements it and installs it through
// `Brisk::ServiceSlot<WndManager>`; the toolkit's tests use WndInput to deliver input.
//
// While none is installed every call through it is skipped: windows keep their own
// state, the pointer counts as at (-1, -1), the screen as 1024 x 768, and a clicked
// link or a copy menu does nothing.
class WndManager {
public:
    virtual ~WndManager() = default;

    // The capture window gets every mouse event first, and alone.
    virtual void SetCapture(Wnd* wnd) = 0;
    virtual Wnd* GetCapture() const = 0;
    // Clears the capture when that window holds it.
    virtual void ReleaseCapture(Wnd* wnd) = 0;
    virtual void ClearCapture() = 0;
    virtual void GetMousePos(int32_t& x, int32_t& y) const = 0;

    // Focus: SetFocus claims the focus for this release, tells the old focus (none)
    // and the new one (itself), then stores it; StoreFocus stores without notices
    // (null clears with them); ReleaseFocus clears only the window's own focus.
    virtual void SetFocus(Wnd* wnd) = 0;
    virtual Wnd* GetFocus() const = 0;
    virtual void StoreFocus(Wnd* wnd) = 0;
    virtual void ReleaseFocus(Wnd* wnd) = 0;
    virtual void ClearFocus() = 0;
    virtual void SetFocusClaimed(bool claimed) = 0;
    virtual bool IsFocusClaimed() const = 0;

    // Only the first call during one pointer move takes effect unless forced.
    // Cursor 0 is the arrow, 2 the hand.
    virtual bool SetCursor(int32_t cursor, bool apply, bool force) = 0;
    virtual void SetPointerFree(bool free) = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsMouseIdle() const = 0;
    // Whether the left button is held, as the input seen so far says.
    virtual bool IsLeftButtonDown() const = 0;
    // The millisecond time of the input event being delivered.
    virtual uint32_t GetEventTime() const = 0;

    virtual Brisk::DrawList* GetDrawList() = 0;
    virtual int32_t GetScreenWidth() const = 0;
    virtual int32_t GetScreenHeight() const = 0;
    virtual void ForwardToView(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
    // Offers a client event to every window until one takes it.
    virtual bool BroadcastEvent(int32_t event) = 0;
    virtual bool OnLinkClicked(const RichTextLink& link) = 0;
    virtual Wnd* GetRootWnd() = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string GetStatusText() const = 0;

    virtual void ShowPopupMenu(int32_t /*x*/, int32_t /*y*/, const std::vector<PopupMenuItem>& /*rows*/) {}
    virtual void ShowPopupSlider(int32_t ignored, int32_t x, int32_t y, float value) = 0;
    // The open pop-up menu list, or null.
    virtual Wnd* GetPopupList() const = 0;
    virtual void ClosePopupList(bool alreadyClosed) = 0;
    virtual void ClosePopup() = 0;

    virtual void RegisterScreen(Wnd* screen) = 0;
    virtual Wnd* GetCurrentScreen() const = 0;
    virtual void SetCurrentScreen(Wnd* screen, bool keepOld) = 0;
    virtual void SetScreenFlag(bool open) = 0;
    virtual bool GetScreenFlag() const = 0;
    virtual bool IsChatEntryPinned() const = 0;
    virtual bool OnPopupSelection(Wnd* list, int32_t row) = 0;
    virtual bool OnPopupSlider(Wnd* slider, float value, int32_t flags) = 0;
};

// The installed manager, or null.
inline WndManager* GetWndManager()
{
    return Brisk::ServiceSlot<WndManager>::Get();
}

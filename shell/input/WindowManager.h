#pragma once

#include "engine/core/ServiceSlot.h"
#include "ui/KeyboardFocus.h"
#include "ui/MouseCapture.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/ScreenRegistry.h"
#include "ui/UiScreen.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class DrawList;
class DrawListElement;
}  // namespace Brisk

class ArenaView;
class ChatEntry;
class ClientOptions;
class ListWnd;
class RootWnd;
class SliderWnd;

// The client's window manager: what only one object may own for the toolkit. It keeps
// the mouse capture, the keyboard focus (handed back to a chat line that always keeps
// the keyboard), the pointer's position, rest and cursor, the current full-size screen
// and the screen-open flag, the pop-up menu and pop-up slider (children of its
// `RootWnd`, which hands their notices back) with the status text a copy command
// copies, and the main draw list and screen size. It installs itself as the toolkit's
// `MouseCapture`, `KeyboardFocus`, `PointerState`, `PopupMenus`, `ScreenRegistry` and
// `UiScreen` for its lifetime. The input router builds on it and feeds it the
// pointer's moves and presses.
//
// The in-space session is reached through `Hooks::session` and the chat bar through
// `Hooks::chat` (either may be absent: then pop-ups go to the root list and no focus
// falls back to a chat line). A window that goes (closed, or destroyed by its list)
// leaves no pointer behind (`Forget`). A missing `showCursor` or `screenOpenChanged`
// hook is logged as not handled when it would be needed; cursor numbers outside 0..7
// are refused and pop-up slider values outside 0..1 held at the ends. Main thread only.
class WindowManager : public MouseCapture,
                      public KeyboardFocus,
                      public PointerState,
                      public PopupMenus,
                      public ScreenRegistry,
                      public UiScreen {
public:
    static constexpr int32_t kMostCursor = 7;
    static constexpr int32_t kPopupMenuRowSize = 14;
    static constexpr int32_t kPopupMenuDepth = 2001000;
    static constexpr int32_t kPopupSliderDepth = 2001025;

    // What the program around the window manager does for it.
    struct Hooks {
        // Shows the cursor of a cursor resource number; false when there is none.
        std::function<bool(int32_t resource)> showCursor;
        // The in-space session while the player is in the game world; null or empty:
        // there is none.
        std::function<ArenaView*()> session;
        // The HUD's chat bar while the HUD exists; null or empty: there is none.
        std::function<ChatEntry*()> chat;
        // The screen-open flag changed while the player is in the game world.
        std::function<void(bool open)> screenOpenChanged;
    };

    WindowManager(Brisk::DrawList& rootList, const ClientOptions& options, Hooks hooks);
    virtual ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    // The full-screen toggle makes the root draw list again; the windows of the old one
    // have gone with it (each forgotten as it went).
    void SetRootList(Brisk::DrawList& rootList) { rootList_ = &rootList; }

    // --- MouseCapture
    void SetCapture(Wnd* wnd) override { capture_ = wnd; }
    Wnd* GetCapture() const override { return capture_; }
    void ReleaseCapture(Wnd* wnd) override;
    void ClearCapture() override { capture_ = nullptr; }

    // --- KeyboardFocus
    void SetFocus(Wnd* wnd) override;
    Wnd* GetFocus() const override { return focus_; }
    void StoreFocus(Wnd* wnd) override;
    void ReleaseFocus(Wnd* wnd) override;
    void ClearFocus() override;
    void SetFocusClaimed(bool claimed) override { eventHandled_ = claimed; }
    bool IsFocusClaimed() const override { return eventHandled_; }
    bool IsChatEntryPinned() const override;

    // --- PointerState
    void GetMousePos(int32_t& x, int32_t& y) const override;
    bool IsMouseIdle() const override;
    bool IsLeftButtonDown() const override { return leftDown_; }
    uint32_t GetEventTime() const override { return lastEventMs_; }
    bool SetCursor(int32_t cursor, bool apply, bool force) override;
    void SetPointerFree(bool free) override { pointerFree_ = free; }
    int32_t CurrentCursor() const { return cursor_; }

    // --- PopupMenus
    void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows) override;
    void SetStatusText(const std::string& text) override { statusText_ = text; }
    Wnd* GetPopupList() const override;
    void ClosePopupList(bool keepWindow) override;
    void ClosePopup() override;
    void ShowPopupSlider(int32_t id, int32_t x, int32_t y, float value) override;
    // A pop-up menu whose chosen row's command goes to `chosen` (and not to the
    // session); a pop-up opened after it drops the callback with the menu.
    void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows, std::function<void(int32_t command)> chosen);
    ListWnd* PopupList() const;
    SliderWnd* PopupSlider() const;
    void ClosePopupSlider();
    // Closes the pop-up menu and the pop-up slider where the point is outside them.
    void ClosePopupsOutside(int32_t x, int32_t y);
    // The pop-up menu's and pop-up slider's notices, which `RootWnd` hands back.
    bool OnPopupSelection(Wnd* list, int32_t row);
    bool OnPopupSlider(Wnd* slider, float value, int32_t flags);
    // A text menu's copy or paste command; false for any other command.
    bool RunTextCommand(int32_t command);
    Wnd* GetRootWnd();

    // --- ScreenRegistry
    void RegisterScreen(Wnd* screen) override;
    Wnd* GetCurrentScreen() const override { return currentScreen_; }
    void SetCurrentScreen(Wnd* screen, bool keepOld) override;
    void SetScreenFlag(bool open) override;
    bool GetScreenFlag() const override { return screenOpen_; }

    // --- UiScreen
    Brisk::DrawList* GetDrawList() override { return rootList_; }
    int32_t GetScreenWidth() const override;
    int32_t GetScreenHeight() const override;
    // The session's heads-up list while there is a session, else null.
    Brisk::DrawList* GetGameDrawList() const;

protected:
    // The pointer as the input router reports it: a move (which frees the pointer and
    // lets the cursor change), a press or release at a point, any other event, the
    // pointer leaving the window.
    void NotePointerMove(int32_t x, int32_t y);
    void NotePointer(int32_t x, int32_t y);
    void NoteEventTime();
    void NoteLeftButton(bool down) { leftDown_ = down; }
    void NotePointerLeft() { pointerInside_ = false; }
    // After a move's cursor was settled the next one may change it again.
    void AllowCursorChange() { cursorMayChange_ = true; }
    // Shows the cursor number's picture now.
    bool OnSetCursor();
    bool IsPointerInside() const { return pointerInside_; }
    uint32_t LastMoveMs() const { return lastMoveMs_; }

    Brisk::DrawList& RootList() const { return *rootList_; }
    // The HUD's list when there is a session, else the root list: where pop-ups go.
    Brisk::DrawList& PopupTargetList();
    // Whether the window is the current full-size screen or one of its parts.
    bool IsPartOfCurrentScreen(const Brisk::DrawListElement* window) const;
    // A window went (closed, or destroyed by its list): no pointer to it stays.
    void Forget(const Brisk::DrawListElement* gone);
    const ClientOptions& Options() const { return options_; }
    ArenaView* Session() const { return hooks_.session ? hooks_.session() : nullptr; }
    ChatEntry* Chat() const { return hooks_.chat ? hooks_.chat() : nullptr; }

private:
    // The chat line a released focus goes to: the line that always keeps the keyboard
    // while its bar is up, else none.
    Wnd* PinnedChatLine() const;
    void Unhandled(const char* call) const;

    Brisk::DrawList* rootList_;
    const ClientOptions& options_;
    Hooks hooks_;
    std::unique_ptr<RootWnd> root_;

    Wnd* capture_ = nullptr;
    Wnd* focus_ = nullptr;
    bool eventHandled_ = false;
    bool pointerFree_ = true;
    bool cursorMayChange_ = true;
    int32_t cursor_ = 0;
    bool leftDown_ = false;
    bool pointerInside_ = false;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    uint32_t lastMoveMs_ = 0;
    uint32_t lastEventMs_ = 0;

    // The pop-ups while they are open (each may close itself).
    WndRef<ListWnd> popupList_;
    std::function<void(int32_t command)> popupChosen_;
    WndRef<SliderWnd> popupSlider_;
    std::string statusText_;
    Wnd* currentScreen_ = nullptr;
    bool screenOpen_ = false;

    Brisk::ScopedService<MouseCapture> captureInstalled_;
    Brisk::ScopedService<KeyboardFocus> focusInstalled_;
    Brisk::ScopedService<PointerState> pointerInstalled_;
    Brisk::ScopedService<PopupMenus> popupsInstalled_;
    Brisk::ScopedService<ScreenRegistry> screensInstalled_;
    Brisk::ScopedService<UiScreen> screenInstalled_;
};

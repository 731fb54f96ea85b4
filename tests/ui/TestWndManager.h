/*
 * Stands in for the client in the toolkit's tests by filling the seven roles through which widgets
 * reach their window manager. Messages go in through the input object, which works on the draw
 * list, and widgets call back into the manager for capture, focus and screen facts. Requests for
 * cursors, links and pop-ups are only stored in public fields for a test to read. The roles are
 * installed last in construction and withdrawn first among the members, so a widget that calls one
 * finds a complete manager behind it.
 */
#pragma once

#include "engine/draw/DrawList.h"
#include "ui/KeyboardFocus.h"
#include "ui/MouseCapture.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/ScreenRegistry.h"
#include "ui/text/LinkHost.h"
#include "ui/UiScreen.h"
#include "ui/Wnd.h"
#include "ui/WndHelpers.h"
#include "ui/WndInput.h"
#include "ui/text/RichTextLink.h"

#include <memory>
#include <string>
#include <vector>

namespace UiTest {

// A window manager for the toolkit's tests: capture, focus and the pointer kept as
// the toolkit expects of the client, input delivered by the real WndInput over a real
// draw list, and what only the client could do (links, pop-up menus) recorded. It
// installs itself as every window-manager role the toolkit calls.
class TestWndManager final : public MouseCapture,
                             public KeyboardFocus,
                             public PointerState,
                             public PopupMenus,
                             public ScreenRegistry,
                             public UiScreen,
                             public LinkHost {
public:
    // Makes and owns its draw list. One object is passed seven times to installed_, and each
    // parameter takes the base class it needs.
    explicit TestWndManager(int width = 1024, int height = 768)
        : ownList_(std::make_unique<Brisk::DrawList>(width, height)), list_(*ownList_), input_(list_), width_(width), height_(height),
          installed_(*this, *this, *this, *this, *this, *this, *this)
    {
    }
    // Over a draw list that another owner (a client object's root list) keeps.
    TestWndManager(Brisk::DrawList& list, int width, int height)
        : list_(list), input_(list_), width_(width), height_(height), installed_(*this, *this, *this, *this, *this, *this, *this)
    {
    }
    ~TestWndManager()
    {
        // Only a list made here is emptied; a borrowed one keeps its windows for its owner. This
        // body runs before the members are destroyed, so windows that give up capture or focus
        // while being deleted still find the roles installed.
        if (ownList_)
            list_.DeleteAll();
    }

    Brisk::DrawList& List() { return list_; }
    WndInput& Input() { return input_; }
    // Delivers one message at a time of the test's choosing.
    bool Deliver(const Platform::Message& message, uint32_t nowMs) { return input_.Deliver(message, nowMs); }

    void SetCapture(Wnd* wnd) override { capture_ = wnd; }
    Wnd* GetCapture() const override { return capture_; }
    void ReleaseCapture(Wnd* wnd) override
    {
        // A window can only release a capture it holds, so a late call from one window does not
        // take the capture from another.
        if (capture_ == wnd)
            capture_ = nullptr;
    }
    void ClearCapture() override { capture_ = nullptr; }
    void GetMousePos(int32_t& x, int32_t& y) const override { x = input_.MouseX(), y = input_.MouseY(); }
    void SetFocus(Wnd* wnd) override
    {
        // The claim is recorded even when the focus does not move, as when a window that already
        // has it asks again.
        focusClaimed_ = true;
        if (focus_ == wnd)
            return;
        // The old window hears of its loss first. The new one is told while GetFocus still answers
        // null, and is stored only afterwards.
        ClearFocus();
        if (wnd)
            wnd->OnFocusChanged(wnd);
        focus_ = wnd;
    }
    Wnd* GetFocus() const override { return focus_; }
    // Moves the focus without telling either window and without touching the claim. Null is the
    // exception: it goes through ClearFocus, which does tell the old window.
    void StoreFocus(Wnd* wnd) override
    {
        if (wnd)
            focus_ = wnd;
        else
            ClearFocus();
    }
    void ReleaseFocus(Wnd* wnd) override
    {
        // The check on wnd keeps a null argument from counting as the holder when nothing has the
        // focus.
        if (focus_ == wnd && wnd)
            ClearFocus();
    }
    void ClearFocus() override
    {
        // The window is told before the pointer is reset, so during its callback GetFocus still
        // returns it. The claim flag stays as it was.
        if (focus_)
            focus_->OnFocusChanged(nullptr);
        focus_ = nullptr;
    }
    void SetFocusClaimed(bool claimed) override { focusClaimed_ = claimed; }
    bool IsFocusClaimed() const override { return focusClaimed_; }
    bool SetCursor(int32_t cursor, bool, bool) override
    {
        cursors.push_back(cursor);
        return true;
    }
    void SetPointerFree(bool free) override { pointerFree = free; }
    // Idleness is judged against the toolkit's current tick, so a test that controls the clock
    // also controls this answer.
    bool IsMouseIdle() const override { return input_.IsMouseIdle(UiTickMs()); }
    bool IsLeftButtonDown() const override { return input_.IsLeftButtonDown(); }
    uint32_t GetEventTime() const override { return input_.EventTime(); }
    Brisk::DrawList* GetDrawList() override { return &list_; }
    int32_t GetScreenWidth() const override { return width_; }
    int32_t GetScreenHeight() const override { return height_; }
    bool OnLinkClicked(const RichTextLink& link) override
    {
        // Keeps a copy and reports the link as handled, so no link leads anywhere in a test.
        links.push_back(link);
        return true;
    }
    void SetStatusText(const std::string& text) override { status_ = text; }
    std::string GetStatusText() const { return status_; }
    void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows) override
    {
        popupX = x, popupY = y;
        // Only the latest menu is kept, and a second call overwrites the first. Sliders are
        // overwritten likewise but also counted.
        popupRows = rows;
    }
    void ShowPopupSlider(int32_t, int32_t x, int32_t y, float value) override
    {
        sliderX = x, sliderY = y, sliderValue = value;
        ++sliders;
    }
    // No pop-up list ever exists here, which is why the two closing calls have nothing to do.
    Wnd* GetPopupList() const override { return nullptr; }
    void ClosePopupList(bool) override {}
    void ClosePopup() override {}
    void RegisterScreen(Wnd* screen) override { currentScreen_ = screen; }
    Wnd* GetCurrentScreen() const override { return currentScreen_; }
    // Does the same as RegisterScreen; the flag makes no difference. The previous screen is not
    // told.
    void SetCurrentScreen(Wnd* screen, bool) override { currentScreen_ = screen; }
    void SetScreenFlag(bool) override {}
    bool GetScreenFlag() const override { return false; }
    bool IsChatEntryPinned() const override { return chatEntryPinned; }

    std::vector<int32_t> cursors;
    bool pointerFree = true;
    int32_t popupX = -1, popupY = -1;
    std::vector<PopupMenuItem> popupRows;
    // The last pop-up slider shown and how many were.
    int sliders = 0;
    int32_t sliderX = -1, sliderY = -1;
    float sliderValue = -1.0f;
    std::vector<RichTextLink> links;
    bool chatEntryPinned = false;

private:
    // Null when the list is borrowed, which is how the destructor knows whose windows they are. It
    // is declared ahead of list_ and input_ because members are built in this order and both
    // depend on the list.
    std::unique_ptr<Brisk::DrawList> ownList_;
    Brisk::DrawList& list_;
    WndInput input_;
    int32_t width_, height_;
    Wnd* capture_ = nullptr;
    Wnd* focus_ = nullptr;
    Wnd* currentScreen_ = nullptr;
    bool focusClaimed_ = false;
    std::string status_;
    // Every role installed for the manager's life.
    struct Installed {
        Installed(MouseCapture& capture, KeyboardFocus& focus, PointerState& pointer, PopupMenus& popups, ScreenRegistry& screens,
                  UiScreen& screen, LinkHost& links)
            : capture(capture), focus(focus), pointer(pointer), popups(popups), screens(screens), screen(screen), links(links)
        {
        }
        // Each of these holds one role for as long as it lives, so destroying this struct
        // withdraws them together.
        Brisk::ScopedService<MouseCapture> capture;
        Brisk::ScopedService<KeyboardFocus> focus;
        Brisk::ScopedService<PointerState> pointer;
        Brisk::ScopedService<PopupMenus> popups;
        Brisk::ScopedService<ScreenRegistry> screens;
        Brisk::ScopedService<UiScreen> screen;
        Brisk::ScopedService<LinkHost> links;
    };
    // Keep this as the last member: it is then built after the state the roles use and destroyed
    // before it.
    Installed installed_;
};

}  // namespace UiTest

#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawListClient.h"
#include "ui/KeyboardFocus.h"
#include "ui/MouseCapture.h"
#include "ui/PointerState.h"
#include "ui/PopupMenus.h"
#include "ui/ScreenKind.h"
#include "ui/ScreenRegistry.h"
#include "ui/text/LinkHost.h"
#include "ui/TooltipHost.h"
#include "ui/UiKeyState.h"
#include "ui/UiScreen.h"
#include "ui/WndRef.h"

#include <array>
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
struct ScreenHistoryEntry;
class TooltipWnd;

// The client's window manager and input router: it routes each key, character and
// mouse event of the main window through the windows on screen (the capture window
// alone when there is one, then the in-space session's HUD windows and the client's
// root windows from the top down) and on to the in-space session `ArenaView`, and
// keeps what only one object may own for the toolkit: capture, focus, cursor, the
// pointer's position and rest, status text, the current full screen, the pop-up menu
// and pop-up slider, the hint window. The client object calls it directly. It installs
// itself as the toolkit's `MouseCapture`, `KeyboardFocus`, `PointerState`, `PopupMenus`,
// `ScreenRegistry`, `UiScreen`, `LinkHost`, `UiKeyState` and `TooltipHost`, and as
// `Brisk::DrawListClient` (so an element a draw list destroys leaves no pointer behind),
// for its lifetime.
//
// The in-space session is reached through `Hooks::session` (the client owns it) and
// called directly; everything else outside it through roles. What is not there (no
// session, no chat bar, no screens, no key map) is skipped as each states, so routing
// never fails: an event nobody takes is simply not handled. The session's window
// services that come with the heads-up display and the screens (pop-up commands,
// editor menus, the character and galaxy links, screen notices) are logged as not
// handled. Cursor numbers outside
// 0..7 and pop-up slider values outside 0..1 are refused or held at the ends. Main
// thread only.
class InputRouter final : public MouseCapture,
                          public KeyboardFocus,
                          public PointerState,
                          public PopupMenus,
                          public ScreenRegistry,
                          public UiScreen,
                          public LinkHost,
                          public UiKeyState,
                          public TooltipHost,
                          public Brisk::DrawListClient {
public:
    // Activity allowance in seconds, restored by each character and button press.
    static constexpr float kActivitySeconds = 7200.0f;
    static constexpr int32_t kMostCursor = 7;
    static constexpr int32_t kPopupMenuRowSize = 14;
    static constexpr int32_t kPopupMenuDepth = 2001000;
    static constexpr int32_t kPopupSliderDepth = 2001025;
    static constexpr int32_t kTooltipDepth = 2002000;
    // Virtual keys the routing looks at itself.
    static constexpr int32_t kAltKey = 0x12;
    static constexpr int32_t kUpKey = 0x26;
    static constexpr int32_t kEscapeKey = 0x1B;
    static constexpr int32_t kFrameRateKey = 0x46;
    static constexpr int32_t kEnterChar = 13;
    static constexpr int32_t kSlashChar = '/';
    // Link commands with a meaning of their own.
    static constexpr int32_t kPediaCommand = NumberOf(ScreenKind::Encyclopedia);
    // The galaxy map's window command, which a coordinate link opens.
    static constexpr int32_t kGalaxyMapCommand = NumberOf(ScreenKind::GalaxyMap);
    static constexpr float kGalaxyLinkScale = 100.0f;
    static constexpr float kGalaxyLinkReach = 250.0f;

    // What the program around the router does for it; an empty hook is logged as not
    // handled when it would be needed, except `isFullScreen`: without it the window
    // counts as a window.
    struct Hooks {
        // Shows or hides the frame-rate display.
        std::function<void()> toggleFrameRate;
        // Shows the cursor of a cursor resource number; false when there is none.
        std::function<bool(int32_t resource)> showCursor;
        // The main window is a full-screen one.
        std::function<bool()> isFullScreen;
        // Pauses the sound effects while the program is in the background.
        std::function<void()> pauseSounds;
        // The in-space session while the player is in the game world (the client
        // owns it); null or empty: what no window takes goes nowhere.
        std::function<ArenaView*()> session;
        // The HUD's chat bar as the routing needs it while the HUD exists; null or
        // empty: there is no chat bar, so no key is kept for it and the focus never
        // falls back to it.
        std::function<ChatEntry*()> chat;
        // Runs a window command of a clicked link, pushing a step of the screen history.
        std::function<void(const ScreenHistoryEntry& entry)> windowCommand;
        // The screen-open flag changed while the player is in the game world: a screen
        // now covers the view, or the last one closed.
        std::function<void(bool open)> screenOpenChanged;
    };

    InputRouter(Brisk::DrawList& rootList, const ClientOptions& options, Hooks hooks);
    ~InputRouter() override;
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;
    // The full-screen toggle makes the root draw list again; the windows of the old one
    // have gone with it (each told to `ForgetElement`).
    void SetRootList(Brisk::DrawList& rootList) { rootList_ = &rootList; }

    // --- Brisk::DrawListClient
    void ForgetElement(Brisk::DrawListElement* element) override { Forget(element); }
    Brisk::DrawList* GetMainDrawList() override { return rootList_; }
    // The in-space session knows where the ship is; until it exists the player is
    // never near a planet.
    bool IsCloseToPlanet() const override;

    // --- the main window's input after the start-up has taken its share (a key or
    // click skips the intro); each answers whether the event was used.
    bool OnKeyDown(int32_t key);
    bool OnKeyUp(int32_t key);
    bool OnChar(int32_t character);
    bool OnMouseMove(int32_t x, int32_t y);
    bool OnLButtonDown(int32_t x, int32_t y);
    bool OnLButtonUp(int32_t x, int32_t y);
    bool OnRButtonDown(int32_t x, int32_t y);
    bool OnRButtonUp(int32_t x, int32_t y);
    bool OnMouseWheel(int32_t delta, int32_t x, int32_t y);
    void OnAppActivated();
    void OnAppDeactivated();
    void OnPointerLeft();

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

    // --- PopupMenus
    void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows) override;
    void SetStatusText(const std::string& text) override { statusText_ = text; }
    Wnd* GetPopupList() const override;
    void ClosePopupList(bool keepWindow) override;
    void ClosePopup() override;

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

    // --- LinkHost
    bool OnLinkClicked(const RichTextLink& link) override;
    // A coordinate link's place (hundreds of galaxy units) shown on the galaxy map,
    // which opens through its window command unless it is up; false when it cannot.
    bool ShowPlaceOnMap(int32_t x, int32_t y);

    // --- UiKeyState
    bool IsKeyDown(int32_t virtualKey) const override;

    // --- TooltipHost
    bool AreTooltipsEnabled() const override;
    bool IsPointerInGame() const override;
    uint32_t LastPointerMoveMs() const override { return lastMoveMs_; }
    void ShowTooltipWnd(int32_t x, int32_t y, const std::string& text, int32_t ownerId, uint8_t displayFlag) override;
    void HideTooltipWnd(int32_t ownerId) override { CloseTooltip(ownerId); }
    // The hint window shown now, or null.
    const TooltipWnd* GetTooltip() const;

    // --- the client's own services
    // The pop-up menu's and pop-up slider's notices, which `RootWnd` hands back.
    bool OnPopupSelection(Wnd* list, int32_t row);
    // A text menu's copy or paste command; false for any other command.
    bool RunTextCommand(int32_t command);
    bool OnPopupSlider(Wnd* slider, float value, int32_t flags);
    void ShowPopupSlider(int32_t id, int32_t x, int32_t y, float value) override;
    // Offers a client event to every window until one takes it.
    bool BroadcastEvent(int32_t event);
    Wnd* GetRootWnd();
    // Closes the hint window of that owner (-1: of any owner).
    void CloseTooltip(int32_t ownerId);
    void ClosePopupSlider();
    Brisk::DrawList* GetGameDrawList() const;
    // Closes the pop-up menu and the pop-up slider where the point is outside them.
    void ClosePopupsOutside(int32_t x, int32_t y);
    // Offers client event {1, value} to the windows.
    bool PostCommand(int32_t value) { return BroadcastEvent(value); }
    // The session's held-control query: never while the program is in the background.
    bool IsKeyActionDown(int32_t action) const;
    bool IsAppForeground() const;
    // Redraws after reactivation or a display change.
    void OnFocusRestored(bool reenter, bool force);
    bool MayRouteKeyToHud(int32_t key) const;
    // Whether a key (a virtual key, or a typed character when `raw` is false) is bound
    // to a game action.
    bool IsGameKey(int32_t key, bool raw) const;
    static int32_t CharToKeyCode(int32_t character);
    void MarkActivity() { activitySeconds_ = kActivitySeconds; }
    float ActivitySeconds() const { return activitySeconds_; }
    // Keyboard or mouse input within the last two hours.
    bool IsPlayerActive() const { return activitySeconds_ > 0.0f; }
    void SetActivitySeconds(float seconds) { activitySeconds_ = seconds; }
    int32_t CurrentCursor() const { return cursor_; }
    ListWnd* PopupList() const;
    // A pop-up menu whose chosen row's command goes to `chosen` (and not to the
    // session); a pop-up opened after it drops the callback with the menu.
    void ShowPopupMenu(int32_t x, int32_t y, const std::vector<PopupMenuItem>& rows, std::function<void(int32_t command)> chosen);
    SliderWnd* PopupSlider() const;

private:
    // The two lists a routed event visits, the HUD's first, each from the top down.
    std::vector<Brisk::DrawListElement*> HudTopDown() const;
    std::vector<Brisk::DrawListElement*> RootTopDown() const;
    // The HUD's list when there is a session, else the root list: where pop-ups go.
    Brisk::DrawList& PopupTargetList();
    bool ChatEntryHasFocus() const;
    // Whether the window is the current full-size screen or one of its parts.
    bool IsPartOfCurrentScreen(const Brisk::DrawListElement* window) const;
    ChatEntry* Chat() const { return hooks_.chat ? hooks_.chat() : nullptr; }
    // The chat line a released focus goes to: the line that always keeps the keyboard
    // while its bar is up, else none.
    Wnd* PinnedChatLine() const;
    // A window went (closed, or destroyed by its list): no pointer to it stays.
    void Forget(const Brisk::DrawListElement* gone);
    bool OnSetCursor();
    // Offers a mouse event to the capture window alone when there is one (which then
    // counts as taken), else to the HUD's and the root's windows; true when taken.
    bool OfferToWindows(const std::function<bool(Brisk::DrawListElement&)>& offer, bool rootHiddenToo);
    void NotePointer(int32_t x, int32_t y);
    void Unhandled(const char* call) const;
    ArenaView* Session() const { return hooks_.session ? hooks_.session() : nullptr; }
    // The session's view shows (no docked screen replaces it).
    bool IsArenaDisplayed() const;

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
    float activitySeconds_ = kActivitySeconds;
    // Set together when the chat line took a key with Alt held: the root windows
    // (first) and the HUD (second) do not get it again.
    std::array<bool, 2> keyConsumed_{};

    // The pop-ups and the hint while they are open (each may close itself).
    WndRef<ListWnd> popupList_;
    std::function<void(int32_t command)> popupChosen_;
    WndRef<SliderWnd> popupSlider_;
    WndRef<TooltipWnd> tooltip_;
    int32_t tooltipOwner_ = -1;
    std::string statusText_;
    Wnd* currentScreen_ = nullptr;
    bool screenOpen_ = false;

    Brisk::ScopedService<MouseCapture> captureInstalled_;
    Brisk::ScopedService<KeyboardFocus> focusInstalled_;
    Brisk::ScopedService<PointerState> pointerInstalled_;
    Brisk::ScopedService<PopupMenus> popupsInstalled_;
    Brisk::ScopedService<ScreenRegistry> screensInstalled_;
    Brisk::ScopedService<UiScreen> screenInstalled_;
    Brisk::ScopedService<LinkHost> linksInstalled_;
    Brisk::ScopedService<UiKeyState> keysInstalled_;
    Brisk::ScopedService<TooltipHost> tooltipsInstalled_;
    Brisk::ScopedService<Brisk::DrawListClient> drawListClientInstalled_;
};

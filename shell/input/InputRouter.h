#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawListClient.h"
#include "shell/input/WindowManager.h"
#include "ui/text/LinkHost.h"
#include "ui/TooltipHost.h"
#include "ui/UiKeyState.h"
#include "ui/WndRef.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brisk {
class DrawList;
class DrawListElement;
}  // namespace Brisk

class ArenaView;
class ChatEntry;
class ClientOptions;
struct ScreenHistoryEntry;
class TooltipWnd;

// The client's input router: it routes each key, character and mouse event of the
// main window through the windows on screen (the capture window alone when there is
// one, then the in-space session's HUD windows and the client's root windows from the
// top down) and on to the in-space session `ArenaView`. It is the client's
// `WindowManager` (capture, focus, cursor, screens, pop-ups), which it tells where the
// pointer is, and adds what the routing itself answers: a clicked link, the keys held,
// the hint window, the player's activity. The client object calls it directly. It
// installs itself as the toolkit's `LinkHost`, `UiKeyState` and `TooltipHost`, and as
// `Brisk::DrawListClient` (so an element a draw list destroys leaves no pointer
// behind), for its lifetime.
//
// The in-space session is reached through `Hooks::session` (the client owns it) and
// called directly; everything else outside it through roles. What is not there (no
// session, no chat bar, no screens, no key map) is skipped as each states, so routing
// never fails: an event nobody takes is simply not handled. The session's window
// services that come with the heads-up display and the screens (pop-up commands,
// editor menus, the character and galaxy links, screen notices) are logged as not
// handled. Main thread only.
class InputRouter final : public WindowManager,
                          public LinkHost,
                          public UiKeyState,
                          public TooltipHost,
                          public Brisk::DrawListClient {
public:
    // Activity allowance in seconds, restored by each character and button press.
    static constexpr float kActivitySeconds = 7200.0f;
    static constexpr int32_t kTooltipDepth = 2002000;
    // Virtual keys the routing looks at itself.
    static constexpr int32_t kAltKey = 0x12;
    static constexpr int32_t kUpKey = 0x26;
    static constexpr int32_t kEscapeKey = 0x1B;
    static constexpr int32_t kFrameRateKey = 0x46;
    static constexpr int32_t kEnterChar = 13;
    static constexpr int32_t kSlashChar = '/';
    static constexpr float kGalaxyLinkScale = 100.0f;

    // What the program around the router does for it, the window manager's hooks among
    // them; an empty hook is logged as not handled when it would be needed, except
    // `isFullScreen`: without it the window counts as a window.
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

    // --- Brisk::DrawListClient
    void ForgetElement(Brisk::DrawListElement* element) override { Forget(element); }
    Brisk::DrawList* GetMainDrawList() override { return &RootList(); }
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
    uint32_t LastPointerMoveMs() const override { return LastMoveMs(); }
    void ShowTooltipWnd(int32_t x, int32_t y, const std::string& text, int32_t ownerId, uint8_t displayFlag) override;
    void HideTooltipWnd(int32_t ownerId) override { CloseTooltip(ownerId); }
    // The hint window shown now, or null.
    const TooltipWnd* GetTooltip() const;
    // Closes the hint window of that owner (-1: of any owner).
    void CloseTooltip(int32_t ownerId);

    // --- the client's own services
    // Offers a client event to every window until one takes it.
    bool BroadcastEvent(int32_t event);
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

private:
    // The two lists a routed event visits, the HUD's first, each from the top down.
    std::vector<Brisk::DrawListElement*> HudTopDown() const;
    std::vector<Brisk::DrawListElement*> RootTopDown() const;
    bool ChatEntryHasFocus() const;
    // Offers a mouse event to the capture window alone when there is one (which then
    // counts as taken), else to the HUD's and the root's windows; true when taken.
    bool OfferToWindows(const std::function<bool(Brisk::DrawListElement&)>& offer, bool rootHiddenToo);
    void Unhandled(const char* call) const;
    // The session's view shows (no docked screen replaces it).
    bool IsArenaDisplayed() const;

    // The router's own hooks; the window manager keeps the rest.
    std::function<void()> toggleFrameRate_;
    std::function<bool()> isFullScreen_;
    std::function<void()> pauseSounds_;
    std::function<void(const ScreenHistoryEntry& entry)> windowCommand_;

    float activitySeconds_ = kActivitySeconds;
    // Set together when the chat line took a key with Alt held: the root windows
    // (first) and the HUD (second) do not get it again.
    std::array<bool, 2> keyConsumed_{};

    // The hint while it is open (it may close itself).
    WndRef<TooltipWnd> tooltip_;
    int32_t tooltipOwner_ = -1;

    Brisk::ScopedService<LinkHost> linksInstalled_;
    Brisk::ScopedService<UiKeyState> keysInstalled_;
    Brisk::ScopedService<TooltipHost> tooltipsInstalled_;
    Brisk::ScopedService<Brisk::DrawListClient> drawListClientInstalled_;
};

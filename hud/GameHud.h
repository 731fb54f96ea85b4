#pragma once

#include "hud/HudBarStates.h"
#include "hud/KeyRepeatGuard.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/StatusBar.h"
#include "engine/core/ServiceSlot.h"
#include "space/ArenaHud.h"
#include "space/StatusLineDisplay.h"
#include "ui/ScreenKind.h"
#include "ui/ScreenSession.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brisk {
class DrawList;
class DrawListElement;
}  // namespace Brisk
class CaptainList;
class Radar;
class SessionCommands;
class SessionView;
class RadarToggleInfoBar;
class ScreenRegistry;
class ChatLineStore;
class ClientOptions;
class ShipPanels;
class QuickButtonsInfoBar;
class TextInfoBar;
class EnergyBar;
class MenuWnd;
class Wnd;

// The chat bar's tabs as they stood when the bar went: each tab's label, filter and
// the texts it showed, and the tab that was selected. Kept by the HUD's owner over a
// full-screen toggle, which makes the session and its HUD again.
struct ChatTabsSnapshot {
    struct Tab {
        std::string label;
        int32_t filter = -1;
        std::vector<std::pair<std::string, int32_t>> texts;
    };
    std::vector<Tab> tabs;
    int32_t currentTab = -1;
    bool IsEmpty() const { return tabs.empty(); }
};

// What the HUD's owner hands it: where it draws, the player's settings and names, and
// the owner's hooks for what lies above the HUD (the screens and the session's
// docking). A hook left empty is written to "debug.log" as not handled when it is
// needed and answered as "nothing open".
struct GameHudSetup {
    // The session's HUD draw list, which owns the HUD's windows once added. Required.
    Brisk::DrawList* hudList = nullptr;
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    // The game view's top-left corner (the options' panel place, normally (50, 46)).
    int32_t viewX = 50;
    int32_t viewY = 46;
    ClientOptions* options = nullptr;
    // The owner's store of chat lines, which outlives one HUD; null: the bar keeps its own.
    ChatLineStore* lineStore = nullptr;
    std::string characterName;
    std::string galaxyName;
    // The names as they are now, for the chat log and the own-profile command.
    std::function<void(std::string& characterName, std::string& galaxyName)> currentNames;
    std::string chatLogFolder = ChatLog::kFolder;
    std::function<bool(int32_t)> isGameKey;
    std::function<void(const ChatCommands::Command&)> sessionCommands;
    StatusBarSources statusSources;
    // Opens the screen of a kind, or closes it when it is the screen open now (the Alt
    // hot keys).
    std::function<void(ScreenKind kind)> toggleScreen;
    // The same for a screen opened with an argument (the who list's nearby-only flag);
    // empty: the call is logged as not handled.
    std::function<void(ScreenKind kind, int32_t argument)> toggleScreenWith;
    // Leaves the docked screen that is up; false when none is.
    std::function<bool()> leaveDockedScreen;
    // The ship travels between systems: a screen's close waits for the arrival.
    std::function<bool()> inTransition;
    std::function<int64_t()> wallClock;
    // The in-space session the instruments show (hud/panels/) and what they change in
    // it; null: they show nothing and change nothing.
    const SessionView* session = nullptr;
    SessionCommands* commands = nullptr;
    // The account is younger than 21 days (the menu's "Missions", the cargo hint).
    bool newAccount = false;
    // The captains in the system, kept by the owner; the radar lists them. Null: none.
    const CaptainList* captains = nullptr;
    // The display name of a key action's primary key, for the instruments' hints (the
    // radar's modes, the quick buttons, the hardware bar). Empty: the hints name no key.
    std::function<std::string(int32_t action)> keyName;
    // A player-to-player trade is open: the hardware bar refuses its uses meanwhile.
    // Empty: no trade is ever open.
    std::function<bool()> isTradeOpen;
    // The charges left of the compound mine in a hardware slot. Empty: a full stack.
    std::function<int32_t(int32_t slot)> hardwareCharges;
    // The window manager's full-size screens: the screen Escape closes and the
    // screen-open flag. Null: no screen counts as open and Escape closes none.
    ScreenRegistry* screens = nullptr;
};

// The heads-up display around the in-space view: the shell makes it right after the
// session, in the session's HUD draw list, and destroys it before the session. It
// builds its parts in a fixed order from one table (HudParts.cpp: a panel is one line
// there), keeps the HUD's state (a docked screen replacing the view, a full-size
// screen over it, the side bars saved around them, the suppressed texts) and answers
// for the session as the screens' `ScreenSession`, installed for its life.
//
// Keys: Escape closes the chat line, else the modal screen, else the docked screen;
// the Alt hot keys open and close their screens through the owner, paced so that a
// held key acts at most twice a second. The windows belong to the HUD draw list; the
// HUD keeps pointers only while the list still holds them, and closes them when it goes.
class GameHud final : public ScreenSession, public ArenaHud, public StatusLineDisplay {
public:
    static constexpr int32_t kStatusBarZ = 1300000;
    static constexpr int32_t kStatusBarWidth = 764;
    static constexpr int32_t kStatusBarHeight = 18;
    static constexpr int32_t kEscapeKey = 27;
    static constexpr int32_t kUnboundAction = 26;

    // One part of the HUD, built in table order.
    struct Part {
        const char* name;
        void (*build)(GameHud& hud);
    };
    static const std::vector<Part>& Parts();

    explicit GameHud(GameHudSetup setup);
    ~GameHud();
    GameHud(const GameHud&) = delete;
    GameHud& operator=(const GameHud&) = delete;

    // Builds every part once; later calls do nothing.
    void Build();
    bool IsBuilt() const { return built_; }

    // Puts a window into the HUD draw list at `z` and attaches it; the list owns it.
    template <typename Window> Window* AddWindow(std::unique_ptr<Window> window, int32_t z)
    {
        Window* raw = window.release();
        AddElement(*raw, z);
        return raw;
    }
    const GameHudSetup& Setup() const { return setup_; }
    Brisk::DrawList& HudList() const { return *setup_.hudList; }

    // --- the parts built so far (null when absent or gone from the list)
    ChatBar* GetChatBar() const;
    StatusBar* GetStatusBar() const;
    TextInfoBar* GetLocationBar() const;
    Radar* GetRadar() const;
    void SetRadar(Radar* radar);
    // The tab that shows and hides the radar; it steps aside under a full-size screen
    // as the side bars do.
    void SetRadarToggle(RadarToggleInfoBar* toggle);
    void BuildStatusBar();
    void BuildChatBar();
    // The chat bar made again (for a new text size) with its tabs and lines.
    void RebuildChatBar();
    HudBarStates& Bars() { return bars_; }
    // The location side bar shows the session's location text; the placements change
    // it, and the owner passes it on after each.
    void SetLocationBar(TextInfoBar* bar);
    void ShowLocation(const std::string& text);
    // The character's side bars (the name, experience and reputation, credits) and the
    // energy bar with the warp fuel, which the character record's displays write.
    struct CharacterBars {
        TextInfoBar* name = nullptr;
        TextInfoBar* expRep = nullptr;
        TextInfoBar* credits = nullptr;
        EnergyBar* energy = nullptr;
    };
    void SetCharacterBars(const CharacterBars& bars);
    // The bars still in the list; each gone one is null.
    CharacterBars GetCharacterBars() const;
    // What the ship record shows (the cargo and hardware-use bars); the HUD owns it
    // and drops it first when it goes.
    void SetShipPanels(std::unique_ptr<ShipPanels> panels);
    ShipPanels* GetShipPanels() const { return shipPanels_.get(); }
    // The quick-buttons bar, for the tutorial: `FlashMoveButton` opens the bar and
    // switches its go-to button's blinking; false while the bar is gone.
    void SetQuickButtons(QuickButtonsInfoBar* bar);
    void SetMenu(MenuWnd* menu);
    QuickButtonsInfoBar* GetQuickButtons() const;
    bool FlashMoveButton();

    // --- the chat
    // A system line in the chat bar; false without one.
    bool AddChatLine(const std::string& text);
    ChatTabsSnapshot SaveChatTabs() const;
    void RestoreChatTabs(const ChatTabsSnapshot& saved);

    // --- state
    // A docked screen (port, star dock, colony, Earth) replaces the view or leaves it.
    void SetDockedScreen(bool on);
    bool IsDockedScreenUp() const { return dockedScreenUp_; }
    // A docked screen that fills the whole screen (a colony's surface) is up or gone:
    // the side bars hide under it while it is up, as under a full-size screen, so that
    // they neither cover its picture nor take its clicks. The top gauge hides with them.
    void SetFullScreenDocked(bool on);
    bool IsFullScreenDocked() const { return fullScreenDocked_; }
    void SetHudTextSuppressed(bool on) { hudTextSuppressed_ = on; }
    bool IsHudTextSuppressed() const { return hudTextSuppressed_; }
    // A full-size screen opened over the view (1) or closed (anything else).
    void OnScreenOpenChanged(int32_t open);
    bool IsScreenOverView() const { return screenOverView_; }

    // --- keys the windows left
    // Escape, in this order: the chat line typed into, the open screen, the docked
    // screen, then the menu bar. True when one of them used it.
    bool OnEscape();
    // A key press with its bound action (kUnboundAction when none) and whether Alt is
    // held; true when it was one of the HUD's hot keys (acted on or paced away).
    bool OnHotKey(int32_t key, int32_t action, bool alt, int64_t nowMs);
    // The screen an Alt hot key toggles; none for another key.
    static std::optional<ScreenKind> HotKeyScreen(int32_t key);

    // --- ScreenSession
    bool IsScreenOpen() const override;
    void GetScreenPosition(int32_t& x, int32_t& y) const override;
    // Also ArenaHud's: the session clears the flag as a duel starts.
    void SetScreenOpen(int32_t open) override;
    void SetHudLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;
    HudRects GetHudRects() const override;
    void RedrawHud() override;
    bool IsChatEntryFocused() const override;
    bool IsInTransition() const override;
    void DeferScreenClose() override;
    bool IsBiodomeModal() const override { return false; }
    bool IsScreenCloseDeferred() const { return screenCloseDeferred_; }

    // --- ArenaHud (GameHudSessionCalls.cpp)
    void SetHudBarsOpen(const BarRecord& record) override;
    void RestoreHudBars(const BarRecord& record) override;
    void SaveHudBars() override;
    void RestoreSavedHudBars() override;
    void ShowNameText(const std::string& text) override;
    void ShowExpRepText(const std::string& text) override;
    void SetRadarMode(int32_t mode) override;
    void ShowRadarPortrait(int32_t index, int32_t layerMask) override;
    void ZoomRadar(int32_t steps) override;
    bool UseHardwareAction(int32_t action) override;
    void CloseCurrentScreen() override;
    bool ConfirmHardwarePlacement() override;
    void NoteBuildingCreatedAt(float x, float y) override;

    // --- StatusLineDisplay (GameHudStatusLine.cpp): the session's words on the status
    // line and its mode labels; nothing shows while the line is gone.
    void ShowStatusMessage(const Message& message) override;
    bool IsHoverLabelShown() const override;
    void SetModeLabel(int32_t kind, bool show, const std::string& extra) override;

private:
    // "/min" opens the side bars and folds the hardware bar away, "/max" closes them
    // and shows every hardware item; the rest goes to the owner's session commands.
    void RunChatSessionCommand(const ChatCommands::Command& command);
    void AddElement(Brisk::DrawListElement& element, int32_t z);
    void Unhandled(const char* call) const;
    // The radar under a full-size screen over the view: the panel (frame, mode buttons
    // and content) stops drawing and taking input, and its tab hides (and so takes no
    // clicks) when it reaches into `screen`.
    // A docked screen that replaces the view keeps the panel from drawing by itself.
    void CoverRadar(bool covered, const Brisk::Rect& screen);

    GameHudSetup setup_;
    bool built_ = false;
    // The HUD's windows while they are open (the list may close and destroy one).
    WndRef<ChatBar> chatBar_;
    WndRef<StatusBar> statusBar_;
    WndRef<TextInfoBar> locationBar_;
    struct CharacterBarRefs {
        WndRef<TextInfoBar> name;
        WndRef<TextInfoBar> expRep;
        WndRef<TextInfoBar> credits;
        WndRef<EnergyBar> energy;
    };
    CharacterBarRefs characterBars_;
    WndRef<Radar> radar_;
    WndRef<RadarToggleInfoBar> radarToggle_;
    bool radarToggleHidden_ = false;
    WndRef<QuickButtonsInfoBar> quickButtons_;
    WndRef<MenuWnd> menu_;
    HudBarStates bars_;
    KeyRepeatGuard repeatGuard_;
    bool dockedScreenUp_ = false;
    bool fullScreenDocked_ = false;
    bool hudTextSuppressed_ = false;
    bool screenOverView_ = false;
    bool screenCloseDeferred_ = false;
    Brisk::Rect screenRect_{};
    Brisk::ScopedService<ScreenSession> installed_;
    std::unique_ptr<ShipPanels> shipPanels_;
    Brisk::ScopedService<ArenaHud> arenaHudInstalled_{*this};
    Brisk::ScopedService<StatusLineDisplay> statusLineInstalled_{*this};
};

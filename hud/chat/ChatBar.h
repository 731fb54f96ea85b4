#pragma once

#include "hud/chat/ChatCommands.h"
#include "hud/chat/ChatLineStore.h"
#include "hud/chat/ChatLog.h"
#include "protocol/roles/ChatDisplay.h"
#include "ui/Wnd.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class TileSprite;
}
class ButtonWnd;
class ChatBarTextEdit;
class ChatMessage;
class ClientOptions;
class RichTextSprite;
class ScrollBarWnd;
class StatusBar;
class StretchWnd;

// What the owner (the in-space session) hands the chat bar when it makes it.
struct ChatBarSetup {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 766;
    int32_t height = 131;
    // The in-space view's screen.
    int32_t screenWidth = 1024;
    int32_t screenHeight = 768;
    // The width of the session's right-hand HUD window (the widest the bar may grow
    // leaves room for it).
    int32_t rightHudWidth = 250;
    // A windowed game on a low desktop: the entry line stays at (10, 32).
    bool compactPlacement = false;
    // The player's settings; null: the defaults, and nothing is saved.
    ClientOptions* options = nullptr;
    // The session's store of shown lines, which outlives a chat bar made again; null:
    // the bar keeps its own.
    ChatLineStore* lineStore = nullptr;
    // Names for the chat log's file and the own-profile command.
    std::string characterName;
    std::string galaxyName;
    // The two names as they are now, asked before each write of the log and each typed
    // command (the player's record may come after the bar); empty: the fields stand.
    std::function<void(std::string& characterName, std::string& galaxyName)> currentNames;
    std::string logFolder = ChatLog::kFolder;
    // Whether a character is bound to a game action (the key map); empty: none is.
    std::function<bool(int32_t)> isGameKey;
    // Carries out the commands that steer the session or open its screens (the map,
    // travel, landing, help, mail, profile, tutorial, tips, the warp's engine stop);
    // empty: each is written to "debug.log" as not handled.
    std::function<void(const ChatCommands::Command&)> sessionCommands;
    // The wall clock in seconds since 1970 (the time stamps); empty: the system's.
    std::function<int64_t()> wallClock;
    // Whether a full-size or docked screen covers the view, so that the bar must be
    // redrawn in the main draw list too; empty: never.
    std::function<bool()> isScreenOverView;
    // Whether the player fights a duel: no trade is asked for meanwhile; empty: never.
    std::function<bool()> isDueling;
    // Hides the hardware-use bar's bays when it shows any (the maximised bar would
    // stand over them); empty: nothing.
    std::function<void()> collapseHardwareBar;
};

// The tabbed chat window docked at the bottom left of the in-space view. Every chat
// line, notice and event for the player comes through AddLine (the message handlers
// reach it as their `ChatDisplay` while it lives): it is stamped, kept in the
// session's line store, written to or kept for the chat log, and shown in every tab
// whose filter takes its category flags. The entry line below the tabs takes chat
// lines and slash commands (OnEnterKey), with a history of the last 500 lines. The bar
// can be minimised, maximised, resized with the mouse and given a solid background;
// the size and the background are the player's options.
//
// Each tab shows at most `kMostTabLines` of its newest lines (older ones are dropped
// in batches), so a long session neither slows the bar nor fills the memory. A shout
// is dropped when the player turned shouts off. The chat log's failures are shown to
// the player as a red system line, once per failure. A bar made again replays the
// session's kept lines a few per frame (at most about 15 ms a frame); replayed lines
// are not logged again. The bar's parts belong to the draw list once attached; the
// bar closes the chat log when it goes.
class ChatBar : public Wnd, public ChatDisplay {
public:
    static constexpr int32_t kMinHeight = 54;
    static constexpr int32_t kMinWidth = 400;
    static constexpr int32_t kDefaultHeight = 131;
    static constexpr int32_t kDefaultWidth = 766;
    static constexpr int32_t kOwnZ = 1250000;
    static constexpr int32_t kSystemFlags = 0x1000000;
    static constexpr int32_t kShoutMask = 0x3010000;
    static constexpr int32_t kShoutFlags = 0x2010000;
    static constexpr int32_t kShoutWrapLimit = 4;
    static constexpr int32_t kWrapLimit = 64;
    static constexpr size_t kMostHistory = 500;
    static constexpr size_t kMostTabLines = 500;
    static constexpr int64_t kReplayBudgetMs = 15;
    static constexpr uint32_t kTabTextColor = 0xC7C7C7;
    static constexpr uint32_t kSolidBackground = 0xFF121212;
    static constexpr int32_t kMinimiseId = 9001;
    static constexpr int32_t kMaximiseId = 9002;
    static constexpr int32_t kBackgroundId = 9003;
    static constexpr int32_t kFirstTabId = 9010;
    static constexpr int32_t kFirstScrollId = 9030;
    static constexpr int32_t kEntryId = 9050;
    static constexpr int32_t kSavedLogMessage = 476;
    static constexpr int32_t kWarpMessage = 10;
    static constexpr int32_t kTipsOffMessage = 8;
    static constexpr int32_t kTipsOnMessage = 9;

    struct Tab {
        std::string label;
        int32_t filter = -1;
        ButtonWnd* button = nullptr;
        RichTextSprite* view = nullptr;
        ScrollBarWnd* scrollBar = nullptr;
        // The texts the view holds, newest last, with the wrap limit each was added with.
        std::deque<std::pair<std::string, int32_t>> texts;
    };

    explicit ChatBar(const ChatBarSetup& setup);
    ~ChatBar() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Every tick: it replays lines and closes its log file on tick time.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetWidth(int32_t width) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t /*key*/) override { return false; }
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnScroll(int32_t sender, float position, bool flag) override;
    bool ConsumesMouse() const override { return backgroundSolid_; }
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool SwallowsClicks() const override { return Wnd::SwallowsClicks() && ConsumesMouse(); }

    // --- the message handlers' side
    void AddMessage(const ChatMessage& message) override;
    void AddText(int32_t flags, const std::string& text) override { AddLine(text, flags, false); }

    // --- lines
    // Answers the display lines the current tab gained (0 when it does not take the
    // line, or the line was dropped or only stored).
    virtual int32_t AddLine(const std::string& text, int32_t flags, bool replay);
    virtual void AddSystemText(const std::string& text);
    virtual int32_t DistributeLine(const std::string& text, int32_t flags, int32_t wrapLimit);
    // Shows the session's kept lines again over the next frames; with `fromStart` from
    // its oldest line.
    void SetPendingUpdate(bool fromStart);
    bool IsReplayPending() const { return replayPending_; }
    // "~{lightgray}~[hh:mm:ss] " on the 12-hour clock in universal time.
    static std::string TimeStamp(int64_t wallSeconds);

    // --- size and look
    void Resize(int32_t height, int32_t width, int32_t tabIndex);
    void Minimise();
    void RestoreSize();
    void Maximise();
    void ToggleBackground();
    // The notice of the game-tips switch: that the tips go off when they were on
    // (`tipsWereOn`), else that they come on. The switch itself is the client's.
    void ShowGameTipsNotice(bool tipsWereOn);
    void SaveSize();
    int32_t GetSizeState() const { return sizeState_; }
    int32_t MaxHeight() const { return setup_.screenHeight - 32; }
    int32_t MaxWidth() const { return setup_.screenWidth - setup_.rightHudWidth - 24; }
    // 3 over the top strip and the right edge, 2 over the top strip, 1 over the right edge, else 0.
    int32_t HitTestResize(int32_t x, int32_t y) const;
    void SetStatusBar(StatusBar* statusBar);
    void ShowStatus(const std::string& text);
    bool IsBackgroundSolid() const { return backgroundSolid_; }
    // While a screen covers the view, marks the bar and the status line dirty in the
    // main draw list so that they stay visible over it; otherwise nothing.
    void RedrawOverScreen();
    // The strip the bar docks in, from its top to the bottom of the view: the session
    // blacks it out during screen transitions before the bar draws again.
    Brisk::Rect GetDockRect() const;

    // --- tabs
    void SelectTab(int32_t index);
    void PreviousTab() { SelectTab(currentTab_ - 1); }
    void NextTab() { SelectTab(currentTab_ + 1); }
    void ScrollTabPage(bool down, int32_t tab);
    void RefreshTabs();
    // Makes the tab buttons and the tab views' surfaces again (after the display lost
    // its surfaces); the current tab stays selected.
    void RebuildTabButtons();
    int32_t GetCurrentTab() const { return currentTab_; }
    RichTextSprite* GetTabView(int32_t index) const;
    const std::vector<Tab>& GetTabs() const { return tabs_; }
    bool IsTabAtBottom(int32_t index) const;
    // Gives tab `index` a kept filter and texts in place of its own (the tabs kept
    // over a full-screen toggle); nothing for an index outside the tabs.
    void RestoreTab(int32_t index, int32_t filter, const std::vector<std::pair<std::string, int32_t>>& texts);

    // --- entry line and typing
    ChatBarTextEdit* GetEntryLine() const { return entry_; }
    void SetEntryActive(bool active);
    bool IsEntryActive() const { return entryActive_; }
    // The player is typing (toggle mode, entry active and focused).
    bool IsTyping() const;
    bool IsAlwaysFocused() const;
    // The chat line holds the keyboard for the player's typing: it has the focus in
    // toggle mode (in always-focused mode it keeps the focus but shares the keys with
    // the game, so it never counts as focused).
    bool IsChatFocused() const;
    // The keyboard belongs to the chat line, not the ship: the chat line is focused,
    // Alt is held, or the chat line was clicked less than 2 s ago.
    bool IsKeyboardTaken() const;
    // The current full-size screen, or a window of it, has the keyboard focus.
    bool ScreenHoldsFocus() const;
    // Gives the entry line the keyboard focus while typing or in always-focused mode.
    void UpdateFocus();
    void PushHistory(const std::string& line);
    bool BrowseHistory(bool older);
    const std::deque<std::string>& GetHistory() const { return history_; }
    // Takes the sender of a private tell as the reply name; true when it did.
    bool CaptureReplyName(const std::string& text, int32_t flags);

    // --- chat log
    // Takes the names as they are now for the log and the typed commands.
    void RefreshNames();
    // `single`: writes `line` at once; otherwise writes the kept lines and tells the
    // player where. False (and the player told why) when the log could not be written.
    bool WriteChatLog(bool single, const std::string& line);
    ChatLog& GetChatLog() { return log_; }
    ChatLineStore& GetLineStore() { return *store_; }

private:
    void BuildParts();
    void BuildTab(const std::string& label, int32_t filter);
    std::unique_ptr<ButtonWnd> MakeTabButton(int32_t index, const std::string& label);
    void LayOut();
    void PlaceTab(Tab& tab, int32_t dy);
    void AddToTab(int32_t index, const std::string& text, int32_t wrapLimit, int32_t& added);
    void TrimTab(Tab& tab);
    void RunCommand(const ChatCommands::Command& command);
    void SendLine(const std::string& text);
    void ReportLogFailure();
    void ReplayStep();
    int64_t Now() const;
    Brisk::Rect EntryRect() const;
    void BeginResize(int32_t x, int32_t y, int32_t mode);

    ChatBarSetup setup_;
    std::unique_ptr<ChatLineStore> ownStore_;
    ChatLineStore* store_ = nullptr;
    ChatLog log_;
    bool logFailing_ = false;
    std::vector<Tab> tabs_;
    ButtonWnd* minimiseButton_ = nullptr;
    ButtonWnd* maximiseButton_ = nullptr;
    ButtonWnd* backgroundButton_ = nullptr;
    StretchWnd* topStrip_ = nullptr;
    StretchWnd* entryDivider_ = nullptr;
    // Whether the last Draw drew each edge's tile, for its PostDraw.
    bool leftTileDrawn_ = false;
    bool rightTileDrawn_ = false;
    ChatBarTextEdit* entry_ = nullptr;
    std::unique_ptr<Brisk::TileSprite> leftTile_;
    std::unique_ptr<Brisk::TileSprite> rightTile_;
    // Parts made but not attached yet: handed to the draw list by OnAttached.
    std::vector<std::unique_ptr<Wnd>> unattached_;
    // The HUD's status line above the chat, another part of the HUD's list.
    WndRef<StatusBar> statusBar_;
    bool backgroundSolid_ = false;
    bool entryActive_ = false;
    bool hasKeyboardFocus_ = false;
    bool attached_ = false;
    std::deque<std::string> history_;
    // 0 at the unsent text, i + 1 at history entry i, history size + 1 past the oldest.
    size_t historyCursor_ = 0;
    std::string unsentText_;
    bool replayPending_ = false;
    uint64_t replayCursor_ = 0;
    bool suppressStamps_ = false;
    int32_t dragLastX_ = 0, dragLastY_ = 0, dragStartWidth_ = 0, dragStartX_ = 0;
    int32_t nextTabX_ = 7;
    int32_t currentTab_ = 0;
    int32_t sizeState_ = 1;
    int32_t resizeMode_ = 0;
    int32_t fontSize_ = 14;
};

#pragma once

#include "engine/core/ServiceSlot.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenKind.h"
#include "ui/WindowCommands.h"
#include "ui/Wnd.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class Wnd;

// The client's window-command dispatcher: every full-size game screen opens through
// it by the kind of its command, so that an opening is guarded, recorded in the
// screen history and can be replayed from it. Each kind has at most one opener, a
// small function added with `Add` (shell/kvclient/KVClientWindowOpeners.cpp holds the table:
// a screen is one line there). An opener makes its screen, puts it into the root draw
// list and pushes the history entry when asked to, and answers the screen (null when
// it opened none).
//
// It refuses, answering false and opening nothing: a kind without an opener (written
// to "debug.log" as not handled, so no blank window stands for a screen not built
// yet), a station screen while the ship is not docked at a port with a station, a
// session screen without a session, and a command given while another one runs. The
// two kinds that name no screen (14 and 29) do nothing and answer true. Installed as
// `WindowCommands` for its life.
class WindowCommandDispatcher final : public WindowCommands {
public:
    static constexpr int32_t kTradeKind = NumberOf(ScreenKind::Trade);
    static constexpr int32_t kUnusedKind = NumberOf(ScreenKind::Unused);

    // What an opener may need of its world: whether a session exists and whether the
    // ship is docked at a port with a station (the station screens' guard), and where
    // the session places the screen it opened; and, for the hot keys' toggle, the full
    // screen open now (the window manager's; empty: none is open).
    struct Hooks {
        std::function<bool()> hasSession;
        std::function<bool()> atPortWithStation;
        std::function<void(Wnd& screen, const ScreenHistoryEntry& entry, bool push)> placeScreen;
        std::function<Wnd*()> currentScreen;
    };
    enum class Needs { Anything, Session, Station };
    using Opener = std::function<Wnd*(const ScreenHistoryEntry& entry, bool push)>;

    explicit WindowCommandDispatcher(Hooks hooks);

    // The opener of `kind`, replacing an earlier one.
    void Add(int32_t kind, const char* name, Needs needs, Opener opener);
    bool HasOpener(int32_t kind) const { return openers_.count(kind) != 0; }

    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool push) override;
    // Opens the screen of `kind` with a new history step, or closes it through its
    // close button when it is the screen open now (the Alt hot keys).
    bool Toggle(int32_t kind, int32_t argument = 0);
    bool IsDispatching() const { return dispatching_; }
    // The screen the last command that opened one opened (it may be gone since).
    Wnd* LastOpened() const { return lastScreen_.Get(); }

    // Whether a station screen's kind (bank, police, shipyard, port information, bar, inn).
    static bool IsWorldScreenCommand(int32_t kind);

private:
    struct Entry {
        std::string name;
        Needs needs = Needs::Anything;
        Opener opener;
    };

    Hooks hooks_;
    std::map<int32_t, Entry> openers_;
    bool dispatching_ = false;
    // The last screen opened and its kind, for the toggle.
    WndRef<Wnd> lastScreen_;
    int32_t lastKind_ = 0;
    Brisk::ScopedService<WindowCommands> installed_;
};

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

class Wnd;

// The shell's screen host: every full-size game screen opens through it by its kind,
// so that an opening is guarded, recorded in the screen history and can be replayed
// from it. Each kind has at most one opener, added with `AddOpener` by the group files
// beside this one (PortOpeners.cpp, ColonyOpeners.cpp, ...: a screen is one line
// there). An opener makes its screen, puts it into the root draw list and pushes the
// history entry when asked to, and answers the screen (null when it opened none).
//
// It refuses, answering false and opening nothing: a number no kind has or a kind
// without an opener (written to "debug.log" as not handled, so no blank window stands
// for a screen not built yet), a station screen while the ship is not docked at a port
// with a station, a session screen without a session, and a command given while
// another one runs. The two kinds that name no screen (Trade and Unused) do nothing
// and answer true. Installed as `WindowCommands` for its life.
class ScreenHost final : public WindowCommands {
public:
    // What the host asks of the client: whether a session exists and whether the ship
    // is docked at a port with a station (the station screens' guard), and where the
    // session places the screen it opened; and, for the hot keys' toggle, the full
    // screen open now (the window manager's; empty: none is open).
    struct Hooks {
        std::function<bool()> hasSession;
        std::function<bool()> atPortWithStation;
        std::function<void(Wnd& screen, const ScreenHistoryEntry& entry, bool push)> placeScreen;
        std::function<Wnd*()> currentScreen;
    };
    enum class Needs { Anything, Session, Station };
    using Opener = std::function<Wnd*(const ScreenHistoryEntry& entry, bool push)>;

    explicit ScreenHost(Hooks hooks);

    // The opener of `kind`, replacing an earlier one.
    void AddOpener(ScreenKind kind, Needs needs, Opener opener);
    bool HasOpener(ScreenKind kind) const { return openers_.count(kind) != 0; }

    // The door for numbers (links, the server, the history): the entry's kind is turned
    // into a `ScreenKind` here and nowhere else in the shell.
    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool push) override;
    // Opens the screen of `kind` as a new history step.
    bool Open(ScreenKind kind, int32_t argument = 0);
    // Opens the screen of `kind` with a new history step, or closes it through its
    // close button when it is the screen open now (the Alt hot keys). The number form
    // takes the HUD's hot keys, which carry numbers.
    bool Toggle(ScreenKind kind, int32_t argument = 0);
    bool Toggle(int32_t number, int32_t argument = 0);
    bool IsDispatching() const { return dispatching_; }
    // The screen the last command that opened one opened (it may be gone since).
    Wnd* LastOpened() const { return lastScreen_.Get(); }

    // The open screen of `kind` as its own class: a server answer for that kind of
    // screen reaches it through here. Null when none of that kind is open (closed
    // screens drop out by themselves) or it is not a `Screen`. A screen opened by
    // another screen rather than by an opener (a star dock's room) is made known with
    // `Track`; a later screen of the same kind takes the earlier one's place.
    template <typename Screen>
    Screen* OpenScreen(ScreenKind kind) const
    {
        const auto found = open_.find(kind);
        return found == open_.end() ? nullptr : dynamic_cast<Screen*>(found->second.Get());
    }
    void Track(ScreenKind kind, Wnd& screen) { open_[kind] = &screen; }

    // Whether a station screen's kind (bank, police, shipyard, port information, bar, inn).
    static bool IsStationScreen(ScreenKind kind);

private:
    struct Entry {
        Needs needs = Needs::Anything;
        Opener opener;
    };

    Hooks hooks_;
    std::map<ScreenKind, Entry> openers_;
    bool dispatching_ = false;
    // The last screen opened and its kind, for the toggle.
    WndRef<Wnd> lastScreen_;
    int32_t lastKind_ = 0;
    std::map<ScreenKind, WndRef<Wnd>> open_;
    Brisk::ScopedService<WindowCommands> installed_;
};

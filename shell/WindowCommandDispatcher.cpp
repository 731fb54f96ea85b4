/*
 * Opens screens by looking up a command's kind in a table that `Add` fills. A command passes the
 * guards in `HandleWindowCommand`, then runs its opener, and the resulting screen and kind are
 * remembered. `Toggle` compares that memory with the screen open now to choose between closing it
 * and issuing a new command.
 */
#include "shell/WindowCommandDispatcher.h"

#include "ui/InterfaceScreen.h"

WindowCommandDispatcher::WindowCommandDispatcher(Hooks hooks)
    : hooks_(std::move(hooks)), installed_(*this)
{
}

void WindowCommandDispatcher::Add(int32_t kind, const char* name, Needs needs, Opener opener)
{
    openers_[kind] = Entry{name, needs, std::move(opener)};
}

bool WindowCommandDispatcher::IsWorldScreenCommand(int32_t kind)
{
    return kind == 1 || kind == 11 || kind == 12 || kind == 13 || kind == 18 || kind == 26;
}

bool WindowCommandDispatcher::HandleWindowCommand(const ScreenHistoryEntry& entry, bool push)
{
    const std::string what = "window command " + std::to_string(entry.kind);
    if (dispatching_) {
        // An opener never opens another screen through the dispatcher.
        Brisk::LogNotHandled("WindowCommandDispatcher (while another opens)", what.c_str());
        return false;
    }
    // Answered before the table lookup, so an opener added for either kind would never run.
    if (entry.kind == kTradeKind || entry.kind == kUnusedKind)
        return true;
    const auto found = openers_.find(entry.kind);
    if (found == openers_.end()) {
        Brisk::LogNotHandled("WindowCommandDispatcher", what.c_str());
        return false;
    }
    const Entry& opener = found->second;
    const bool session = hooks_.hasSession && hooks_.hasSession();
    if (opener.needs != Needs::Anything && !session)
        return false;
    // The port check follows the kind as well as the declared need: kind 11 added with
    // `Needs::Anything` skips the session check above but is still refused away from a station.
    if ((opener.needs == Needs::Station || IsWorldScreenCommand(entry.kind))
        && !(hooks_.atPortWithStation && hooks_.atPortWithStation()))
        return false;

    dispatching_ = true;
    Wnd* screen = opener.opener(entry, push);
    dispatching_ = false;
    // A failed opening leaves the remembered screen and kind as they were, so `Toggle` can still
    // close the earlier one.
    if (!screen)
        return false;
    lastScreen_ = screen;
    lastKind_ = entry.kind;
    if (session && hooks_.placeScreen)
        hooks_.placeScreen(*screen, entry, push);
    return true;
}

bool WindowCommandDispatcher::Toggle(int32_t kind, int32_t argument)
{
    Wnd* current = hooks_.currentScreen ? hooks_.currentScreen() : nullptr;
    // Without the null test, no open screen and an empty `lastScreen_` would compare equal and
    // `Close` would run on null.
    if (current && current == lastScreen_.Get() && lastKind_ == kind) {
        if (auto* screen = dynamic_cast<InterfaceScreen*>(current))
            screen->OnCloseButton();
        else
            current->Close();
        lastScreen_ = nullptr;
        return true;
    }
    ScreenHistoryEntry entry;
    entry.kind = kind;
    entry.argument = argument;
    return HandleWindowCommand(entry, true);
}

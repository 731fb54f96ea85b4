/*
 * Turns a numbered window command into a guarded call of the opener registered for that kind and
 * remembers the screen it returns. Open, and Toggle when it has nothing to close, build a history
 * entry and go through HandleWindowCommand, so the same refusals apply to them. A successful
 * opening updates lastScreen_ and lastKind_, which Toggle compares with the current screen, and
 * open_, where OpenScreen finds the receiver of a later answer.
 */
#include "shell/screens/ScreenHost.h"

#include "ui/InterfaceScreen.h"

#include <string>

ScreenHost::ScreenHost(Hooks hooks)
    : hooks_(std::move(hooks)), installed_(*this)
{
}

void ScreenHost::AddOpener(ScreenKind kind, Needs needs, Opener opener)
{
    openers_[kind] = Entry{needs, std::move(opener)};
}

bool ScreenHost::IsStationScreen(ScreenKind kind)
{
    switch (kind) {
    case ScreenKind::Bank:
    case ScreenKind::Police:
    case ScreenKind::Shipyard:
    case ScreenKind::PortInfo:
    case ScreenKind::Bar:
    case ScreenKind::Inn:
        return true;
    default:
        return false;
    }
}

bool ScreenHost::HandleWindowCommand(const ScreenHistoryEntry& entry, bool push)
{
    const std::string what = "window command " + std::to_string(entry.kind);
    if (dispatching_) {
        // An opener never opens another screen through the host.
        Brisk::LogNotHandled("ScreenHost (while another opens)", what.c_str());
        return false;
    }
    const std::optional<ScreenKind> kind = ScreenKindFromNumber(entry.kind);
    if (kind == ScreenKind::Trade || kind == ScreenKind::Unused)
        return true;
    const auto found = kind ? openers_.find(*kind) : openers_.end();
    if (found == openers_.end()) {
        Brisk::LogNotHandled("ScreenHost", what.c_str());
        return false;
    }
    const Entry& opener = found->second;
    // A hook left empty counts as "no", so without hasSession only openers that need nothing can
    // run.
    const bool session = hooks_.hasSession && hooks_.hasSession();
    if (opener.needs != Needs::Anything && !session)
        return false;
    // The kinds in IsStationScreen require the port even if their opener was registered with a
    // weaker need.
    if ((opener.needs == Needs::Station || IsStationScreen(*kind)) && !(hooks_.atPortWithStation && hooks_.atPortWithStation()))
        return false;

    dispatching_ = true;
    Wnd* screen = opener.opener(entry, push);
    dispatching_ = false;
    // A failed opening leaves the records of the earlier screens as they were.
    if (!screen)
        return false;
    lastScreen_ = screen;
    lastKind_ = entry.kind;
    open_[*kind] = screen;
    if (session && hooks_.placeScreen)
        hooks_.placeScreen(*screen, entry, push);
    return true;
}

bool ScreenHost::Open(ScreenKind kind, int32_t argument)
{
    ScreenHistoryEntry entry;
    entry.kind = NumberOf(kind);
    entry.argument = argument;
    return HandleWindowCommand(entry, true);
}

bool ScreenHost::Toggle(ScreenKind kind, int32_t argument)
{
    return Toggle(NumberOf(kind), argument);
}

bool ScreenHost::Toggle(int32_t number, int32_t argument)
{
    Wnd* current = hooks_.currentScreen ? hooks_.currentScreen() : nullptr;
    // Both must match: the same window still current, and the same number that opened it.
    // Otherwise the command opens a screen.
    if (current && current == lastScreen_.Get() && lastKind_ == number) {
        if (auto* screen = dynamic_cast<InterfaceScreen*>(current))
            screen->OnCloseButton();
        else
            current->Close();
        lastScreen_ = nullptr;
        return true;
    }
    ScreenHistoryEntry entry;
    entry.kind = number;
    entry.argument = argument;
    return HandleWindowCommand(entry, true);
}

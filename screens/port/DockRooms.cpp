#include "screens/port/DockRooms.h"

#include "engine/core/ServiceSlot.h"
#include "ui/ScreenHistoryEntry.h"

#include <string>

namespace {

// The window commands of a menu that was handed none: each command is logged as not
// handled and opens nothing. It holds no state, so one serves every menu.
class UnhandledWindowCommands final : public WindowCommands {
public:
    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool) override
    {
        const std::string what = "window command " + std::to_string(entry.kind);
        Brisk::LogNotHandled("WindowCommands", what.c_str());
        return false;
    }
};

}  // namespace

WindowCommands& DockRooms::Commands() const
{
    static UnhandledWindowCommands unhandled;
    return commands ? *commands : unhandled;
}

bool DockRooms::Open(ScreenKind kind) const
{
    return OpenScreenOfKind(Commands(), kind);
}

void DockRooms::Track(ScreenKind kind, Wnd& room) const
{
    if (track)
        track(kind, room);
}

Wnd* DockRooms::Find(ScreenKind kind) const
{
    return find ? find(kind) : nullptr;
}

std::optional<PortScreenSetup> DockRooms::RoomSetup(const char* room) const
{
    if (!requests || !chat || !world || !ships) {
        Brisk::LogNotHandled("DockRooms", room);
        return std::nullopt;
    }
    return PortScreenSetup {*requests, *chat, *world, *ships, sprites, names};
}

bool OpenScreenOfKind(WindowCommands& commands, ScreenKind kind)
{
    return commands.HandleWindowCommand(ScreenHistoryEntry {.kind = NumberOf(kind)}, true);
}

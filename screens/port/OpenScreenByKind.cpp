/*
 * Finds the installed window-command service and passes it a history entry in which only the kind
 * is set, returning the service's own answer.
 */
#include "screens/port/OpenScreenByKind.h"

#include "engine/core/ServiceSlot.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"

#include <string>

namespace PortScreenCommands {

bool OpenScreenByKind(int32_t kind)
{
    WindowCommands* commands = Brisk::ServiceSlot<WindowCommands>::Get();
    if (!commands) {
        const std::string what = "window command " + std::to_string(kind);
        Brisk::LogNotHandled("WindowCommands", what.c_str());
        return false;
    }
    // Callers can't tell a refused kind from a missing dispatcher by the result.
    return commands->HandleWindowCommand(ScreenHistoryEntry { .kind = kind }, true);
}

}  // namespace PortScreenCommands

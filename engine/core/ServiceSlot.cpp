/*
 * Builds the "not handled: role::call" line and appends it to the debug log.
 */
#include "engine/core/ServiceSlot.h"

#include "engine/core/Log.h"

#include <string>

namespace Brisk {

void LogNotHandled(const char* role, const char* call)
{
    AppendLogString("debug.log", std::string("not handled: ") + role + "::" + call, true, true);
}

}  // namespace Brisk

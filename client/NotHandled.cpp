/*
 * Builds the log line from two C strings, so neither may be null.
 */
#include "client/NotHandled.h"

#include "engine/core/Log.h"

#include <string>

void LogNotHandled(const char* role, const char* call)
{
    Brisk::AppendLogString("debug.log", std::string(role) + "::" + call + " not handled", true, true);
}

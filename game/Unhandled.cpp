/*
 * Appends one log line; what must not be null, because a std::string is built from it.
 */
#include "game/Unhandled.h"

#include "engine/core/Log.h"

#include <string>

void LogUnhandled(const char* what)
{
    Brisk::AppendLogString("debug.log", std::string(what) + ": not handled", true, false);
}

/*
 * Logs a step as window::call in one of two forms, depending on whether there is text to add.
 */
#include "shell/kvclient/WindowNotOpen.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"

void LogWindowNotOpen(const char* window, const char* call, const std::string& text)
{
    if (text.empty()) {
        Brisk::LogNotHandled(window, call);
        return;
    }
    Brisk::AppendLogString("debug.log", std::string("not handled: ") + window + "::" + call + ": " + text, true, true);
}

#pragma once

#include <string>

// The client object's record of a step that belongs to a window or page that is not
// part of the program yet (the game's pages) or not open now (a galaxy list notice
// with no list on screen, a creation answer with no creation screen, a store that
// could not open): the step is written to "debug.log" as not handled, with the text the
// window would have shown, so that nothing a player would have read is silently
// lost. Never pass a password.
void LogWindowNotOpen(const char* window, const char* call, const std::string& text = std::string());

#pragma once

// Records in "debug.log" that the world model called a service of a higher layer
// that is not installed (no session, no sound manager yet), so the call did nothing.
void LogNotHandled(const char* role, const char* call);

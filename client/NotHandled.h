#pragma once

// A call on a role interface that nothing implements yet (the composition root has
// not installed it, or the subsystem does not exist yet) is written to "debug.log" as
// "<role>::<call> not handled", so a missing service shows instead of pretending to
// have answered. Identical lines within a second are counted, not repeated.
void LogNotHandled(const char* role, const char* call);

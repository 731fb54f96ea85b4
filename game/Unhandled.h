#pragma once

// Writes "<what>: not handled" to "debug.log" when a call finds no service installed
// to carry it out.
void LogUnhandled(const char* what);

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace Brisk {

// The diagnostic log files ("debug.log", "socket.log", "assert.log"), written by one
// LogWriter shared by the whole program (see there: repeats counted, a size cap, never
// through a link or into a pipe). Each call writes one stamped line "[stamp]: message\n"
// when the caller's enabled flag is set; a call with enabled false still opens the file
// and so creates it. A file that cannot be opened is skipped silently; write errors are
// ignored. Safe from any thread.

void AppendLog(const char* path, const char* message, bool enabled, bool withSeconds);
void AppendLogString(const std::string& path, const std::string& message, bool enabled, bool withSeconds);

// The programs' own progress notes (a connection added or closed, a message type
// seen, a file that could not be opened): one stamped line in "debug.log", never on
// standard output, which carries only what the player should read. Line breaks at
// either end of the formatted text are dropped.
void DebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the repeat counts the logs still hold back; the programs call it as they end.
void FlushLogs();

// The time stamp of a log line: local time, abbreviated month, year, with or without
// seconds ("09:05:07PM Jan. 15 2024").
std::string LogStamp(int64_t unixTime, bool withSeconds);

}  // namespace Brisk

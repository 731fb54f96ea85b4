#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace Brisk {

// Diagnostic log files ("debug.log", "socket.log", "assert.log"): each call opens the
// file for appending, writes one stamped line "[stamp]: message\n" when the caller's
// enabled flag is set, and closes it again, so a line survives a crash right after it.
// A call with enabled false still opens the file and so creates it. A file that
// cannot be opened is skipped silently; write errors are ignored.
//
// A line identical to the last one written to the same file less than a second ago
// is not written again but counted; the next line written to that file is preceded
// by "last message repeated N times". A line logged every frame therefore costs at
// most two lines a second, and no log can fill the disk; a line held back is only
// counted, without opening the file. Repeats still being counted when the program
// ends are not written.

void AppendLog(const char* path, const char* message, bool enabled, bool withSeconds);
void AppendLogString(const std::string& path, const std::string& message, bool enabled, bool withSeconds);

// The programs' own progress notes (a connection added or closed, a message type
// seen, a file that could not be opened): one stamped line in "debug.log", never on
// standard output, which carries only what the player should read. Line breaks at
// either end of the formatted text are dropped.
void DebugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes one line to an open file; `path` names it for the repeat count.
void WriteLogLine(std::FILE* file, std::string_view path, std::string_view message, bool enabled, bool withSeconds);

// The time stamp of a log line: local time, abbreviated month, year, with or without
// seconds ("09:05:07PM Jan. 15 2024").
std::string LogStamp(int64_t unixTime, bool withSeconds);

// Decides per file whether a line is written, counting identical lines that follow
// within a second. Times are milliseconds of any steady clock.
class LogRepeatFilter {
public:
    struct Decision {
        bool write = false;
        int repeatsBefore = 0;  // lines held back since this file's last written line
    };

    Decision Admit(std::string_view path, std::string_view message, int64_t nowMs);
    // True, with the line counted, when Admit would hold it back; else nothing
    // changes. Lets a writer skip opening the file for a line it would not write.
    bool CountIfHeldBack(std::string_view path, std::string_view message, int64_t nowMs);

private:
    struct FileState {
        std::string lastMessage;
        int64_t lastWrittenMs = 0;
        int repeats = 0;
    };
    std::map<std::string, FileState, std::less<>> files_;
};

}  // namespace Brisk

#pragma once

#include "engine/core/LogRepeatFilter.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Brisk {

// Writes the program logs ("debug.log", "socket.log", "assert.log"; a relative name is
// in the current folder). Each line is stamped, "[stamp]: message\n", and appended by
// opening the file, writing and closing it again, so a line is on disk even when the
// program dies right after it. Lines alike within a second are counted rather than
// written (LogRepeatFilter), and a line is cut at kLongestLine bytes.
//
// A log is opened as the settings files are: a link at its name is never followed and
// nothing waits on a pipe. When anything but a regular file stands there (a link, a
// pipe, a folder, a device) that log is off for the rest of the run, with one line on
// standard error saying so; a file that cannot be made (no folder, no permission)
// loses only the line at hand.
//
// A log stays under its size cap: the line that would pass it first moves the file
// aside to its name + ".old" (an older ".old" goes) and starts the name afresh. The
// newest lines, which tell what just went wrong, are therefore always kept, the player
// never has to clear anything, and a log never takes more than twice its cap on disk.
// A log that cannot be moved aside is off for the run, said on standard error.
//
// Not safe across threads by itself: the program's shared writer is used under a lock.
class LogWriter {
public:
    static constexpr uint64_t kDefaultCapBytes = uint64_t(4) << 20;
    static constexpr size_t kLongestLine = 8192;

    // The clocks the writer reads: milliseconds of a steady clock for the repeats,
    // seconds since 1970 for the stamps.
    struct Clocks {
        int64_t (*tickMs)();
        int64_t (*unixTime)();
    };

    LogWriter();
    LogWriter(uint64_t capBytes, Clocks clocks);

    // One line; with `enabled` false nothing is written, but the file is still opened
    // and so made when missing.
    void Append(std::string_view path, std::string_view message, bool enabled, bool withSeconds);
    // Writes the repeat counts still held back, each into its file.
    void Flush();

private:
    // `text` appended to the log of that key at `path`, keeping the cap.
    void WriteText(const std::string& key, std::string_view path, std::string_view text);
    // The log is left alone for the rest of the run, said on standard error.
    void TurnOff(const std::string& key, const char* why);

    uint64_t capBytes_;
    Clocks clocks_;
    LogRepeatFilter repeats_;
    // The logs turned off for the run, by key: the path from the root as given.
    std::set<std::string, std::less<>> off_;
};

}  // namespace Brisk

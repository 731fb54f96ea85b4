#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brisk {

// Decides per log file whether a line is written or only counted, so that a line a
// busy handler logs for every message cannot flood the file. A line like the last one
// written to the file (the same text apart from its numbers: "removal for unknown
// object 17" is like "... 18") within a second of it is held back and counted; the
// next line written to the file, a different one or the same again a second later,
// carries the count before it, with the last line held back when they differed (its
// numbers are the latest). Times are milliseconds of any steady clock.
class LogRepeatFilter {
public:
    struct Decision {
        bool write = false;
        int repeatsBefore = 0;  // lines held back since this file's last written line
        bool allIdentical = true;  // whether each of them was the very text of that line
        std::string lastHeld;      // the last of them, when they differed (its numbers are news)
    };
    struct HeldBack {
        std::string path;
        Decision count;  // `write` true, the count in `repeatsBefore`
    };

    Decision Admit(std::string_view path, std::string_view message, int64_t nowMs);
    // The counts still held back, cleared: for the program's end, when no later line
    // will carry them.
    std::vector<HeldBack> TakeHeldBack();

    // The text with each run of digits as one '#': lines alike when their shapes match.
    static std::string Shape(std::string_view message);

private:
    struct FileState {
        std::string lastMessage;
        std::string lastShape;
        int64_t lastWrittenMs = 0;
        int repeats = 0;
        bool allIdentical = true;
        std::string lastHeld;
    };
    std::map<std::string, FileState, std::less<>> files_;
};

}  // namespace Brisk

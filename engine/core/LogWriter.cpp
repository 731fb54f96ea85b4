/*
 * Turns a log call into stamped text and appends it to a file opened for that call. Append derives
 * a key from the path, leaves at once if that log is off, and asks the repeat filter about an
 * enabled line before any file is opened. Text that passes goes to WriteText, which keeps the cap
 * by renaming the full file; Flush sends leftover counts the same way. The key names a log both in
 * the filter and in the set of logs turned off, so both must use the same form.
 */
#include "engine/core/LogWriter.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/files/AppendFile.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

#include <cstdio>

namespace Brisk {
namespace {

// The log's key: its path as given from the root, so that the same name in two
// folders is two logs. No look-up on disk: most lines are only counted.
std::string LogKey(std::string_view path)
{
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    return Platform::CurrentFolder() + "/" + std::string(path);
}

std::string CountLine(const LogRepeatFilter::Decision& count)
{
    char text[96];
    if (count.allIdentical) {
        std::snprintf(text, sizeof text, "last message repeated %d times", count.repeatsBefore);
        return text;
    }
    std::snprintf(text, sizeof text, "%d more line%s like the last message, ending with: ", count.repeatsBefore,
                  count.repeatsBefore == 1 ? "" : "s");
    return text + count.lastHeld;
}

void AddStamped(std::string& text, const std::string& stamp, std::string_view message)
{
    // Only the message is cut, so the stamp and the line break survive; the held text inside a
    // count line is cut here too.
    text.append(1, '[').append(stamp).append("]: ").append(message.substr(0, LogWriter::kLongestLine)).append(1, '\n');
}

}  // namespace

LogWriter::LogWriter() : LogWriter(kDefaultCapBytes, Clocks{GetTickMs, GetUnixTime}) {}

LogWriter::LogWriter(uint64_t capBytes, Clocks clocks) : capBytes_(capBytes), clocks_(clocks) {}

void LogWriter::Append(std::string_view path, std::string_view message, bool enabled, bool withSeconds)
{
    const std::string key = LogKey(path);
    if (off_.contains(key))
        return;
    std::string text;
    // With enabled false the text stays empty and the filter is not asked, so the call leaves the
    // repeat count alone and WriteText stops after opening the file.
    if (enabled) {
        const LogRepeatFilter::Decision decision = repeats_.Admit(key, message, clocks_.tickMs());
        // A line held back is only counted: the file is not even opened for it.
        if (!decision.write)
            return;
        const std::string stamp = LogStamp(clocks_.unixTime(), withSeconds);
        // The count goes above the new line because it speaks of lines that came before it.
        if (decision.repeatsBefore > 0)
            AddStamped(text, stamp, CountLine(decision));
        AddStamped(text, stamp, message);
    }
    WriteText(key, path, text);
}

void LogWriter::Flush()
{
    for (const LogRepeatFilter::HeldBack& held : repeats_.TakeHeldBack()) {
        if (off_.contains(held.path))
            continue;
        std::string text;
        AddStamped(text, LogStamp(clocks_.unixTime(), true), CountLine(held.count));
        // The filter was given the key as its path, and the key starts at the root, so it serves
        // for both arguments.
        WriteText(held.path, held.path, text);
    }
}

void LogWriter::WriteText(const std::string& key, std::string_view path, std::string_view text)
{
    const std::string native = Platform::NativePath(path);
    Platform::AppendFile file;
    if (!file.OpenPath(native)) {
        if (file.IsRefused())
            TurnOff(key, "is not a regular file (a link, pipe, folder or device stands there)");
        return;
    }
    if (text.empty())
        return;
    // With a cap of 100, a file of 90 bytes and a text of 20 make 110 and the file is moved aside;
    // a text of 10 still fits. An empty file takes its text whatever the size, as moving it would
    // make no room.
    if (file.Size() > 0 && file.Size() + text.size() > capBytes_) {
        // An open handle would follow the file to its new name, so it is closed first and the
        // original name opened afresh below.
        file.Close();
        int error = 0;
        if (!Platform::RenameFile(native, native + ".old", error)) {
            TurnOff(key, "reached its size limit and could not be moved aside");
            return;
        }
        if (!file.OpenPath(native)) {
            if (file.IsRefused())
                TurnOff(key, "is not a regular file (a link, pipe, folder or device stands there)");
            return;
        }
    }
    file.Write(text);
}

void LogWriter::TurnOff(const std::string& key, const char* why)
{
    off_.insert(key);
    const std::string_view name = std::string_view(key).substr(key.rfind('/') + 1);
    std::fprintf(stderr, "%.*s %s: logging to it is off for this run\n", static_cast<int>(name.size()), name.data(), why);
}

}  // namespace Brisk

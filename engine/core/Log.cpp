/*
 * Funnels log calls from any thread into one LogWriter, which does no locking of its own.
 * WriteShared and FlushLogs take the same mutex before touching the writer, so a line is filtered,
 * stamped and written as one step. LogStamp must stay free of that lock: the writer calls it while
 * the mutex is held, and the mutex is not recursive.
 */
#include "engine/core/Log.h"

#include "engine/core/LogWriter.h"
#include "engine/core/TimeText.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace Brisk {
namespace {

std::mutex& WriterMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogWriter& SharedWriter()
{
    static LogWriter writer;
    return writer;
}

void WriteShared(std::string_view path, std::string_view message, bool enabled, bool withSeconds)
{
    std::lock_guard<std::mutex> lock(WriterMutex());
    SharedWriter().Append(path, message, enabled, withSeconds);
}

}  // namespace

std::string LogStamp(int64_t unixTime, bool withSeconds)
{
    TimeTextOptions options;
    options.withYear = true;
    options.withSeconds = withSeconds;
    return FormatTimeText(unixTime, options);
}

void AppendLog(const char* path, const char* message, bool enabled, bool withSeconds)
{
    // Null becomes an empty string here, since building a string_view from a null pointer is
    // undefined.
    WriteShared(path ? path : "", message ? message : "", enabled, withSeconds);
}

void AppendLogString(const std::string& path, const std::string& message, bool enabled, bool withSeconds)
{
    WriteShared(path, message, enabled, withSeconds);
}

void FlushLogs()
{
    std::lock_guard<std::mutex> lock(WriterMutex());
    SharedWriter().Flush();
}

void DebugLine(const char* format, ...)
{
    char text[1024];
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    // vsnprintf answers the length the whole text would have had: for 1500 characters the buffer
    // holds 1023, so the view must be cut there.
    std::string_view line(text, std::min(size_t(length), sizeof text - 1));
    while (!line.empty() && (line.front() == '\n' || line.front() == '\r'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    WriteShared("debug.log", line, true, true);
}

}  // namespace Brisk

#include "engine/core/Log.h"

#include "engine/core/Clock.h"
#include "engine/core/TimeText.h"
#include "platform/Path.h"

#include <algorithm>
#include <cstdarg>
#include <mutex>

namespace Brisk {
namespace {

constexpr int64_t kRepeatWindowMs = 1000;

std::mutex& FilterMutex()
{
    static std::mutex mutex;
    return mutex;
}

LogRepeatFilter& SharedFilter()
{
    static LogRepeatFilter filter;
    return filter;
}

void WriteStamped(std::FILE* file, const std::string& stamp, std::string_view message)
{
    std::fprintf(file, "[%s]: %.*s\n", stamp.c_str(), static_cast<int>(message.size()), message.data());
}

}  // namespace

LogRepeatFilter::Decision LogRepeatFilter::Admit(std::string_view path, std::string_view message, int64_t nowMs)
{
    auto it = files_.find(path);
    if (it == files_.end()) {
        files_.emplace(std::string(path), FileState{std::string(message), nowMs, 0});
        return Decision{true, 0};
    }
    FileState& file = it->second;
    if (message == file.lastMessage && nowMs - file.lastWrittenMs < kRepeatWindowMs) {
        ++file.repeats;
        return Decision{false, 0};
    }
    Decision decision{true, file.repeats};
    file = FileState{std::string(message), nowMs, 0};
    return decision;
}

bool LogRepeatFilter::CountIfHeldBack(std::string_view path, std::string_view message, int64_t nowMs)
{
    auto it = files_.find(path);
    if (it == files_.end())
        return false;
    FileState& file = it->second;
    if (message != file.lastMessage || nowMs - file.lastWrittenMs >= kRepeatWindowMs)
        return false;
    ++file.repeats;
    return true;
}

std::string LogStamp(int64_t unixTime, bool withSeconds)
{
    TimeTextOptions options;
    options.withYear = true;
    options.withSeconds = withSeconds;
    return FormatTimeText(unixTime, options);
}

void WriteLogLine(std::FILE* file, std::string_view path, std::string_view message, bool enabled, bool withSeconds)
{
    if (!enabled)
        return;
    LogRepeatFilter::Decision decision;
    {
        std::lock_guard<std::mutex> lock(FilterMutex());
        decision = SharedFilter().Admit(path, message, GetTickMs());
    }
    if (!decision.write)
        return;
    std::string stamp = LogStamp(GetUnixTime(), withSeconds);
    if (decision.repeatsBefore > 0)
        std::fprintf(file, "[%s]: last message repeated %d times\n", stamp.c_str(), decision.repeatsBefore);
    WriteStamped(file, stamp, message);
}

void AppendLog(const char* path, const char* message, bool enabled, bool withSeconds)
{
    AppendLogString(path ? path : "", message ? message : "", enabled, withSeconds);
}

void AppendLogString(const std::string& path, const std::string& message, bool enabled, bool withSeconds)
{
    // A line held back as a repeat is only counted: opening and closing the file for
    // it cost more than a busy message handler's own work.
    if (enabled) {
        std::lock_guard<std::mutex> lock(FilterMutex());
        if (SharedFilter().CountIfHeldBack(path, message, GetTickMs()))
            return;
    }
    std::FILE* file = std::fopen(Platform::NativePath(path).c_str(), "a");
    if (!file)
        return;
    WriteLogLine(file, path, message, enabled, withSeconds);
    std::fclose(file);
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
    std::string_view line(text, std::min(size_t(length), sizeof text - 1));
    while (!line.empty() && (line.front() == '\n' || line.front() == '\r'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    AppendLogString("debug.log", std::string(line), true, true);
}

}  // namespace Brisk

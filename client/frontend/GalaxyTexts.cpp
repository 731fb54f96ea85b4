/*
 * Builds the galaxy list's variable texts: Format measures and then fills a string of any length,
 * ConnectFailure puts a port through it, and DateText hands the time to the engine's formatter
 * with default options.
 */
#include "client/frontend/GalaxyTexts.h"

#include "engine/core/TimeText.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace GalaxyTexts {

std::string Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list measure;
    // A va_list cannot be walked twice, so the measuring pass uses a copy and leaves the original
    // for the writing pass.
    va_copy(measure, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string text;
    if (length > 0) {
        // The extra byte holds the terminating zero that vsnprintf writes; it is not copied into
        // the text.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
        text.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(arguments);
    return text;
}

std::string DateText(int64_t time)
{
    return Brisk::FormatTimeText(time, Brisk::TimeTextOptions{});
}

std::string ConnectFailure(int32_t port)
{
    return Format("Could not connect to the selected server on port %d. Please exit and try again a little later. Or, you may need "
                  "to open this port number on your firewall, or re-start the application.",
        port);
}

}  // namespace GalaxyTexts

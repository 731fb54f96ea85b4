// Feeds arbitrary bytes to the Windows-1252 and UTF-8 conversions: every byte string
// survives the round trip through UTF-8, and text read from the system yields only
// characters it spells out in their one proper UTF-8 form, so no long or hidden form
// of "/" or "." slips into a name.
#include "platform/text/Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Non-overlapping occurrences of `part` in `text`.
size_t Occurrences(std::string_view text, std::string_view part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (Platform::Utf8ToCp1252(Platform::Cp1252ToUtf8(input)) != input)
        std::abort();

    const std::string converted = Platform::Utf8ToCp1252(input);
    if (converted.size() > input.size())
        std::abort();
    size_t counts[256] = {};
    for (const char c : converted)
        ++counts[static_cast<uint8_t>(c)];
    for (int byte = 0; byte < 256; ++byte) {
        if (counts[byte] == 0 || byte == '?')
            continue;
        const std::string proper = Platform::Cp1252ToUtf8(std::string(1, static_cast<char>(byte)));
        if (counts[byte] > Occurrences(input, proper))
            std::abort();
        if (Platform::CodePointToCp1252(Platform::Cp1252ToCodePoint(static_cast<uint8_t>(byte))) != byte)
            std::abort();
    }
    return 0;
}

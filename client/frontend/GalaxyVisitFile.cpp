/*
 * Carries last visit times between the galaxy objects and a text file. Reading splits the bytes
 * into lines and matches each line to the galaxies by name; writing builds the whole text in
 * memory and replaces the file in one call. IsWritableName guards the writing side, so that a name
 * cannot break the line format the reader expects.
 */
#include "client/frontend/GalaxyVisitFile.h"

#include "client/frontend/GalaxyTexts.h"
#include "client/frontend/Server.h"
#include "client/settings/SettingsFile.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"

#include <climits>
#include <cstdlib>
#include <string_view>

namespace GalaxyVisitFile {

namespace {

constexpr std::string_view kNullName = "null";

// The decimal number at the start of the text, as the C library's atoi reads it but
// held within 32 bits.
int32_t LeadingNumber(const std::string& text)
{
    // Text without a leading number gives 0, and "12abc" gives 12. A number too big even for 64
    // bits is held at the limit by strtoll and then cut to the 32-bit limit here.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

void ApplyLine(std::string_view line, std::vector<std::unique_ptr<Server>>& galaxies, int64_t now)
{
    if (line.size() > kMostLineLength)
        line = line.substr(0, kMostLineLength);
    const size_t comma = line.find(',');
    const std::string_view name = line.substr(0, comma);
    // Both "Name" and "Name," count as visited now; the second test catches the comma at the end
    // of the line.
    const int32_t time = comma == std::string_view::npos || comma + 1 == line.size()
        ? static_cast<int32_t>(now)
        : LeadingNumber(std::string(line.substr(comma + 1)));
    // The loop does not stop at the first match, so galaxies sharing a name all get the time. When
    // a name has several lines, the last one wins.
    for (std::unique_ptr<Server>& galaxy : galaxies)
        if (Brisk::EqualsNoCase(galaxy->name, name) && !Brisk::EqualsNoCase(galaxy->name, kNullName))
            galaxy->lastVisitTime = time;
}

}  // namespace

bool IsWritableName(const std::string& name)
{
    // The 12 bytes leave room for the comma and the longest 32-bit number, "-2147483648" with 11
    // characters: a 498-byte name makes a line of at most 510. The explicit length 4 keeps the
    // zero byte in the searched set.
    return name.size() < kMostLineLength - 12 && name.find_first_of(std::string_view(",\r\n\0", 4)) == std::string::npos;
}

bool ReadVisitTimes(const std::string& path, std::vector<std::unique_ptr<Server>>& galaxies, int64_t now)
{
    // No file yet is the usual case before the first visit, not a failure to report.
    std::string bytes;
    const SettingsFile::Found found = SettingsFile::Read(path, bytes, kMostFileBytes);
    if (found != SettingsFile::Found::kRead)
        return found != SettingsFile::Found::kStuck;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ApplyLine(line, galaxies, now);
        // For a last line without a line break this steps past the end of the bytes and ends the
        // loop.
        start = end + 1;
    }
    return true;
}

bool WriteVisitTimes(const std::string& path, const std::vector<std::unique_ptr<Server>>& galaxies)
{
    std::string bytes;
    for (const std::unique_ptr<Server>& galaxy : galaxies) {
        if (!IsWritableName(galaxy->name)) {
            Brisk::AppendLogString("debug.log", "Galaxy left out of server.lst: its name cannot stand in a line", true, true);
            continue;
        }
        bytes += GalaxyTexts::Format("%s,%d\n", galaxy->name.c_str(), galaxy->lastVisitTime);
    }
    return SettingsFile::Replace(path, bytes);
}

}  // namespace GalaxyVisitFile

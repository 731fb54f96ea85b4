/*
 * Decides whether a name from an update may be used as a path, and produces that path.
 * ToRelativePath does the tests on the text alone, and IsPlain stops there. Check goes on to turn
 * the result into a native path and has FreeOfLinks walk it, and it writes path only when both
 * tests succeed.
 */
#include "launcher/UpdateName.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

namespace UpdateName {

bool FreeOfLinks(const std::string& path)
{
    size_t end = 0;
    while (end != std::string::npos) {
        // Searching from end + 1 skips the slash just found. For "a/b/c" the prefixes are "a",
        // "a/b" and, once find returns npos, the whole path.
        end = path.find('/', end + 1);
        std::string prefix = path.substr(0, end);
        if (!Platform::PathExists(prefix))
            return true;  // nothing on disk from here on, so no link either
        if (Platform::IsLink(prefix))
            return false;
    }
    return true;
}

namespace {

// The name with "/" between its parts, or false with the reason.
bool ToRelativePath(std::string_view name, std::string& relative, std::string& reason)
{
    if (name.empty()) {
        reason = "empty name";
        return false;
    }
    if (name.size() > kMaxLength) {
        reason = "name too long";
        return false;
    }
    relative.assign(name);
    for (char& c : relative) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
        // would count as control characters.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            reason = "control character in name";
            return false;
        }
        if (c == ':') {
            reason = "drive or stream in name";
            return false;
        }
        if (c == '\\')
            c = '/';
    }
    if (relative.front() == '/') {
        reason = "absolute name";
        return false;
    }
    for (size_t start = 0; start <= relative.size();) {
        size_t end = relative.find('/', start);
        if (end == std::string::npos)
            end = relative.size();
        // Whole parts are compared, so "a..b" passes while "a/../b" is refused. Backslashes are
        // slashes by now, so they cannot hide a ".." part.
        if (relative.compare(start, end - start, "..") == 0) {
            reason = "\"..\" in name";
            return false;
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

bool IsPlain(std::string_view name, std::string& reason)
{
    std::string relative;
    return ToRelativePath(name, relative, reason);
}

bool Check(std::string_view name, std::string& path, std::string& reason)
{
    std::string relative;
    if (!ToRelativePath(name, relative, reason))
        return false;
    std::string native = Platform::NativePath(relative);
    if (!FreeOfLinks(native)) {
        reason = "symbolic link in name";
        return false;
    }
    path = std::move(native);
    return true;
}

}  // namespace UpdateName

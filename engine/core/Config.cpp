#include "engine/core/Config.h"

#include "engine/core/StringUtil.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

#include <algorithm>
#include <cstdio>

namespace Brisk::File {
namespace {

// A line is read with a 2048-byte buffer: at most 2047 characters per read, so a
// longer physical line arrives in pieces that are parsed as lines of their own.
constexpr std::size_t kReadLimit = 2047;
// Of each line at most this many characters are looked at.
constexpr std::size_t kParseLimit = 2046;

// Settings files are a few hundred lines; anything near this is not one.
constexpr uint64_t kMaxFileBytes = 16 * 1024 * 1024;

// Takes the next line, or the next kReadLimit characters of a longer one, off the
// front of `rest`; the line keeps its '\n'.
std::string_view NextPiece(std::string_view& rest)
{
    const std::size_t end = std::min(rest.find('\n'), kReadLimit - 1) + 1;
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(piece.size());
    return piece;
}

bool HoldsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool Acceptable(std::string_view key, std::string_view value)
{
    return !HoldsLineBreak(key) && key.find('=') == std::string_view::npos && !HoldsLineBreak(value);
}

}  // namespace

cfg::cfg(std::string path, std::string readerName)
    : path_(std::move(path)), readerName_(std::move(readerName))
{
    Load(path_);
}

std::string cfg::Get(std::string_view key) const
{
    auto it = entries_.find(NormalizeKey(key));
    return it == entries_.end() ? std::string() : it->second;
}

bool cfg::Replace(std::string_view key, std::string_view value)
{
    if (!Acceptable(key, value))
        return false;
    auto it = entries_.find(NormalizeKey(key));
    if (it == entries_.end())
        return false;
    it->second.assign(value);
    return true;
}

bool cfg::Add(std::string_view key, std::string_view value)
{
    if (!Acceptable(key, value))
        return false;
    return entries_.emplace(NormalizeKey(key), std::string(value)).second;
}

bool cfg::Set(std::string_view key, std::string_view value)
{
    return Replace(key, value) || Add(key, value);
}

void cfg::Remove(std::string_view key)
{
    entries_.erase(NormalizeKey(key));
}

int cfg::ParseLine(std::string_view line)
{
    // The line is a C string: a zero byte ends it.
    line = line.substr(0, line.find('\0'));
    if (line.empty())
        return kEmptyString;
    line = line.substr(0, kParseLimit);
    if (line[0] == ';' || line[0] == '#' || line.substr(0, 2) == "//")
        return kCommentLine;

    std::size_t keyStart = line.find_first_not_of('=');
    if (keyStart == std::string_view::npos)
        return kEntryLine;
    std::size_t equals = line.find('=', keyStart);
    if (equals == std::string_view::npos)
        return kEntryLine;
    std::string_view rest = line.substr(equals + 1);
    std::string_view value = rest.substr(0, rest.find_first_of("\r\n"));
    if (!value.empty())
        entries_[NormalizeKey(line.substr(keyStart, equals - keyStart))].assign(value);
    return kEntryLine;
}

int32_t cfg::Load(const std::string& path)
{
    std::string text;
    if (Platform::ReadRegularFile(Platform::NativePath(path), kMaxFileBytes, text) != Platform::FileRead::kRead) {
        std::printf("%s::Load( %s ) failed!  No such file.\n", readerName_.c_str(), path.c_str());
        status_ = kCannotRead;
        return status_;
    }
    for (std::string_view rest = text; !rest.empty();)
        ParseLine(NextPiece(rest));
    status_ = kLoaded;
    return status_;
}

int32_t cfg::Save()
{
    std::string target = Platform::NativePath(path_);
    std::string temporary = target + ".tmp";
    std::string text;
    for (const auto& [key, value] : entries_)
        text += key + "=" + value + "\n";
    // The temporary file is made afresh (a link planted at its name is not followed)
    // and renamed over the target, which replaces a link there rather than writing
    // through it.
    int error = 0;
    bool written = Platform::WriteNewFile(temporary, text, error) && Platform::RenameFile(temporary, target, error);
    if (!written)
        Platform::RemoveFile(temporary, error);
    if (!written) {
        std::printf("%s::Save( %s ) failed!  Check your permissions.\n", readerName_.c_str(), path_.c_str());
        status_ = kCannotWrite;
        return status_;
    }
    status_ = kLoaded;
    return status_;
}

}  // namespace Brisk::File

/*
 * Reads a settings file whole, replaces it by way of a temporary file, and moves one that cannot
 * be read out of the way. Read turns the platform's answer into one of four outcomes and calls
 * KeepAside itself; a file that reads but does not parse is for the caller to hand to KeepAside.
 * Nothing is remembered between calls, so a caller told kStuck has to keep that fact itself.
 */
#include "client/settings/SettingsFile.h"

#include "engine/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

namespace {

const char* WhyUnreadable(Platform::FileRead read)
{
    switch (read) {
    case Platform::FileRead::kNotRegular:
        return "not a regular file";
    case Platform::FileRead::kTooLarge:
        return "too large";
    case Platform::FileRead::kDamaged:
        return "a read error";
    case Platform::FileRead::kMissing:
    case Platform::FileRead::kRead:
        break;
    }
    // Read comes here with kMissing when something stands at the name but would not open.
    return "cannot be opened";
}

}  // namespace

SettingsFile::Found SettingsFile::Read(std::string_view path, std::string& bytes, uint64_t maxBytes)
{
    const std::string native = Platform::NativePath(path);
    const Platform::FileRead read = Platform::ReadRegularFile(native, maxBytes, bytes);
    if (read == Platform::FileRead::kRead)
        return bytes.empty() ? Found::kMissing : Found::kRead;
    // Opening fails both for no file and for one the player may not read: only the
    // second has something to keep.
    if (read == Platform::FileRead::kMissing && !Platform::PathExists(native))
        return Found::kMissing;
    return KeepAside(path, WhyUnreadable(read)) ? Found::kKeptAside : Found::kStuck;
}

bool SettingsFile::Replace(std::string_view path, const std::string& bytes)
{
    const std::string target = Platform::NativePath(path);
    const std::string temporary = target + ".tmp";
    Platform::NewFile file(temporary);
    // Finish has to succeed before the rename, or an incomplete file could take the target's
    // place.
    if (!file.Write(bytes.data(), bytes.size()) || !file.Finish())
        return false;
    int error = 0;
    if (Platform::RenameFile(temporary, target, error))
        return true;
    // The result is ignored: the target is untouched either way, and the save has already failed.
    Platform::RemoveFile(temporary, error);
    return false;
}

bool SettingsFile::KeepAside(std::string_view path, std::string_view why)
{
    const std::string target = Platform::NativePath(path);
    const std::string aside = target + ".bad";
    int error = 0;
    const bool moved = Platform::RenameFile(target, aside, error);
    // The full path: the line tells which installation's file it was.
    const std::string shown = target.starts_with('/') ? target : Platform::CurrentFolder() + "/" + target;
    const std::string what = "Settings file " + shown + " (" + std::string(why) + ")";
    Brisk::AppendLogString("debug.log",
                           moved ? what + " kept as " + aside : what + " could not be moved aside; it is left as it is", true, true);
    return moved;
}

/*
 * Reads a settings file whole, moving one that can't be used out of the way, and replaces it by
 * way of a temporary file beside it.
 */
#include "client/SettingsFile.h"

#include "engine/core/Log.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/RegularFile.h"

SettingsFile::Found SettingsFile::Read(std::string_view path, std::string& bytes, uint64_t maxBytes)
{
    const std::string native = Platform::NativePath(path);
    const Platform::FileRead read = Platform::ReadRegularFile(native, maxBytes, bytes);
    // An empty file counts as missing, so it is not kept aside.
    if (read == Platform::FileRead::kRead)
        return bytes.empty() ? Found::kMissing : Found::kRead;
    // Opening fails both for no file and for one the player may not read: only the
    // second has something to keep.
    if (read == Platform::FileRead::kMissing && !Platform::PathExists(native))
        return Found::kMissing;
    return KeepAside(path) ? Found::kKeptAside : Found::kStuck;
}

bool SettingsFile::Replace(std::string_view path, const std::string& bytes)
{
    const std::string target = Platform::NativePath(path);
    const std::string temporary = target + ".tmp";
    Platform::NewFile file(temporary);
    // The target is untouched until the new bytes are written and finished, so a failed write
    // leaves the old settings in place.
    if (!file.Write(bytes.data(), bytes.size()) || !file.Finish())
        return false;
    int error = 0;
    if (Platform::RenameFile(temporary, target, error))
        return true;
    // Without this a failed rename would leave the temporary file lying beside the target.
    Platform::RemoveFile(temporary, error);
    return false;
}

// False means the file could not be moved from its path, which Read reports as stuck.
bool SettingsFile::KeepAside(std::string_view path)
{
    const std::string target = Platform::NativePath(path);
    const std::string aside = target + ".bad";
    int error = 0;
    const bool moved = Platform::RenameFile(target, aside, error);
    Brisk::AppendLogString("debug.log",
                           moved ? "Unreadable or damaged settings file " + target + " kept as " + aside
                                 : "Unreadable or damaged settings file " + target + " could not be moved aside; it is left as it is",
                           true, true);
    return moved;
}

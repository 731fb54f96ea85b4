/*
 * Forms the names of the work files, recognises those an unfinished update left behind, and holds
 * file steps shared by the update code. A staged name is the target's path plus a suffix, so the
 * rename into place stays within one folder. RemoveLeftovers also deletes staged files that a
 * saved journal still needs, so it may run only when no journal is waiting.
 */
#include "launcher/WorkFiles.h"

#include "platform/files/FileSystem.h"

#include <set>

namespace WorkFiles {
namespace {

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test comes first: without it the subtraction would wrap and substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

std::string Staged(const std::string& path)
{
    return path + kStagedSuffix;
}

std::string PatchOutput(const std::string& path)
{
    return path + kPatchOutputSuffix;
}

bool IsLeftover(std::string_view path)
{
    size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return EndsWith(name, kStagedSuffix) || EndsWith(name, kPatchOutputSuffix) || name == kPatchFile ||
        name == kDownloadFile;
}

void RemoveLeftovers()
{
    for (const std::string& path : Platform::FilesBelow(".")) {
        int error = 0;
        if (IsLeftover(path))
            Platform::RemoveFile(path, error);
    }
}

void SyncFoldersOf(const std::vector<std::string>& paths)
{
    // The set flushes each folder once, however many paths share it.
    std::set<std::string> folders{"."};
    for (const std::string& path : paths)
        folders.insert(FolderOf(path));
    for (const std::string& folder : folders)
        Platform::SyncFolder(folder);
}

bool ReplaceFile(const std::string& path, const std::string& bytes, int& error)
{
    std::string staged = Staged(path);
    if (!Platform::WriteNewFile(staged, bytes, error))
        return false;
    if (Platform::RenameFile(staged, path, error))
        return true;
    // A separate variable keeps the rename's error number for the caller.
    int ignored = 0;
    Platform::RemoveFile(staged, ignored);
    return false;
}

}  // namespace WorkFiles

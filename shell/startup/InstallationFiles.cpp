/*
 * Removes or replaces files of one folder through the platform layer, building each file's path
 * with InFolder and dropping the error codes, so one failure does not stop the steps after it.
 */
#include "shell/startup/InstallationFiles.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"

#include <vector>

namespace InstallationFiles {
namespace {

std::string InFolder(const std::string& folder, const std::string& name)
{
    // An empty folder or "." gives the bare name, which resolves against the working directory;
    // "game" and "a.dat" give "game/a.dat".
    return folder.empty() || folder == "." ? name : folder + "/" + name;
}

}  // namespace

bool ClearCachedDataFiles(const std::string& folder)
{
    const std::vector<std::string> markers = Platform::ListDirectory(folder, kDeleteMarker);
    if (markers.empty())
        return false;
    int error = 0;
    for (const std::string& name : Platform::ListDirectory(folder, "*.dat"))
        if (!Platform::WildcardMatch("version.dat", name) && !Platform::WildcardMatch("options.dat", name))
            Platform::RemoveFile(InFolder(folder, name), error);
    // The markers go last, so a run cut short before this leaves them in place and the next call
    // clears again.
    for (const std::string& marker : markers)
        Platform::RemoveFile(InFolder(folder, marker), error);
    return true;
}

void RemoveMatching(const std::string& folder, const std::string& pattern)
{
    int error = 0;
    for (const std::string& name : Platform::ListDirectory(folder, pattern))
        Platform::RemoveFile(InFolder(folder, name), error);
}

void ReplaceLauncher(const std::string& folder)
{
    const std::string fresh = InFolder(folder, kNewLauncherName);
    // An absent or empty new launcher must not overwrite the one in place.
    if (!Platform::IsNonEmptyFile(fresh))
        return;
    int error = 0;
    Platform::ReplaceFileWithCopy(fresh, InFolder(folder, kLauncherName), error);
}

void RemoveSocketLog(const std::string& folder)
{
    int error = 0;
    Platform::RemoveFile(InFolder(folder, "socket.log"), error);
}

}  // namespace InstallationFiles

/*
 * Picks the base folder from the environment or the user's account entry, creates missing levels
 * from the outside in, and hands back the path only after a check of the last folder. The first
 * step that fails ends the work with an empty answer and its reason in `error`.
 */
#include "platform/files/UserDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr const char* kDataFolderName = "kvclient";

std::string UserHome()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

bool MakeFolderIfMissing(const std::string& folder, std::string& error)
{
    // mkdir makes one level only, so callers go parent first; EEXIST passes for anything of that
    // name, even a file or a link.
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    error = "cannot make " + folder + ": " + std::strerror(errno);
    return false;
}

}  // namespace

std::string UserDataFolder(std::string& error)
{
    std::string base;
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') {
        base = data;
        if (!MakeFolderIfMissing(base, error))
            return "";
    } else {
        const std::string home = UserHome();
        if (home.empty()) {
            error = "neither XDG_DATA_HOME nor a home folder is known";
            return "";
        }
        if (!MakeFolderIfMissing(home + "/.local", error) || !MakeFolderIfMissing(home + "/.local/share", error))
            return "";
        base = home + "/.local/share";
    }
    const std::string folder = base + "/" + kDataFolderName;
    if (!MakeFolderIfMissing(folder, error))
        return "";
    struct stat status;
    // lstat looks at a link itself, so a link in the folder's place fails S_ISDIR below.
    if (::lstat(folder.c_str(), &status) != 0) {
        error = "cannot read " + folder + ": " + std::strerror(errno);
        return "";
    }
    // Others may read but not write: mode 0755 passes, 0775 is refused.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = folder + " is not a folder of this user's that only this user can write";
        return "";
    }
    return folder;
}

}  // namespace Platform

/*
 * Takes a non-blocking flock on a per-identifier file and records the outcome as a state. The
 * constructor does all the work: LockFolder picks the folder, the file is opened there, and the
 * lock attempt decides between held, held elsewhere and failed. The descriptor stays open only
 * while the lock is held, and closing it in the destructor releases the lock. The file itself is
 * left in place.
 */
#include "platform/system/SingleInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

constexpr const char* kCacheFolderName = "kvclient";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    // Used when HOME is unset or not an absolute path; the account database then names the folder,
    // under the same rule.
    const struct passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

// Makes the folder with mode 0700 when missing; true when it is a folder (not a
// link) of this user that no one else may write.
bool OwnPrivateFolder(const std::string& folder, std::string& error)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat status;
    // lstat looks at the name itself, so a symbolic link fails the S_ISDIR test below even when it
    // points to a folder. This also checks a folder that mkdir found already there.
    if (::lstat(folder.c_str(), &status) != 0) {
        error = "cannot read " + folder + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = folder + " is not a folder of this user's that only this user can write";
        return false;
    }
    return true;
}

}  // namespace

std::string SingleInstanceLock::LockFolder(std::string& error)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return runtime;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string base;
    if (cache && cache[0] == '/') {
        base = cache;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) {
            error = "neither XDG_RUNTIME_DIR nor a home folder is known";
            return "";
        }
        base = home + "/.cache";
        // The cache folder itself may be missing on a fresh account.
        if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make " + base + ": " + std::strerror(errno);
            return "";
        }
    }
    const std::string folder = base + "/" + kCacheFolderName;
    return OwnPrivateFolder(folder, error) ? folder : "";
}

SingleInstanceLock::SingleInstanceLock(const std::string& identifier)
{
    const std::string folder = LockFolder(error_);
    if (folder.empty())
        return;
    path_ = folder + "/" + identifier + ".lock";
    // O_NOFOLLOW refuses a link in place of the lock file. O_CLOEXEC keeps the descriptor out of
    // programs this one executes, which would otherwise hold the lock after it ends.
    file_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file_ < 0) {
        Fail("cannot open ", errno);
        return;
    }
    int result = 0;
    do {
        // LOCK_NB makes a second copy get EWOULDBLOCK at once instead of waiting for the first to
        // end.
        result = ::flock(file_, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::kHeld;
        return;
    }
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(file_);
    file_ = -1;
    if (error == EWOULDBLOCK)
        state_ = State::kHeldElsewhere;
    else
        Fail("cannot lock ", error);
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (file_ >= 0)
        ::close(file_);
}

void SingleInstanceLock::Fail(const std::string& what, int error)
{
    state_ = State::kFailed;
    error_ = what + path_ + ": " + std::strerror(error);
}

}  // namespace Platform

/*
 * Wraps the system's file calls for writing, replacing, flushing, querying and listing files.
 * NewFile is the base for writing: it creates the file afresh, takes the bytes, and counts as
 * finished only once Finish has flushed and closed it. WriteNewFile and ReplaceFileWithCopy run
 * that sequence, the latter then renaming the result into place. Most functions report failure
 * through their return value, some with an error number beside it. The queries share one status
 * call that does not follow links.
 */
#include "platform/files/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// Flushes what an open descriptor holds, then closes it; false when either fails.
bool SyncAndClose(int file, int& error)
{
    // The descriptor is closed even when the flush fails, and the flush's error is the one kept.
    bool ok = ::fsync(file) == 0;
    if (!ok)
        error = errno;
    if (::close(file) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

bool StatusOf(const std::string& path, struct stat& status)
{
    return ::lstat(path.c_str(), &status) == 0;
}

// nftw keeps no user pointer, so the walk collects through this for its one call.
thread_local std::vector<std::string>* collected = nullptr;

int CollectRegularFile(const char* path, const struct stat* status, int kind, struct FTW*)
{
    // nftw reports devices, pipes and sockets as FTW_F too, so the mode is checked as well.
    // Returning 0 keeps the walk going.
    if (kind == FTW_F && S_ISREG(status->st_mode))
        collected->push_back(path);
    return 0;
}

}  // namespace

// Failure here shows only as a closed file with an error number; Write, SetMode and Finish then
// all return false.
NewFile::NewFile(std::string path) : path_(std::move(path))
{
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
        error_ = errno;
        return;
    }
    // With O_EXCL the open fails if anything has taken the name since the removal, so the file
    // written is always one made here.
    file_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file_ < 0)
        error_ = errno;
}

NewFile::~NewFile()
{
    if (file_ >= 0)
        GiveUp();
}

// Needs an open file. The calls here may change errno, so Write stores its error before calling.
void NewFile::GiveUp()
{
    ::close(file_);
    file_ = -1;
    ::unlink(path_.c_str());
}

bool NewFile::Write(const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    // Once given up, the file is closed, so this loop is skipped and every later Write returns
    // false too.
    while (file_ >= 0 && size > 0) {
        ssize_t written = ::write(file_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : ENOSPC;
            GiveUp();
            break;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return file_ >= 0;
}

bool NewFile::Finish()
{
    if (file_ < 0)
        return false;
    int file = file_;
    // Cleared first so that the destructor does not remove the finished file.
    file_ = -1;
    if (SyncAndClose(file, error_))
        return true;
    ::unlink(path_.c_str());
    return false;
}

bool WriteNewFile(const std::string& path, const std::string& bytes, int& error)
{
    NewFile file(path);
    bool ok = file.Write(bytes.data(), bytes.size()) && file.Finish();
    error = file.Error();
    return ok;
}

bool SyncFile(const std::string& path, int& error)
{
    // Reading access is enough for a flush, so the file need not be writable.
    int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0) {
        error = errno;
        return false;
    }
    return SyncAndClose(file, error);
}

bool SyncFolder(const std::string& folder)
{
    int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0)
        return false;
    int error = 0;
    return SyncAndClose(file, error);
}

bool RenameFile(const std::string& from, const std::string& to, int& error)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = errno;
    return false;
}

bool NewFile::SetMode(unsigned mode)
{
    if (file_ < 0)
        return false;
    // Unlike the mode given at creation, fchmod is not reduced by the process's umask. The mask
    // keeps the permission bits with the set-id and sticky bits, dropping the file type that a
    // stat mode carries.
    if (::fchmod(file_, mode_t(mode & 07777)) == 0)
        return true;
    error_ = errno;
    return false;
}

bool ReplaceFileWithCopy(const std::string& source, const std::string& target, int& error)
{
    // A launcher is a few megabytes; anything past this is not one.
    constexpr size_t kLargestCopy = size_t(1) << 30;
    struct stat status;
    if (::stat(source.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = errno ? errno : EINVAL;
        return false;
    }
    mode_t mode = status.st_mode;
    if (::stat(target.c_str(), &status) == 0)
        mode = status.st_mode;
    std::string bytes;
    // The whole source is held in memory. ReadSmallFile gives no reason for a failure, so EIO
    // stands for all of them; a source that is itself a link also ends here, since stat follows it
    // but the read refuses it.
    if (!ReadSmallFile(source, kLargestCopy, bytes)) {
        error = EIO;
        return false;
    }
    // Beside the target because a rename works only within one file system. A leftover of the same
    // name is removed by NewFile.
    const std::string temporary = target + ".new";
    NewFile file(temporary);
    if (!file.SetMode(mode) || !file.Write(bytes.data(), bytes.size()) || !file.Finish()) {
        error = file.Error();
        // The cleanup's own error is dropped so the caller sees the one that caused it.
        int ignored = 0;
        RemoveFile(temporary, ignored);
        return false;
    }
    if (!RenameFile(temporary, target, error)) {
        int ignored = 0;
        RemoveFile(temporary, ignored);
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path, int& error)
{
    if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return true;
    error = errno;
    return false;
}

void MakeParentFolders(const std::string& path)
{
    // For "a/b/c.txt" this makes "a", then "a/b". Results are not checked, so a folder that could
    // not be made shows up when the caller opens the file.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
}

bool MakeFolder(const std::string& path)
{
    return ::mkdir(path.c_str(), 0777) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISDIR(status.st_mode);
}

bool IsNonEmptyFile(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISREG(status.st_mode) && status.st_size > 0;
}

bool PathExists(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status);
}

bool IsLink(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISLNK(status.st_mode);
}

bool FolderIsWritable(const std::string& folder, std::string& error)
{
    std::string name = folder + "/.write-check-XXXXXX";
    // mkstemp writes the chosen letters over the X's in place, so the same string then names the
    // file to remove.
    const int file = ::mkstemp(name.data());
    if (file < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(file);
    ::unlink(name.c_str());
    return true;
}

bool EnterFolder(const std::string& folder)
{
    return ::chdir(folder.c_str()) == 0;
}

std::string CurrentFolder()
{
    char folder[PATH_MAX];
    return ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
}

bool ReadSmallFile(const std::string& path, size_t limit, std::string& bytes)
{
    // Non-blocking, so that opening a pipe with no writer returns at once and the kind check below
    // can reject it.
    int file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status;
    bool ok = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) <= limit;
    if (ok) {
        // Exactly the measured size is read; bytes added to the file afterwards are left out.
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            ssize_t got = ::read(file, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            ok = got > 0;  // a file that shrank while read is not the file measured
            done += ok ? static_cast<size_t>(got) : 0;
        }
    }
    ::close(file);
    // Drops a partly read file, so a failed read hands over no fragment.
    if (!ok)
        bytes.clear();
    return ok;
}

std::vector<std::string> FilesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    collected = &files;
    ::nftw(folder.c_str(), CollectRegularFile, 16, FTW_PHYS | FTW_MOUNT);
    // The list is local to this call, so the pointer must not outlive it.
    collected = nullptr;
    // The names come in the order the walk met them, unsorted. A folder that cannot be walked
    // gives an empty list, not an error.
    return files;
}

}  // namespace Platform

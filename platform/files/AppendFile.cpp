/*
 * Opens a regular file for appending and writes to it until closed. Open and OpenPath check their
 * arguments and both end in OpenIn, which sets the descriptor only after its checks have passed,
 * so an open object holds a regular file. Write and Close then work on that descriptor and record
 * failures in the shared error number.
 */
#include "platform/files/AppendFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool IsPlainName(const std::string& name)
{
    // A zero byte would end the name early once it is passed on as a C string.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

AppendFile::~AppendFile()
{
    Close();
}

bool AppendFile::Open(const std::string& folder, const std::string& name)
{
    // An object that is already open stays on its present file, whatever names are passed; Close
    // comes first to change files.
    if (IsOpen())
        return true;
    refused_ = false;
    if (folder.empty() || !IsPlainName(name)) {
        error_ = EINVAL;
        return false;
    }
    // EEXIST says only that something has the name; the open below settles whether it is a real
    // folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error_ = errno;
        return false;
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        error_ = errno;
        return false;
    }
    // The file is opened relative to the descriptor, so it lands in the folder just checked even
    // if the path is renamed meanwhile.
    const bool opened = OpenIn(dir, name.c_str());
    ::close(dir);
    return opened;
}

bool AppendFile::OpenPath(const std::string& path)
{
    if (IsOpen())
        return true;
    refused_ = false;
    if (path.empty() || path.find('\0') != std::string::npos) {
        error_ = EINVAL;
        return false;
    }
    return OpenIn(AT_FDCWD, path.c_str());
}

bool AppendFile::OpenIn(int dir, const char* name)
{
    // Non-blocking only for the open itself, so that a pipe planted at the name cannot
    // hold the program; anything but a regular file is refused right after.
    const int file = ::openat(dir, name, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (file < 0) {
        error_ = errno;
        // A link (not followed), a pipe without a reader, a socket, a folder.
        refused_ = error_ == ELOOP || error_ == ENXIO || error_ == EISDIR || error_ == ENODEV;
        return false;
    }
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        error_ = errno;
        ::close(file);
        return false;
    }
    // A pipe that has a reader opens without error, so the kind is checked on the descriptor
    // itself.
    if (!S_ISREG(info.st_mode)) {
        refused_ = true;
        error_ = EINVAL;
        ::close(file);
        return false;
    }
    // Only the non-blocking bit is cleared; the append flag among the others must stay.
    const int flags = ::fcntl(file, F_GETFL);
    if (flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error_ = errno;
        ::close(file);
        return false;
    }
    file_ = file;
    error_ = 0;
    size_ = static_cast<uint64_t>(info.st_size);
    return true;
}

// A write may take only part: if 6 of 10 bytes go, the loop sends the other 4. After a failure the
// file stays open, and the size counts what was taken.
bool AppendFile::Write(std::string_view bytes)
{
    if (!IsOpen()) {
        error_ = EBADF;
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error_ = errno;
            return false;
        }
        // Without this a write that takes nothing would repeat forever.
        if (written == 0) {
            error_ = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
        size_ += static_cast<uint64_t>(written);
    }
    return true;
}

bool AppendFile::Close()
{
    if (!IsOpen())
        return true;
    const int file = file_;
    // Forgotten before closing, so a failed close is never tried again on a number the system may
    // have reused.
    file_ = -1;
    if (::close(file) != 0 && errno != EINTR) {
        error_ = errno;
        return false;
    }
    return true;
}

}  // namespace Platform

#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// Closes the descriptor when the read ends, whichever way.
class RegularFileDescriptor {
public:
    explicit RegularFileDescriptor(int fd)
        : fd_(fd)
    {
    }
    ~RegularFileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegularFileDescriptor(const RegularFileDescriptor&) = delete;
    RegularFileDescriptor& operator=(const RegularFileDescriptor&) = delete;

    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

FileRead ReadRegularFile(const std::string& nativePath, uint64_t maxBytes, std::string& out)
{
    out.clear();
    // Non-blocking, so opening a pipe does not wait for a writer; the status decides
    // before anything is read.
    const RegularFileDescriptor file(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.Get() < 0)
        return FileRead::kMissing;
    struct stat status;
    if (::fstat(file.Get(), &status) != 0)
        return FileRead::kMissing;
    if (!S_ISREG(status.st_mode))
        return FileRead::kNotRegular;
    if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > maxBytes)
        return FileRead::kTooLarge;

    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return FileRead::kDamaged;
        done += static_cast<size_t>(got);
    }
    out = std::move(bytes);
    return FileRead::kRead;
}

bool IsRegularFile(const std::string& nativePath)
{
    struct stat status;
    return ::stat(nativePath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace Platform

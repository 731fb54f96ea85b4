#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Opens and checks the file, then reads it whole into the buffer `allocate` makes
// for its size (a pointer to that many bytes).
template <typename Allocate>
FileRead ReadRegularFileInto(const std::string& nativePath, uint64_t maxBytes, Allocate allocate)
{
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

    const size_t size = static_cast<size_t>(status.st_size);
    char* bytes = allocate(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(file.Get(), bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return FileRead::kDamaged;
        done += static_cast<size_t>(got);
    }
    return FileRead::kRead;
}

}  // namespace

FileRead ReadRegularFile(const std::string& nativePath, uint64_t maxBytes, std::string& out)
{
    out.clear();
    std::string bytes;
    const FileRead result = ReadRegularFileInto(nativePath, maxBytes, [&bytes](size_t size) {
        bytes.resize(size);
        return bytes.data();
    });
    if (result == FileRead::kRead)
        out = std::move(bytes);
    return result;
}

FileRead ReadRegularFile(const std::string& nativePath, uint64_t maxBytes, RawMemory& out)
{
    out = RawMemory();
    // The file's bytes are the first thing written into the memory: nothing is cleared first.
    RawMemory bytes;
    const FileRead result = ReadRegularFileInto(nativePath, maxBytes, [&bytes](size_t size) {
        bytes = RawMemory(size, RawMemory::Start::kUnwritten);
        return reinterpret_cast<char*>(bytes.Data());
    });
    if (result == FileRead::kRead)
        out = std::move(bytes);
    return result;
}

bool IsRegularFile(const std::string& nativePath)
{
    struct stat status;
    return ::stat(nativePath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace Platform

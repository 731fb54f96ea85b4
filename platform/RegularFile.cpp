#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <memory>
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

// Opens and checks the file: a descriptor open for reading and the size its status
// gives, or the answer that refuses it.
FileRead OpenCheckedRegularFile(const std::string& nativePath, uint64_t maxBytes, int& fd, size_t& size)
{
    // Non-blocking, so opening a pipe does not wait for a writer; the status decides
    // before anything is read.
    fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return FileRead::kMissing;
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return FileRead::kMissing;
    if (!S_ISREG(status.st_mode))
        return FileRead::kNotRegular;
    if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > maxBytes)
        return FileRead::kTooLarge;
    size = static_cast<size_t>(status.st_size);
    return FileRead::kRead;
}

// Reads exactly `size` bytes from the descriptor into `bytes`; false on a read error
// or an early end (the file shrank).
bool ReadRegularBytesExactly(int fd, char* bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// Opens and checks the file, then reads it whole into the buffer `allocate` makes
// for its size (a pointer to that many bytes).
template <typename Allocate>
FileRead ReadRegularFileInto(const std::string& nativePath, uint64_t maxBytes, Allocate allocate)
{
    int fd = -1;
    size_t size = 0;
    const FileRead opened = OpenCheckedRegularFile(nativePath, maxBytes, fd, size);
    const RegularFileDescriptor file(fd);
    if (opened != FileRead::kRead)
        return opened;
    char* bytes = allocate(size);
    return ReadRegularBytesExactly(file.Get(), bytes, size) ? FileRead::kRead : FileRead::kDamaged;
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

FileRead ReadRegularFileInPieces(
    const std::string& nativePath, uint64_t maxBytes, const std::function<void(const char*, size_t)>& take)
{
    int fd = -1;
    size_t size = 0;
    const FileRead opened = OpenCheckedRegularFile(nativePath, maxBytes, fd, size);
    const RegularFileDescriptor file(fd);
    if (opened != FileRead::kRead)
        return opened;
    // One small buffer, used again for every piece, stays in the cache; a buffer of
    // the file's size would be new memory to fault in and clear.
    constexpr size_t kPieceBytes = size_t(64) << 10;
    const std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(std::min(size, kPieceBytes) + 1);
    for (size_t done = 0; done < size;) {
        const size_t length = std::min(size - done, kPieceBytes);
        if (!ReadRegularBytesExactly(file.Get(), piece.get(), length))
            return FileRead::kDamaged;
        take(piece.get(), length);
        done += length;
    }
    return FileRead::kRead;
}

bool IsRegularFile(const std::string& nativePath)
{
    struct stat status;
    return ::stat(nativePath.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace Platform

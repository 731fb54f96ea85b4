#include "platform/files/RegularFileReader.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace Platform {
namespace {

// The most pieces one gathering read takes (the system's own bound).
constexpr size_t kReaderPiecesPerRead = IOV_MAX;

}  // namespace

RegularFileReader::~RegularFileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileRead RegularFileReader::Open(const std::string& nativePath, uint64_t maxBytes)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = 0;
    // Non-blocking, so opening a pipe does not wait for a writer; the status decides
    // before anything is read.
    const int fd = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return FileRead::kMissing;
    struct stat status;
    FileRead answer = FileRead::kRead;
    if (::fstat(fd, &status) != 0)
        answer = FileRead::kMissing;
    else if (!S_ISREG(status.st_mode))
        answer = FileRead::kNotRegular;
    else if (status.st_size < 0 || static_cast<uint64_t>(status.st_size) > maxBytes)
        answer = FileRead::kTooLarge;
    if (answer != FileRead::kRead) {
        ::close(fd);
        return answer;
    }
    fd_ = fd;
    size_ = static_cast<uint64_t>(status.st_size);
    return FileRead::kRead;
}

bool RegularFileReader::ReadExactly(void* into, size_t count)
{
    char* bytes = static_cast<char*>(into);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd_, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

bool RegularFileReader::ReadRows(uint8_t* first, size_t rowBytes, size_t stride, size_t rows)
{
    if (rowBytes == 0 || rows == 0)
        return true;
    if (rowBytes == stride || rows == 1)
        return ReadExactly(first, rowBytes * rows);
    iovec pieces[kReaderPiecesPerRead];
    for (size_t row = 0; row < rows;) {
        const size_t batch = std::min(rows - row, kReaderPiecesPerRead);
        for (size_t i = 0; i < batch; ++i)
            pieces[i] = iovec {first + (row + i) * stride, rowBytes};
        // A read may stop anywhere; the pieces it filled are passed over and the one
        // it stopped in is cut to what is left of it.
        iovec* next = pieces;
        size_t left = batch;
        while (left > 0) {
            const ssize_t got = ::readv(fd_, next, static_cast<int>(left));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            size_t taken = static_cast<size_t>(got);
            while (left > 0 && taken >= next->iov_len) {
                taken -= next->iov_len;
                ++next;
                --left;
            }
            if (left > 0) {
                next->iov_base = static_cast<uint8_t*>(next->iov_base) + taken;
                next->iov_len -= taken;
            }
        }
        row += batch;
    }
    return true;
}

}  // namespace Platform

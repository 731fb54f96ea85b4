/*
 * Writes a whole file into a folder by way of a temporary file. The bytes are written, flushed and
 * closed under a temporary name, and only then given the real one, by a rename or a link. After
 * the folder is opened, every step names files relative to its descriptor, so all of them act in
 * the same folder. Once the temporary file exists, each failure stores its error number before
 * cleaning up.
 */
#include "platform/files/FolderFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool FolderFileIsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Closes a descriptor when it goes.
class Descriptor {
public:
    // Takes ownership of the descriptor; a negative one from a failed open is accepted and never
    // closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same number twice, perhaps hitting a file opened since.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    // Closes now and answers whether the data reached the file.
    bool Close()
    {
        const int fd = fd_;
        // Cleared first so the destructor does not close it again.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Continues after partial writes and interruptions. On false, errno still holds the reason, which
// the caller reads.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string TemporaryName(const std::string& name)
{
    static std::atomic<unsigned> counter {0};
    // The process number separates programs and the counter separates calls: for "list.csv",
    // process 412 on its third call gives ".list.csv.412.2.tmp".
    return "." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1)) + ".tmp";
}

}  // namespace

bool WriteFolderFile(const std::string& folder, const std::string& name, const std::string& bytes, bool replace, int& error)
{
    error = 0;
    if (folder.empty() || !FolderFileIsPlainName(name)) {
        error = EINVAL;
        return false;
    }
    // An existing name is accepted here; the open below then fails if it is a link or not a
    // folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return false;
    }
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Get() < 0) {
        error = errno;
        return false;
    }
    const std::string temporary = TemporaryName(name);
    // A leftover file with the same temporary name makes this fail rather than be overwritten.
    Descriptor file(::openat(dir.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        error = errno;
        return false;
    }
    // Flushed before it takes the real name, so that name does not come to stand for bytes that
    // are still unwritten.
    if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0) {
        // Saved first, because closing and removing may overwrite errno.
        error = errno;
        file.Close();
        ::unlinkat(dir.Get(), temporary.c_str(), 0);
        return false;
    }
    if (!file.Close()) {
        error = errno;
        ::unlinkat(dir.Get(), temporary.c_str(), 0);
        return false;
    }
    // A link takes the name only while it is free; the temporary name goes either way.
    const int placed = replace ? ::renameat(dir.Get(), temporary.c_str(), dir.Get(), name.c_str())
                               : ::linkat(dir.Get(), temporary.c_str(), dir.Get(), name.c_str(), 0);
    if (placed != 0) {
        error = errno;
        ::unlinkat(dir.Get(), temporary.c_str(), 0);
        return false;
    }
    // A rename has already used up the temporary name, while a link leaves the file with two
    // names, of which this removes the extra one.
    if (!replace)
        ::unlinkat(dir.Get(), temporary.c_str(), 0);
    return true;
}

}  // namespace Platform

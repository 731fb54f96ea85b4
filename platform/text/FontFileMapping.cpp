/*
 * Turns a path into a shared mapping: the file is opened, identified through its descriptor, and
 * looked up in a process-wide table before anything is mapped. The table holds weak pointers, so
 * only the callers' shared pointers keep a mapping alive. One mutex covers both the search and the
 * insertion, so two threads that open the same file at once end up with one mapping.
 */
#include "platform/text/FontFileMapping.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// Compared instead of the path, so two links to one file share a mapping.
struct FontFileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    bool Same(const FontFileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The mappings faces hold now; an entry whose faces are all gone is dropped at the
// next open.
struct MappedFontFiles {
    std::mutex guard;
    std::vector<std::pair<FontFileIdentity, std::weak_ptr<const FontFileMapping>>> entries;

    static MappedFontFiles& Get()
    {
        static MappedFontFiles files;
        return files;
    }
};

// Closes the descriptor on every way out; the mapping stays valid without it.
struct OpenDescriptor {
    int fd;
    ~OpenDescriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

}  // namespace

std::shared_ptr<const FontFileMapping> FontFileMapping::Open(const std::string& path, std::string& error)
{
    // Not blocking: a pipe in a font file's place must not wait for a writer.
    OpenDescriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    if (file.fd < 0) {
        error = "cannot open the font file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Asked of the descriptor, not the path, so it describes the very file mapped below even if
    // the path is replaced meanwhile.
    struct stat status = {};
    if (fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "the font file " + path + " is not a regular file";
        return nullptr;
    }
    if (status.st_size <= 0) {
        error = "the font file " + path + " is empty";
        return nullptr;
    }
    const FontFileIdentity identity{status.st_dev, status.st_ino, status.st_size, status.st_mtim};

    MappedFontFiles& files = MappedFontFiles::Get();
    std::lock_guard<std::mutex> lock(files.guard);
    std::erase_if(files.entries, [](const auto& entry) { return entry.second.expired(); });
    for (const auto& entry : files.entries) {
        if (!entry.first.Same(identity))
            continue;
        // The destructor does not take the guard, so the last face may let go after the sweep
        // above; the lock then gives null and the file is mapped anew.
        if (std::shared_ptr<const FontFileMapping> mapped = entry.second.lock())
            return mapped;
    }

    const size_t size = static_cast<size_t>(status.st_size);
    void* data = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (data == MAP_FAILED) {
        error = "cannot map the font file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<const FontFileMapping> mapped(new FontFileMapping(static_cast<const uint8_t*>(data), size));
    files.entries.emplace_back(identity, mapped);
    return mapped;
}

FontFileMapping::~FontFileMapping()
{
    munmap(const_cast<uint8_t*>(data_), size_);
}

}  // namespace Platform

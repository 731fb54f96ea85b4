#include "platform/files/RegularFile.h"

#include "platform/files/Path.h"
#include "platform/files/RegularFileReader.h"

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace Platform {
namespace {

// Opens and checks the file, then reads it whole into the buffer `allocate` makes
// for its size (a pointer to that many bytes).
template <typename Allocate>
FileRead ReadRegularFileInto(const std::string& nativePath, uint64_t maxBytes, Allocate allocate)
{
    RegularFileReader file;
    const FileRead opened = file.Open(nativePath, maxBytes);
    if (opened != FileRead::kRead)
        return opened;
    const size_t size = static_cast<size_t>(file.Size());
    char* bytes = allocate(size);
    return file.ReadExactly(bytes, size) ? FileRead::kRead : FileRead::kDamaged;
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

FileRead OpenGameFile(std::string_view gamePath, uint64_t maxBytes, RegularFileReader& file)
{
    std::string path(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    // Under folders matched before whose names as written are still missing, the path
    // as written cannot be there: the file is opened in the matched folder at once,
    // and found there it is the file the whole look-up would find.
    const std::string inMatchedFolder = NativePathInMatchedFolder(path);
    if (!inMatchedFolder.empty() && inMatchedFolder != path) {
        const FileRead there = file.Open(inMatchedFolder, maxBytes);
        if (there != FileRead::kMissing)
            return there;
    }
    const FileRead first = file.Open(path, maxBytes);
    if (first != FileRead::kMissing)
        return first;
    const std::string resolved = NativePathOfMissing(path);
    return resolved == path ? first : file.Open(resolved, maxBytes);
}

FileRead ReadGameFile(std::string_view gamePath, uint64_t maxBytes, std::string& out)
{
    out.clear();
    RegularFileReader file;
    const FileRead opened = OpenGameFile(gamePath, maxBytes, file);
    if (opened != FileRead::kRead)
        return opened;
    std::string bytes(static_cast<size_t>(file.Size()), '\0');
    if (!file.ReadExactly(bytes.data(), bytes.size()))
        return FileRead::kDamaged;
    out = std::move(bytes);
    return FileRead::kRead;
}

FileRead ReadRegularFileInPieces(
    const std::string& nativePath, uint64_t maxBytes, const std::function<void(const char*, size_t)>& take)
{
    RegularFileReader file;
    const FileRead opened = file.Open(nativePath, maxBytes);
    if (opened != FileRead::kRead)
        return opened;
    const size_t size = static_cast<size_t>(file.Size());
    // One buffer, used again for every piece, stays in the cache; a buffer of the
    // file's size would be new memory to fault in and clear.
    const std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(std::min(size, kReadPieceBytes) + 1);
    for (size_t done = 0; done < size;) {
        const size_t length = std::min(size - done, kReadPieceBytes);
        if (!file.ReadExactly(piece.get(), length))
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

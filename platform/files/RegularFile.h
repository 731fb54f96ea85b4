#pragma once

#include "platform/system/RawMemory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

class RegularFileReader;

// The one way the programs read a whole file. Only a regular file (a link to one is
// followed) is read: a folder, a device such as /dev/zero, a pipe or a socket where a
// file is expected is refused without a byte read and without waiting for a writer.
// The size comes from the file's status and a file larger than the caller's bound is
// refused before anything is allocated, so no file can make a reader allocate or read
// without end. A file that shrinks while it is read is refused as damaged.
enum class FileRead {
    kRead,        // the whole file is in the buffer (it may be empty)
    kMissing,     // nothing of that name, or it cannot be opened
    kNotRegular,  // a folder, device, pipe or socket
    kTooLarge,    // larger than the bound
    kDamaged,     // a read error, or fewer bytes than the status promised
};

// Reads the file at a native path (already resolved, see NativePath) into `out`; on
// any answer but kRead `out` is empty.
FileRead ReadRegularFile(const std::string& nativePath, uint64_t maxBytes, std::string& out);
// The same into memory that is not cleared first, for large files (see RawMemory).
FileRead ReadRegularFile(const std::string& nativePath, uint64_t maxBytes, RawMemory& out);

// ReadRegularFile of a game path (see NativePath): tried first as written, its
// backslashes turned to slashes, and matched without regard to case only when
// nothing is there. The answer and bytes are those of reading NativePath(gamePath),
// without the look-up of the whole path that NativePath makes first, since most
// files are named exactly; a file under folders matched before is opened in them at
// once (NativePathInMatchedFolder).
FileRead ReadGameFile(std::string_view gamePath, uint64_t maxBytes, std::string& out);
// The game file ReadGameFile would read, opened in `file` and not read (for a caller
// that reads it itself, or only asks whether it is there): the same answers but
// kDamaged, which only reading can tell.
FileRead OpenGameFile(std::string_view gamePath, uint64_t maxBytes, RegularFileReader& file);

// The size of the pieces ReadRegularFileInPieces hands over (the last may be shorter):
// large enough that a read costs few system calls (each is dear on a virtual machine),
// small enough to stay in the cache between the read and the caller's pass.
constexpr size_t kReadPieceBytes = size_t(256) << 10;

// The same checks, then the file's bytes handed to `take` in order, a piece at a time,
// for a caller that only passes over them (a checksum) and needs no buffer of the
// file's size. On any answer but kRead the pieces already handed over are not the
// whole file and the caller drops what it made of them.
FileRead ReadRegularFileInPieces(
    const std::string& nativePath, uint64_t maxBytes, const std::function<void(const char*, size_t)>& take);

// True when the native path names a regular file (a link to one counts).
bool IsRegularFile(const std::string& nativePath);

}  // namespace Platform

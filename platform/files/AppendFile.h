#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// A file that is only ever added to (the chat logs, the program logs). Open makes a
// fixed folder of the program's own when it is missing (one level, owner-only) and
// opens the file in it; OpenPath opens a file at a path whose folders stand already
// (none is made). Either opens for appending, creating the file owner-read-write. The
// file may not be a link and must be a regular file: a link, pipe, folder, socket or
// device at the name is refused, never followed or waited on, and `IsRefused` tells
// that apart from a file that could not be made (a missing folder, no permission).
// Open's folder may not be a link either, and its name must be one plain name: no
// "/", not empty, "." or "..". Writes write everything or report the failure; Close
// reports whether the data reached the file. `Error` holds the system's error number
// of the last failure.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool Open(const std::string& folder, const std::string& name);
    bool OpenPath(const std::string& path);
    bool IsOpen() const { return file_ >= 0; }
    // After a failed open: something other than a regular file stands at the name.
    bool IsRefused() const { return refused_; }
    // The file's size: what it held when opened and what was written since.
    uint64_t Size() const { return size_; }
    bool Write(std::string_view bytes);
    // Closes an open file; true when nothing was open.
    bool Close();
    int Error() const { return error_; }

private:
    // Opens `name` under the open folder `dir` (AT_FDCWD: the current folder).
    bool OpenIn(int dir, const char* name);

    int file_ = -1;
    int error_ = 0;
    bool refused_ = false;
    uint64_t size_ = 0;
};

}  // namespace Platform

#pragma once

#include <string>
#include <string_view>

namespace Platform {

// A file that is only ever added to (the chat logs), inside one fixed folder of the
// program's own. Open makes that folder when it is missing (one level, owner-only) and
// opens the file in it for appending (created owner-read-write). Neither the folder
// nor the file may be a link, the file must be a regular file (a pipe or device placed
// there is refused, never waited on), and the name must be one plain name: no "/", not
// empty, "." or "..". Writes write everything or report the failure; Close reports
// whether the data reached the file. `Error` holds the system's error number of the
// last failure.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool Open(const std::string& folder, const std::string& name);
    bool IsOpen() const { return file_ >= 0; }
    bool Write(std::string_view bytes);
    // Closes an open file; true when nothing was open.
    bool Close();
    int Error() const { return error_; }

private:
    int file_ = -1;
    int error_ = 0;
};

}  // namespace Platform

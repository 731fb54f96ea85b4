#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

// One read-only mapping of a font file, shared by every face opened from it. A face
// opened by path has the font library map the file anew, and the same pages then
// count once per face in the process's resident memory (a face per size and style:
// four and more copies of one file); a face opened over this mapping reads the same
// bytes. The mapping lives while any face holds it and is unmapped with the last.
//
// Files are told apart by device, inode, size and modification time, so a file
// replaced or rewritten since it was mapped is mapped again for the faces opened
// after; the faces opened before keep the bytes they were opened over. `Open` fails
// (null and an error text) for a path that is missing, not a regular file (nothing
// waits on a pipe), empty, or cannot be mapped. A file another program shortens
// while a face reads it ends the process, as it did when the font library mapped the
// file itself; font files are the system's and the installation's, which nothing
// rewrites while the game runs. Any thread: the table of mappings is guarded.
class FontFileMapping {
public:
    static std::shared_ptr<const FontFileMapping> Open(const std::string& path, std::string& error);
    ~FontFileMapping();
    FontFileMapping(const FontFileMapping&) = delete;
    FontFileMapping& operator=(const FontFileMapping&) = delete;

    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    FontFileMapping(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    const uint8_t* data_;
    size_t size_;
};

}  // namespace Platform

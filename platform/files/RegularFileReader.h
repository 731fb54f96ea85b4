#pragma once

#include "platform/files/RegularFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// A regular file open for reading from start to end, for a reader that takes a large
// file in parts and puts each part where it belongs (a picture's rows straight into
// its surface) instead of copying the whole file into memory first. Opening makes the
// checks of ReadRegularFile (a regular file, no larger than the caller's bound) and
// takes the size from the file's status; a read that finds fewer bytes than asked
// for (a read error, or a file that shrank since it was opened) answers false and
// the caller treats the file as damaged. The descriptor is closed with the reader.
class RegularFileReader {
public:
    RegularFileReader() = default;
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    // kRead when the file is open; any other answer leaves the reader closed.
    FileRead Open(const std::string& nativePath, uint64_t maxBytes);
    bool IsOpen() const { return fd_ >= 0; }
    // The size the file's status gave when it was opened.
    uint64_t Size() const { return size_; }

    // The next `count` bytes into `into`; false when fewer could be read.
    bool ReadExactly(void* into, size_t count);
    // The next `rows` x `rowBytes` bytes into rows that start `stride` bytes apart
    // from `first` (a surface's rows with their padding left alone), gathered into
    // few reads; false when fewer could be read.
    bool ReadRows(uint8_t* first, size_t rowBytes, size_t stride, size_t rows);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

}  // namespace Platform

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The fuzz input as an in-memory file opened for reading, closed when it goes;
// Get() is null when the input is empty or cannot be opened.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size)
        : file_(size ? fmemopen(const_cast<uint8_t*>(data), size, "rb") : nullptr)
    {
    }
    ~MemoryFile()
    {
        if (file_)
            std::fclose(file_);
    }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    FILE* Get() const { return file_; }

private:
    FILE* file_;
};

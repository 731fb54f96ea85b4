#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class RegularFileReader;
}

namespace Brisk {

// Reads little-endian fields from a block of memory, or from an open file through a
// small buffer. A read past the end marks the cursor bad and answers zero (or null),
// so a record is read in a straight line and checked once with Ok(). Over a file the
// end is the size the file had when it was opened; a file that turns out shorter
// (it shrank while it was read, or a read failed) marks the cursor bad the same way.
//
// Large runs of bytes (a picture's rows) go straight to where they belong with
// RowsInto: out of the buffer for what it holds, the rest read from the file into
// place, so a large file is not copied into memory whole first.
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    // Over an open file from its current place to its end.
    explicit ByteCursor(Platform::RegularFileReader& file);
    ByteCursor(const ByteCursor&) = delete;
    ByteCursor& operator=(const ByteCursor&) = delete;

    uint8_t U8();
    uint32_t U32();
    int32_t I32() { return int32_t(U32()); }
    uint64_t U64();
    float F32();
    // `count` bytes in place, or null (and bad) when fewer remain. Over a file the
    // bytes stay in place only until the next read.
    const uint8_t* Bytes(uint64_t count);
    // The next `rows` x `rowBytes` bytes copied into rows `stride` bytes apart from
    // `first`; false (and bad) when fewer remain.
    bool RowsInto(uint8_t* first, size_t rowBytes, size_t stride, size_t rows);
    // Passes over `count` bytes; false (and bad) when fewer remain.
    bool Skip(uint64_t count);

    bool Ok() const { return ok_; }
    // Bytes read so far.
    size_t Position() const { return size_t(dropped_) + position_; }
    size_t Remaining() const { return size_ - position_ + size_t(fileLeft_); }

private:
    // Makes at least `count` bytes (no more than remain) stand in the buffer from the
    // position; false when the file ends early.
    bool Fill(uint64_t count);
    void Fail();

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool ok_ = true;
    // Over a file: the file, its bytes not yet read into the buffer, the buffer and
    // the bytes already dropped from it.
    Platform::RegularFileReader* file_ = nullptr;
    uint64_t fileLeft_ = 0;
    uint64_t dropped_ = 0;
    std::vector<uint8_t> buffer_;
};

// Appends little-endian fields to a byte string.
void PutU8(std::string& out, uint8_t value);
void PutU32(std::string& out, uint32_t value);
void PutU64(std::string& out, uint64_t value);
void PutF32(std::string& out, float value);

}  // namespace Brisk

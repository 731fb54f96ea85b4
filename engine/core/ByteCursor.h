#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brisk {

// Reads little-endian fields from a block of memory. A read past the end marks the
// cursor bad and answers zero (or null), so a record is read in a straight line and
// checked once with Ok().
class ByteCursor {
public:
    ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t U8();
    uint32_t U32();
    int32_t I32() { return int32_t(U32()); }
    uint64_t U64();
    float F32();
    // `count` bytes in place, or null (and bad) when fewer remain.
    const uint8_t* Bytes(uint64_t count);

    bool Ok() const { return ok_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return size_ - position_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool ok_ = true;
};

// Appends little-endian fields to a byte string.
void PutU8(std::string& out, uint8_t value);
void PutU32(std::string& out, uint32_t value);
void PutU64(std::string& out, uint64_t value);
void PutF32(std::string& out, float value);

}  // namespace Brisk

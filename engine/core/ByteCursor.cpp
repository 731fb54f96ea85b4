#include "engine/core/ByteCursor.h"

#include "platform/files/RegularFileReader.h"

#include <algorithm>
#include <cstring>

namespace Brisk {
namespace {

// The buffer for a file's small fields: pictures' rows beyond it are read into place.
constexpr size_t kCursorFileBuffer = size_t(64) << 10;

}  // namespace

ByteCursor::ByteCursor(Platform::RegularFileReader& file)
    : data_(nullptr),
      size_(0),
      file_(&file),
      fileLeft_(file.Size()),
      buffer_(kCursorFileBuffer)
{
    data_ = buffer_.data();
}

void ByteCursor::Fail()
{
    // Everything counts as read, over memory and over a file alike.
    ok_ = false;
    dropped_ += fileLeft_;
    position_ = size_;
    fileLeft_ = 0;
}

bool ByteCursor::Fill(uint64_t count)
{
    // The bytes still to read move to the front, then the buffer is topped up from
    // the file (to its capacity, or to `count` when that is more).
    const size_t kept = size_ - position_;
    const size_t want = size_t(std::min<uint64_t>(std::max<uint64_t>(count, kCursorFileBuffer), kept + fileLeft_));
    if (buffer_.size() < want) {
        std::vector<uint8_t> larger(std::max(want, kCursorFileBuffer));
        if (kept > 0)
            std::memcpy(larger.data(), data_ + position_, kept);
        buffer_.swap(larger);
    } else if (kept > 0) {
        std::memmove(buffer_.data(), data_ + position_, kept);
    }
    dropped_ += position_;
    position_ = 0;
    data_ = buffer_.data();
    size_ = kept;
    const size_t more = want - kept;
    if (!file_->ReadExactly(buffer_.data() + kept, more))
        return false;
    size_ += more;
    fileLeft_ -= more;
    return true;
}

const uint8_t* ByteCursor::Bytes(uint64_t count)
{
    if (!ok_ || count > Remaining()) {
        Fail();
        return nullptr;
    }
    if (count > size_ - position_ && !Fill(count)) {
        Fail();
        return nullptr;
    }
    const uint8_t* at = data_ + position_;
    position_ += size_t(count);
    return at;
}

bool ByteCursor::RowsInto(uint8_t* first, size_t rowBytes, size_t stride, size_t rows)
{
    const uint64_t total = uint64_t(rowBytes) * rows;
    if (!ok_ || (rows > 0 && total / rows != rowBytes) || total > Remaining()) {
        Fail();
        return false;
    }
    if (total == 0)
        return true;
    // Whole rows out of what stands in memory, then the row it ends in.
    size_t row = 0;
    while (row < rows && size_ - position_ >= rowBytes) {
        std::memcpy(first + row * stride, data_ + position_, rowBytes);
        position_ += rowBytes;
        ++row;
    }
    if (row == rows)
        return true;
    const size_t partial = size_ - position_;
    if (partial > 0)
        std::memcpy(first + row * stride, data_ + position_, partial);
    position_ += partial;
    // Only a file has more than its buffer held: the rest of that row and the rows
    // after it come straight from the file.
    const size_t rest = rowBytes - partial;
    if (!file_->ReadExactly(first + row * stride + partial, rest)
        || !file_->ReadRows(first + (row + 1) * stride, rowBytes, stride, rows - row - 1)) {
        Fail();
        return false;
    }
    const uint64_t direct = uint64_t(rest) + uint64_t(rows - row - 1) * rowBytes;
    dropped_ += direct;
    fileLeft_ -= direct;
    return true;
}

bool ByteCursor::Skip(uint64_t count)
{
    if (!ok_ || count > Remaining()) {
        Fail();
        return false;
    }
    // Over a file the bytes past the buffer are read in buffer-sized pieces.
    while (count > size_ - position_) {
        count -= size_ - position_;
        position_ = size_;
        if (!Fill(std::min<uint64_t>(count, kCursorFileBuffer))) {
            Fail();
            return false;
        }
    }
    position_ += size_t(count);
    return true;
}

uint8_t ByteCursor::U8()
{
    const uint8_t* at = Bytes(1);
    return at ? at[0] : 0;
}

uint32_t ByteCursor::U32()
{
    const uint8_t* at = Bytes(4);
    return at ? uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24 : 0;
}

uint64_t ByteCursor::U64()
{
    uint64_t low = U32();
    uint64_t high = U32();
    return ok_ ? low | high << 32 : 0;
}

float ByteCursor::F32()
{
    uint32_t bits = U32();
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

void PutU8(std::string& out, uint8_t value)
{
    out.push_back(char(value));
}

void PutU32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(value >> (8 * i)));
}

void PutU64(std::string& out, uint64_t value)
{
    PutU32(out, uint32_t(value));
    PutU32(out, uint32_t(value >> 32));
}

void PutF32(std::string& out, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutU32(out, bits);
}

}  // namespace Brisk

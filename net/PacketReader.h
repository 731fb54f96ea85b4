#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Takes one received message apart field by field, in the order the sender wrote
// them. Every read is checked against the message: a read that would pass its end
// fails, leaves the output as the table of each reader says (mostly unchanged, so a
// handler's defaults stay) and marks the reader failed. A handler therefore reads
// all its fields in a straight line and, where it matters, asks Failed() once.
// All integers are little-endian; positions are offsets, so no count from the wire
// can move a read outside the message.
class PacketReader {
public:
    PacketReader() = default;
    // Inline, as the receive path makes one for every message: built in place, the
    // fields are not copied through a temporary.
    PacketReader(const uint8_t* data, size_t length)
        : data_(data)
        , length_(data ? length : 0)
    {
    }

    // Fixed-size fields: on failure the output and the position stay unchanged. Inline,
    // as a handler reads dozens of them per record.
    bool ReadU8(uint8_t& out)
    {
        if (!Check(1))
            return false;
        out = data_[position_++];
        return true;
    }
    bool ReadU16(uint16_t& out)
    {
        if (!Check(2))
            return false;
        out = LoadU16(data_ + position_);
        position_ += 2;
        return true;
    }
    bool ReadU32(uint32_t& out)
    {
        if (!Check(4))
            return false;
        out = LoadU32(data_ + position_);
        position_ += 4;
        return true;
    }
    bool ReadI32(int32_t& out)
    {
        uint32_t value = 0;
        if (!ReadU32(value))
            return false;
        out = static_cast<int32_t>(value);
        return true;
    }
    bool ReadFloat(float& out)
    {
        uint32_t bits = 0;
        if (!ReadU32(bits))
            return false;
        out = std::bit_cast<float>(bits);
        return true;
    }
    // One byte, non-zero is true; on failure out becomes false.
    bool ReadBool(bool& out)
    {
        uint8_t value = 0;
        const bool ok = ReadU8(value);
        out = value != 0;
        return ok;
    }

    // A length byte n and n bytes; out takes the bytes up to the first zero byte.
    // Without the length byte out becomes empty; without the n bytes out stays
    // unchanged and the position stays after the length byte.
    bool ReadString(std::string& out);
    // A u16 length n and n bytes. On failure out is empty; the position stays after
    // the length when that could be read.
    bool ReadBlob(std::vector<uint8_t>& out);
    // count bytes, or, when count is 0, a u16 count first. On failure out is empty.
    bool ReadByteVector(std::vector<uint8_t>& out, size_t count = 0);
    // count u32 values, or, when count is 0, a u16 count first. On failure out is empty.
    bool ReadU32Vector(std::vector<uint32_t>& out, size_t count = 0);
    // Passes over n bytes that nobody keeps (filler); fails as a read would.
    bool Skip(size_t n)
    {
        if (!Check(n))
            return false;
        position_ += n;
        return true;
    }
    // The counted-chunk long text: a u16 chunk count and that many strings, joined.
    // With max > 0 only the first max chunks are read and the position stays before
    // the rest. A chunk that cannot be read adds nothing; the next is still tried.
    bool ReadStringList(std::string& out, int max = 0);

    // The little-endian values of two and four bytes, for a reader that checked a whole
    // record once and takes its fields straight from Data().
    static uint16_t LoadU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
    static uint32_t LoadU32(const uint8_t* at)
    {
        return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16
            | static_cast<uint32_t>(at[3]) << 24;
    }

    const uint8_t* Data() const { return data_; }
    size_t Length() const { return length_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return length_ - position_; }
    // True once any read has failed.
    bool Failed() const { return failed_; }
    // Marks the message bad as a failed read would: for a count that the bytes left
    // cannot hold, or a value outside its domain, so the handler's one check sees it.
    void MarkFailed() { failed_ = true; }

private:
    // True when n more bytes can be read; otherwise marks the reader failed.
    bool Check(size_t n)
    {
        if (n <= length_ - position_)
            return true;
        failed_ = true;
        return false;
    }
    // Keeps a count given by the caller; for 0 reads a u16 count instead.
    bool ReadCount(size_t& count);

    const uint8_t* data_ = nullptr;
    size_t length_ = 0;
    size_t position_ = 0;
    bool failed_ = false;
};

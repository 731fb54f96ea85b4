#pragma once

#include <cstddef>
#include <cstdint>

struct libdeflate_decompressor;

// Inflates the zlib payload of a compressed message in one call into a buffer of
// exactly the declared size, which is all a message needs and several times
// faster than a streaming inflater. A damaged stream, or one that would produce
// more than the declared size, fails (the caller drops the message) and is logged
// to debug.log as a failed decompression; bytes after the end of the stream are
// ignored. Failing to make the decompressor (out of memory) fails every call.
class MessageInflater {
public:
    MessageInflater();
    ~MessageInflater();
    MessageInflater(const MessageInflater&) = delete;
    MessageInflater& operator=(const MessageInflater&) = delete;

    // True with `produced` set to the bytes written (at most `capacity`).
    bool Inflate(const uint8_t* packed, size_t packedLength, uint8_t* out, size_t capacity, size_t& produced);

private:
    libdeflate_decompressor* decompressor_;
};

#pragma once

#include "net/MessageInflater.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class PacketReader;

// Takes the type off a received message and, when bit 15 of the type marks its body
// compressed, inflates the body (a u16 declared size, then the zlib stream) into a
// buffer of its own and points the reader at it; both the game and the login-server
// connection read their messages through it. A message too short to hold its type,
// a compressed one cut before its declared size, and a body that does not inflate
// are refused, and the caller drops the message. The buffer is kept from message to
// message and only grows (to at most the 65,535 bytes a size can declare), and it is
// not cleared first: the inflater writes every byte the reader is given.
class MessageUnwrapper {
public:
    static constexpr uint16_t kCompressedFlag = 0x8000;

    // True with `type` set (without the compressed bit) and `reader` at the first
    // byte of the plain body.
    bool Unwrap(PacketReader& reader, uint16_t& type);
    // Frees the inflated body once its handler has returned.
    void Release()
    {
        inflated_.reset();
        capacity_ = 0;
    }

private:
    MessageInflater inflater_;
    std::unique_ptr<uint8_t[]> inflated_;
    size_t capacity_ = 0;
};

#pragma once

#include "net/MessageInflater.h"

#include <cstdint>
#include <vector>

class PacketReader;

// Takes the type off a received message and, when bit 15 of the type marks its body
// compressed, inflates the body (a u16 declared size, then the zlib stream) into a
// buffer of its own and points the reader at it; both the game and the login-server
// connection read their messages through it. A message too short to hold its type,
// a compressed one cut before its declared size, and a body that does not inflate
// are refused, and the caller drops the message.
class MessageUnwrapper {
public:
    static constexpr uint16_t kCompressedFlag = 0x8000;

    // True with `type` set (without the compressed bit) and `reader` at the first
    // byte of the plain body.
    bool Unwrap(PacketReader& reader, uint16_t& type);
    // Frees the inflated body once its handler has returned.
    void Release() { inflated_.clear(); }

private:
    MessageInflater inflater_;
    std::vector<uint8_t> inflated_;
};

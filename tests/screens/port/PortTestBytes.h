#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// The request frames the port screens' tests expect, spelt out byte by byte from the
// request layouts: the total length, the type, then the body's little-endian fields.
namespace PortTest {

using Bytes = std::vector<uint8_t>;

inline Bytes B(std::initializer_list<int> values)
{
    Bytes bytes;
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

inline Bytes U16(uint32_t v)
{
    return B({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF)});
}

inline Bytes U32(uint32_t v)
{
    return B({static_cast<int>(v & 0xFF), static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 24)});
}

inline Bytes F32(float v)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return U32(bits);
}

// The pieces joined: a server message's body.
inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes body;
    for (const Bytes& part : parts)
        body.insert(body.end(), part.begin(), part.end());
    return body;
}

inline Bytes Str(const std::string& text)
{
    Bytes bytes {static_cast<uint8_t>(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

inline Bytes Frame(uint16_t type, std::initializer_list<Bytes> parts)
{
    Bytes body;
    for (const Bytes& part : parts)
        body.insert(body.end(), part.begin(), part.end());
    const size_t length = body.size() + 4;
    Bytes frame = B({static_cast<int>(length & 0xFF), static_cast<int>(length >> 8), type & 0xFF, type >> 8});
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// The trade request: sub-kind 0 buy, 1 sell, 2 haggle.
inline Bytes Trade(int subKind, uint32_t item, uint32_t amount)
{
    return Frame(25, {B({subKind}), U16(item), U32(amount), B({0})});
}

}  // namespace PortTest

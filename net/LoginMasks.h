#pragma once

#include <cstdint>

// The values both ends of the game protocol agree on for the requests that carry
// disguised fields: the view request (type 38) and the time reply (type 101). They are
// defined once here and used by the client's senders and the test servers alike.
//
// A view request starts with a filler code whose low five bits, XORed with
// kFillerCodeMask, give the number of random filler bytes that follow (0 to 31); its
// second value travels through an affine map and an XOR; the view requests sent by
// the log-in reply and by a port notice carry random values whose marker bits
// (kViewMarkerMask of the first plain value) read kViewMarkerBits.
namespace LoginMasks {

constexpr uint8_t kFillerCodeMask = 0x15;
constexpr uint32_t kMaxFillerBytes = 31;
constexpr uint32_t kViewMultiplier = 0x2F6B5A3Du;  // odd, so the map can be undone
constexpr uint32_t kViewIncrement = 0x51D3C7E9u;
constexpr uint32_t kViewXor = 0xA7C3E91Bu;
constexpr uint32_t kViewMarkerMask = 0x00F00F00u;
constexpr uint32_t kViewMarkerBits = 0x00A00500u;
constexpr uint32_t kTimeReplyMarker = 0x5EC0DE11u;

// The code byte for `count` filler bytes (count is cut to 0..31); the three high bits
// come from `random`.
constexpr uint8_t FillerCode(uint32_t count, uint32_t random)
{
    return static_cast<uint8_t>((random & 0xE0u) | ((count & kMaxFillerBytes) ^ kFillerCodeMask));
}
constexpr uint32_t FillerCount(uint8_t code)
{
    return (code ^ kFillerCodeMask) & kMaxFillerBytes;
}

// The multiplicative inverse of an odd number modulo 2^32, by Newton's iteration.
constexpr uint32_t InverseOdd(uint32_t odd)
{
    uint32_t inverse = odd;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - odd * inverse;
    return inverse;
}

constexpr uint32_t EncodeViewValue(uint32_t value)
{
    return (value * kViewMultiplier + kViewIncrement) ^ kViewXor;
}
constexpr uint32_t DecodeViewValue(uint32_t encoded)
{
    return ((encoded ^ kViewXor) - kViewIncrement) * InverseOdd(kViewMultiplier);
}

// A random value with the marker bits set as the log-in and port-notice requests send it.
constexpr uint32_t MarkViewValue(uint32_t random)
{
    return (random & ~kViewMarkerMask) | kViewMarkerBits;
}
constexpr bool IsMarkedViewValue(uint32_t value)
{
    return (value & kViewMarkerMask) == kViewMarkerBits;
}

static_assert(DecodeViewValue(EncodeViewValue(0x12345678u)) == 0x12345678u);
static_assert(FillerCount(FillerCode(17, 0xFF)) == 17);

}  // namespace LoginMasks

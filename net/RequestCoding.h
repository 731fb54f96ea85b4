#pragma once

#include "net/MovementReport.h"

#include <cstdint>

class BuildPacket;

// The fixed codes of the requests that both ends must share, defined once for the
// client and the test servers: the masks of the movement report, the filler code of
// the view request and of the server's weapon message, the view request's encoded
// value and marker bits, and the time reply's marker. None of them is secret; they
// only make the fields differ from their plain values, as the server expects.
namespace RequestCoding {

// Each float of a movement report travels as (value - offset) / divisor.
constexpr float kMovementOffsets[4] = {3172.5f, -2811.25f, 41.5f, -37.75f};
constexpr float kMovementDivisors[4] = {7.25f, 5.5f, 3.125f, 2.75f};
// The x a report without a position carries, before masking.
constexpr float kNoPositionX = -10010.0f;
// The state byte travels as NOT (byte XOR this).
constexpr uint8_t kStateByteXor = 0x6E;

float MaskMovementFloat(int index, float value);
float UnmaskMovementFloat(int index, float masked);
inline uint8_t MaskStateByte(uint8_t value)
{
    return static_cast<uint8_t>(~(value ^ kStateByteXor));
}
inline uint8_t UnmaskStateByte(uint8_t masked)
{
    return static_cast<uint8_t>(~masked ^ kStateByteXor);
}

// The masked floats and bytes of a report, as the TCP request carries them: four
// floats, heading, control bits, the masked state byte, the not-settled flag and the
// location. The datagram form leaves out the flag byte.
enum class MovementForm { Request, Datagram };
void AddMovement(BuildPacket& packet, const MovementReport& report, MovementForm form);

// A filler code byte says how many filler bytes (0 to 31) follow it: bits 2 to 6 of
// the code XOR kFillerXor. The other bits are noise.
constexpr uint8_t kFillerXor = 0x5C;
inline int FillerCount(uint8_t code)
{
    return ((code ^ kFillerXor) >> 2) & 31;
}
inline uint8_t FillerCode(int count, uint8_t noise)
{
    return static_cast<uint8_t>(((count & 31) << 2 | (noise & 0x83)) ^ kFillerXor);
}

// The view request's second value travels through this affine map and XOR; the
// multiplier is odd, so the server can invert it.
constexpr uint32_t kViewMultiplier = 0x2F6B1D35u;
constexpr uint32_t kViewIncrement = 0x1C3A5E77u;
constexpr uint32_t kViewXor = 0x93C5A2E1u;
uint32_t EncodeViewValue(uint32_t value);
uint32_t DecodeViewValue(uint32_t encoded);

// A view request made of random values (at log-in and on a port notice's key
// change) sets these bits of its third value, so the server tells it from a real one.
constexpr uint32_t kViewMarkerMask = 0xF000000Fu;
constexpr uint32_t kViewMarkerBits = 0xA0000005u;
inline uint32_t MarkViewValue(uint32_t random)
{
    return (random & ~kViewMarkerMask) | kViewMarkerBits;
}
inline bool HasViewMarker(uint32_t value)
{
    return (value & kViewMarkerMask) == kViewMarkerBits;
}

// The fixed second value of the time reply.
constexpr uint32_t kTimeReplyMarker = 0x6D3F1A27u;

}  // namespace RequestCoding

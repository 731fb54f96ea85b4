#include "net/RequestCoding.h"

#include "net/BuildPacket.h"

namespace RequestCoding {

namespace {

// The inverse of an odd multiplier modulo 2^32, by Newton's iteration: each step
// doubles the correct low bits, starting from the three that x itself gets right.
constexpr uint32_t Inverse(uint32_t odd)
{
    uint32_t x = odd;
    for (int i = 0; i < 4; ++i)
        x *= 2u - odd * x;
    return x;
}

constexpr uint32_t kViewInverse = Inverse(kViewMultiplier);
static_assert(kViewInverse * kViewMultiplier == 1u);

}  // namespace

float MaskMovementFloat(int index, float value)
{
    return (value - kMovementOffsets[index]) / kMovementDivisors[index];
}

float UnmaskMovementFloat(int index, float masked)
{
    return masked * kMovementDivisors[index] + kMovementOffsets[index];
}

void AddMovement(BuildPacket& packet, const MovementReport& report, MovementForm form)
{
    const float values[4] = {report.notSettled ? kNoPositionX : report.x, report.y, report.vx, report.vy};
    for (int i = 0; i < 4; ++i)
        packet.AddFloat(MaskMovementFloat(i, values[i]));
    packet.AddU8(report.heading);
    packet.AddU8(report.controlBits);
    packet.AddU8(MaskStateByte(report.stateBits));
    if (form == MovementForm::Request)
        packet.AddBool(report.notSettled);
    packet.AddU32(report.location);
}

uint32_t EncodeViewValue(uint32_t value)
{
    return (value * kViewMultiplier + kViewIncrement) ^ kViewXor;
}

uint32_t DecodeViewValue(uint32_t encoded)
{
    return ((encoded ^ kViewXor) - kViewIncrement) * kViewInverse;
}

}  // namespace RequestCoding

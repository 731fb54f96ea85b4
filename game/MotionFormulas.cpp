/*
 * Computes directions, velocities, pushes and time factors from the values passed in, keeping no
 * state between calls. The two facing functions share one conversion, and the turret interval is
 * the fall-off curve applied to a cleaned-up strength. The push functions look up an item's reach
 * or strength in the weapon tables and shape the vector from it.
 */
#include "game/MotionFormulas.h"

#include "game/tables/WeaponTuning.h"

#include <algorithm>
#include <cmath>
#include <math.h>

namespace {

constexpr float kFullTurn = 6.28318531f;
// The speed at which thrust stops adding anything.
constexpr float kThrustFadeSpeed = 1900.0f;
constexpr float kDirectionLength = 4500.0f;

}  // namespace

Brisk::Vector2 FacingToVector128(int step)
{
    return FacingToVectorFloat(static_cast<float>(step));
}

Brisk::Vector2 FacingToVectorFloat(float facing)
{
    // The minus signs make step 0 give (0, -1) and step 32 give (-1, 0).
    const float angle = facing * -kFullTurn / 128.0f;
    return Brisk::Vector2(sinf(angle), -cosf(angle));
}

Brisk::Vector2 AddVelocityCapped(const Brisk::Vector2& velocity, const Brisk::Vector2& delta, float maximum)
{
    Brisk::Vector2 result = velocity + delta * velocity.HeadroomFactor(kThrustFadeSpeed);
    const float limit = maximum * 0.9999999f;
    // Also shortens a velocity that was already too long before the delta was added.
    if (result.Length() > limit)
        result.SetLength(limit);
    return result;
}

Brisk::Vector2 PushOutToDistance(const Brisk::Vector2& direction, const Brisk::Vector2& offset, int itemCode,
                                 const Brisk::Vector2& base)
{
    Brisk::Vector2 projection = Brisk::ProjectAlong(direction, offset);
    const float distance = AntiGravityPushDistance(itemCode);
    if (distance > projection.Length())
        projection.SetLength(distance);
    return base + projection;
}

void RepellerPush(const Brisk::Vector2& offset, Brisk::Vector2& push, int itemCode)
{
    push = Brisk::Vector2(0.0f, 0.0f);
    const float radius = RepellerRadius(itemCode);
    const float length = offset.Length();
    // Written as a negated test so that a NaN length also leaves the push at zero.
    if (!(radius > length))
        return;
    // The push grows with the square of the depth: radius 10, length 4 and strength 0.5 give 3, so
    // a push of 9. Lengths under 1 count as 1.
    const float strength = RepellerStrength(itemCode) * (radius - std::max(1.0f, length));
    push = offset;
    push.SetLength(strength * strength);
}

Brisk::Vector2 ScaledDirection(float x1, float y1, float x2, float y2)
{
    Brisk::Vector2 direction(x2 - x1, y2 - y1);
    direction.SetLength(kDirectionLength);
    return direction;
}

void MissileSteerTerms(float a, float b, float k, float& first, float& second, float& third)
{
    first = third = (a - b) * k * 0.95f;
    second = std::clamp(b / a, 0.0f, 1.0f);
}

float MissileSpeedFactor(float closing, float base, float turn)
{
    // A closing of 0.5 becomes about 0.104, and 1 stops the missile. Negative values skip this and
    // raise the speed above base: -0.5 gives 1.5 times base when turn is 0.
    if (closing > 0.0f)
        closing = std::min(1.0f, powf(closing, 8.0f) + 0.2f * closing);
    return (1.0f - 0.8f * turn) * (1.0f - closing) * base;
}

float ScaledDistance(const Brisk::Vector2& p, const Brisk::Vector2& q)
{
    // Distances below 48 all count as 3.
    return std::max(3.0f, Brisk::PointDistance(p, q) * 0.0625f);
}

float FalloffFactor(float x)
{
    // An x of 2500 gives 2 - 0.5 * 1.5 = 1.25.
    return 2.0f - std::sqrt(std::min(x, 10000.0f) / 10000.0f) * 1.5f;
}

float TurretFireInterval(float defenceStrength)
{
    // Written so that a NaN fails the test and takes the plain interval.
    const float strength = defenceStrength > 0.0f ? std::min(defenceStrength, 10000.0f) : 0.0f;
    return FalloffFactor(strength);
}

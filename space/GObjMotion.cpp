/*
 * Works out overlaps and new velocities from an object's position, size and step time. Thrust,
 * gravity and surface friction pass their change through AddVelocityCapped and store the result
 * with the virtual SetVelocityVector, so overrides take part. The radius taken from the current
 * frame feeds the hit tests, the search for a free spot and the star distance. Gravity, friction
 * and that search ask the session's surroundings and change no motion without them.
 */
#include "space/GObj.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "game/MotionFormulas.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/ObjectSurroundings.h"

#include <cmath>

// Hit tests, velocity changes under the speed cap, gravity and friction, and the walk
// back to a free spot.

namespace {

constexpr float kBaseAcceleration = 5.0f;
constexpr float kBaseBounce = 0.6f;
constexpr float kFramelessRadius = 32.0f;
// The star radius assumed while no session keeps one.
constexpr float kDefaultStarRadius = 100.0f;
constexpr int kFreeSpotTries = 100;
// Each try steps back along the track by this much flight time.
constexpr float kFreeSpotStep = 0.004f;
// The star type whose gravity pushes a ship in warp away.
constexpr int kRepellingStarType = 8;

}  // namespace

// Compares the centre distance with the sum of both radii. With radii 32 and 8 and centres 30
// apart, d is 30 - 40 = -10, a hit with depth -10. Circles that just touch give 0 and miss, and a
// miss leaves depth unwritten.
bool GObj::CircleOverlaps(const float& x, const float& y, const float& r, float* depth) const
{
    const float dx = x - GetX();
    const float dy = y - GetY();
    const float d = std::sqrt(dx * dx + dy * dy) - (GetRadius() + r);
    if (!(d < 0.0f))
        return false;
    if (depth != nullptr)
        *depth = d;
    return true;
}

bool SegmentHits(const GObj& object, const Brisk::Vector2& a, const Brisk::Vector2& b, Brisk::Vector2* entry,
                 Brisk::Vector2* centre)
{
    float distance = 0.0f;
    const Brisk::Vector2 position = object.GetPosition();
    if (!Brisk::SegmentCircleHit(a, b, position, object.GetRadius(), entry, &distance))
        return false;
    if (centre != nullptr)
        *centre = position;
    return true;
}

float GObj::GetRadius() const
{
    // Half the width of the frame shown now, so a 64 pixel wide frame gives 32; the height plays
    // no part, and frames of different widths change the hit size.
    const Brisk::Bitmap* frame = GetCurrentBitmap();
    return frame ? static_cast<float>(frame->Width()) * 0.5f : kFramelessRadius;
}

float GObj::GetBounce() const
{
    return kBaseBounce;
}

float GObj::GetAcceleration(int) const
{
    return kBaseAcceleration;
}

float GObj::GetMaxSpeed() const
{
    return kSpeedLimit;
}

void GObj::SetVelocity(float vx, float vy)
{
    // Each component is checked on its own, and a refused call keeps the old velocity whole.
    const double limit = kSpeedLimit;
    // NaN fails both comparisons and is refused with the rest.
    if (!(static_cast<double>(vx) >= -limit && static_cast<double>(vx) <= limit))
        return;
    if (!(static_cast<double>(vy) >= -limit && static_cast<double>(vy) <= limit))
        return;
    SetVelocityVector(Brisk::Vector2(vx, vy));
}

void GObj::Thrust(float amount, float maxSpeed)
{
    // The direction must have unit length, or the thrust would be scaled by it; one that is off by
    // more than 0.001 is rebuilt from the heading first.
    if (std::fabs(1.0f - State().direction.Length()) > 0.001f)
        UpdateDirection(*this, State().heading);
    SetVelocityVector(AddVelocityCapped(GetVelocity(), State().direction * amount, maxSpeed));
}

void Accelerate(GObj& object, const Brisk::Vector2& dv)
{
    object.SetVelocityVector(AddVelocityCapped(object.GetVelocity(), dv, object.GetMaxSpeed()));
}

void AccelerateToward(GObj& object, float vx, float vy)
{
    const Brisk::Vector2 velocity = object.GetVelocity();
    object.SetVelocityVector(AddVelocityCapped(velocity, Brisk::Vector2(vx, vy) - velocity, object.GetMaxSpeed()));
}

void ApplyEnvironment(GObj& object)
{
    const ObjectSurroundings* session = object.Roles().surroundings;
    if (session == nullptr)
        return;
    if (session->IsOnSurface()) {
        const float c = session->SurfaceCoefficient(object.State().objectType);
        // Friction takes the share c * stepTime off the velocity: at speed 100, c 0.5 and a step
        // of 0.1 the target is 95.
        const Brisk::Vector2 target = object.GetVelocity() - object.GetVelocity() * c * object.State().stepTime;
        AccelerateToward(object, target.x, target.y);
        return;
    }
    const ClientStarSystem* system = session->ShownStarSystem();
    if (system == nullptr)
        return;
    Brisk::Vector2 g = session->GravityAt(object.GetX(), object.GetY(), GObj::kGravityRange);
    if (system->GetStarType() == kRepellingStarType && session->IsInWarp())
        g = g * -1.0f;
    Accelerate(object, g * object.State().stepTime);
}

void MoveToFreeSpot(GObj& object)
{
    if (object.State().session == nullptr)
        object.SetSession(Brisk::ServiceSlot<const ObjectRoles>::Get());
    const ObjectSurroundings* session = object.Roles().surroundings;
    if (session == nullptr)
        return;
    const float r = object.GetRadius();
    Brisk::Vector2 p = object.GetPosition();
    for (int i = 0; i < kFreeSpotTries; ++i) {
        // The present place is tested first, and p stays local until a place is free, so a failed
        // search moves nothing. At speed 500 each further try lies 2 units back; at rest all tries
        // test the same point.
        if (session->IsFreeLocation(p, r, &object, true)) {
            object.SetPositionVector(p);
            return;
        }
        p -= object.GetVelocity() * kFreeSpotStep;
    }
}

float DistanceToBoundary(const GObj& object)
{
    const ObjectSurroundings* session = object.Roles().surroundings;
    const float starRadius = session ? session->StarRadius() : kDefaultStarRadius;
    return std::fabs(object.GetPosition().Length() + object.GetRadius() - starRadius);
}

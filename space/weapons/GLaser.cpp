/*
 * Steps and draws a beam that has no flight of its own: each step rebuilds the line from the
 * shooter, then shortens it to what it hits. Move first saves the previous segment in the trail,
 * then sets the start, lets UpdateBeam set the end, and has FindHit cut that end back.
 * PlaceOnScreen turns the current segment and the trail into pixels, and DrawBeam takes its
 * coordinates from those pixels alone, so a placing has to come between a step and its drawing.
 */
#include "space/weapons/GLaser.h"

#include "engine/core/MathUtil.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/GPlanetSurface.h"
#include "space/WorldProjection.h"
#include "space/weapons/ShotObstacles.h"
#include "space/weapons/WeaponTables.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int32_t kHellboreShotKind = 4;
// Starting value for the nearest hit distance; an object has to be closer than this to count.
constexpr float kNoHit = 100000.0f;

// Ends far off screen are brought within a million pixels, so the line's own
// arithmetic never overflows; the clip leaves the same pixels either way.
int32_t ScreenCoordinate(float value)
{
    return Brisk::SaturatingInt(std::clamp(value, -1.0e6f, 1.0e6f));
}

}  // namespace

GLaser::GLaser(int32_t shotKind, int32_t ownerId, float length, int32_t triggerSlot)
    : GBullet(shotKind, ownerId, triggerSlot)
    , length_(length)
{
    SetObjectKind(ObjectKind::Laser);
    // The lifetime comes from the tuning of kind 4, whatever shotKind was passed; without a
    // session the base class's lifetime stands.
    if (State().session != nullptr)
        SetLifetime(WeaponTables::Tuning().GunShotLifetime(kHellboreShotKind));
}

// A segment whose coordinates all convert to 0 counts as not yet placed, so Move keeps it out of
// the trail. One non-zero coordinate is enough to count as placed.
bool GLaser::HasEndpoints() const
{
    return Brisk::SaturatingInt(start_.x) != 0 || Brisk::SaturatingInt(start_.y) != 0 || Brisk::SaturatingInt(end_.x) != 0 ||
           Brisk::SaturatingInt(end_.y) != 0;
}

bool GLaser::ShouldStop() const
{
    const GObj* shooter = GetShooter();
    return shooter == nullptr || shooter->GetStatusCode(GetTriggerSlot()) != kLaserItemCode;
}

void GLaser::PushTrail()
{
    if (!IsFinite(start_) || !IsFinite(end_))
        return;
    trail_.push_front(Segment{Brisk::SaturatingInt(start_.x), Brisk::SaturatingInt(start_.y), Brisk::SaturatingInt(end_.x),
                              Brisk::SaturatingInt(end_.y)});
    while (trail_.size() > kTrailLength)
        trail_.pop_back();
}

void GLaser::Move()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    // Inactive is the fading phase: one trail entry goes per step, and removal waits for the step
    // that finds the trail empty. With three entries left, that is the fourth step.
    if (!IsActive()) {
        if (trail_.empty())
            RemoveFromArena();
        else
            trail_.pop_back();
        return;
    }
    // ShouldStop can be overridden, so the null test here is what guards the dereferences below.
    GObj* shooter = GetShooter();
    if (shooter == nullptr || ShouldStop()) {
        SetActive(0);
        return;
    }
    // This has to come before the new start and end are set, or the segment the trail should keep
    // would be overwritten. A step that adds nothing shortens the trail instead.
    if (IsPlayerShot() && HasEndpoints())
        PushTrail();
    else if (!trail_.empty())
        trail_.pop_back();

    const float dt = State().stepTime;
    start_ = shooter->GetPosition() + shooter->State().direction * kMuzzle;
    // The end has to be set anew before FindHit, which can do no more than pull it in; a beam cut
    // short last step reaches out again once the obstacle is gone.
    UpdateBeam(*shooter, dt);
    const bool hit = FindHit(*shots);
    if (hit && !IsTractorBeam() && !SuppressesSparks()) {
        // Time adds up on steps with a hit and stands still on the others. With steps of 0.04 s
        // the timer reads 0.04, 0.08, 0.12, so the third step posts sparks and the count restarts
        // at 0.
        sparkTimer_ += dt;
        if (sparkTimer_ > kSparkInterval) {
            sparkTimer_ = 0.0f;
            PostToWorld(ShotEffect{.position = end_, .velocity = GetVelocity(), .name = "Sparks"});
        }
    }
}

void GLaser::UpdateBeam(GObj& shooter, float)
{
    // The reach is measured from the shooter's position, not from the muzzle: a length of 300
    // leaves 276 units of beam beyond the 24-unit offset.
    end_ = shooter.GetPosition() + shooter.State().direction * length_;
}

// A hit moves end_ in at once, so later objects are tested against the shortened beam, and the
// distance comparison keeps the nearest one whatever the order of the lists.
bool GLaser::FindHit(SpaceWorld& shots)
{
    float nearest = kNoHit;
    bool hit = false;
    auto test = [&](GObj& object) {
        const bool body = object.Is(ObjectKind::Planet) || object.Is(ObjectKind::Wharfhold);
        const bool armed = object.Traits().ship || object.Traits().turret;
        if (!body && !armed)
            return true;
        if (object.Traits().alien && object.Is(ObjectKind::AlienVariant))
            return true;
        // Hostility matters for ships and turrets; a planet or station that is neither stops the
        // beam whoever fired it.
        if (armed && !IsHostileTo(&object))
            return true;
        // A beam that starts inside the object stops where it starts.
        Brisk::Vector2 entry = start_;
        float distance = 0.0f;
        if (Brisk::SegmentCircleHit(start_, end_, object.GetPosition(), object.GetRadius(), &entry, &distance) && distance < nearest) {
            end_ = entry;
            nearest = distance;
            hit = true;
        }
        return true;
    };
    shots.Registry().ForEachListed(ShotList::Targets, test);
    shots.Registry().ForEachListed(ShotList::FixedBodies, test);
    const GPlanetSurface* surface = SessionOnSurface(*this) ? ShotObstacles::ShownWalls(*this) : nullptr;
    if (surface != nullptr) {
        Brisk::Vector2 wall;
        // Walls are traced last, along the already shortened beam, so a wall found here may
        // replace the end without comparing distances.
        if (surface->TraceLine(start_.x, start_.y, end_.x, end_.y, &wall)) {
            end_ = wall;
            hit = true;
        }
    }
    return hit;
}

void GLaser::PlaceOnScreen(const WorldProjection& camera)
{
    camera.WorldToScreen(start_.x, start_.y, screenStartX_, screenStartY_);
    camera.WorldToScreen(end_.x, end_.y, screenEndX_, screenEndY_);
    // In 64 bits: ends far off screen must not overflow the difference.
    auto span = [](int32_t a, int32_t b) {
        // Counts both end pixels, so 10 to 14 gives 5.
        return static_cast<int32_t>(std::min<int64_t>(std::llabs(static_cast<int64_t>(b) - a) + 1, INT32_MAX));
    };
    SetWidth(span(screenStartX_, screenEndX_));
    SetHeight(span(screenStartY_, screenEndY_));
    screenTrail_.clear();
    // The trail is kept in world units and converted anew at each placing, so old segments stay
    // put in the world while the camera moves.
    for (const Segment& world : trail_) {
        Segment screen{};
        camera.WorldToScreen(static_cast<float>(world[0]), static_cast<float>(world[1]), screen[0], screen[1]);
        camera.WorldToScreen(static_cast<float>(world[2]), static_cast<float>(world[3]), screen[2], screen[3]);
        screenTrail_.push_back(screen);
    }
}

void GLaser::DrawBeam(Platform::Surface* target) const
{
    if (screenTrail_.empty())
        return;
    // Oldest first; the current segment ends the walk while the laser fires.
    std::vector<Segment> walk(screenTrail_.rbegin(), screenTrail_.rend());
    if (IsActive())
        walk.push_back(Segment{screenStartX_, screenStartY_, screenEndX_, screenEndY_});
    Brisk::Bitmap pen;
    const Brisk::Rect& clip = GetClipRect();
    if (walk.size() == 1) {
        if (!IsActive())
            return;
        Brisk::SetLineColor(colour_[0], colour_[1], colour_[2]);
        pen.DrawLine(target, clip, ScreenCoordinate(static_cast<float>(walk[0][0])), ScreenCoordinate(static_cast<float>(walk[0][1])),
                     ScreenCoordinate(static_cast<float>(walk[0][2])), ScreenCoordinate(static_cast<float>(walk[0][3])), 0.0f);
        return;
    }
    const float n = static_cast<float>(screenTrail_.size());
    float step[3];
    float level[3] = {0.0f, 0.0f, 0.0f};
    // Levels grow evenly and are squared when drawn, so the fade starts slowly and ends steeply.
    // After 16 lines for each trail entry a channel reaches (colour / 16) squared: 255 ends at
    // 254, 104 at 42. An inactive laser has one gap fewer to fill, so with three entries 255 gets
    // to about 112.
    for (int c = 0; c < 3; ++c)
        step[c] = static_cast<float>(colour_[c]) * 0.0625f / (n * sweepSteps_);
    const int lines = static_cast<int>(sweepSteps_);
    for (size_t i = 0; i + 1 < walk.size(); ++i) {
        const Segment& older = walk[i];
        const Segment& newer = walk[i + 1];
        for (int k = 0; k < lines; ++k) {
            uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) {
                level[c] += step[c];
                rgb[c] = static_cast<uint8_t>(std::min(255.0f, level[c] * level[c]));
            }
            Brisk::SetLineColor(rgb[0], rgb[1], rgb[2]);
            // Runs from 0 to 15/16; the newer segment itself is left to the next pair's first
            // line, so a shared segment is not drawn twice.
            const float t = static_cast<float>(k) / sweepSteps_;
            int32_t p[4];
            for (int e = 0; e < 4; ++e) {
                const float a = static_cast<float>(older[e]);
                p[e] = ScreenCoordinate(a + (static_cast<float>(newer[e]) - a) * t);
            }
            pen.DrawLine(target, clip, p[0], p[1], p[2], p[3], 0.0f);
        }
    }
}

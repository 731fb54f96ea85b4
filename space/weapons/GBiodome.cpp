/*
 * Draws a biodome with its cannons and turns an armed one towards a hostile ship. AcquireTarget
 * stores a ship's id in targetId_, and Move looks that id up each step, works out a lead and
 * rotates the dome. DrawToScreen then shows the cannons at the heading Move left, spread by
 * CannonOffsets. Move picks no target itself, so after losing one the dome holds its heading until
 * AcquireTarget runs again.
 */
#include "space/weapons/GBiodome.h"

#include "engine/core/CRand.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/BodyFormulas.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/tables/WeaponTuning.h"
#include "space/PlayerViewpoint.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShotSpeed = 1000.0f;
constexpr float kDeadBand = 0.02f;
constexpr float kTurnRate = 60.0f;
constexpr float kScoreSpread = 0.2f;
// Where the cannons sit on the dome's picture, in unzoomed pixels.
constexpr float kCannonShift = 88.0f;
// Radians to heading steps (128 to the turn).
constexpr float kRadiansToSteps = 20.371834f;
constexpr float kLowestAngle = 0.01f;
constexpr float kHighestAngle = 127.99f;

}  // namespace

GBiodome::GBiodome(int32_t objectId, int32_t ownerId)
{
    SetObjectKind(ObjectKind::Biodome);
    SetId(objectId);
    MutableState().ownerId = ownerId;
    int value = 0;
    // The level is narrowed to what int8_t holds; without the service or the setting the member
    // keeps its default. SetLevels overwrites it later.
    if (const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get())
        if (settings->FindWholeValue(kLevelBSetting, value))
            levelB_ = static_cast<int8_t>(std::clamp(value, -128, 127));
}

void GBiodome::SetLevels(int8_t a, int8_t b)
{
    levelA_ = a;
    levelB_ = b;
}

void GBiodome::SetCannonCount(int32_t count)
{
    cannonCount_ = std::clamp(count, 0, kMaxCannons);
}

bool GBiodome::IsEnterable(bool) const
{
    return closed_ == 0 && hidden_ == 0;
}

bool GBiodome::IsFixedBody(bool) const
{
    // Being closed does not matter here: a closed dome cannot be entered but is still a fixed
    // body.
    return hidden_ == 0;
}

std::vector<float> GBiodome::CannonOffsets() const
{
    // At least one offset comes back, even for a count of 0, so an armed dome shows a cannon.
    const int count = std::max(1, cannonCount_);
    std::vector<float> offsets(static_cast<size_t>(count), 0.0f);
    if (count < 2)
        return offsets;
    float start = 0.0f, step = 0.0f;
    ShotSpreadSteps(cannonWeaponKind_, count, start, step);
    // The spread comes in radians: a start of -0.1 and a step of 0.1 for three cannons give about
    // -2.04, 0 and 2.04 heading steps.
    for (int i = 0; i < count; ++i)
        offsets[static_cast<size_t>(i)] = (start + static_cast<float>(i) * step) * kRadiansToSteps;
    return offsets;
}

void GBiodome::DrawToScreen()
{
    if (hidden_ != 0) {
        GObj::DrawToScreen();
        return;
    }
    // Light, light level and frame are borrowed for the drawing below and must be put back at the
    // end.
    const bool wasLit = IsLit();
    const uint8_t lightLevel = GetLightLevel();
    const int32_t frame = GetCurrentFrame();
    SetLighting(false, false);
    SetFrame(0);
    GObj::DrawToScreen();
    if (armed_ != 0 && FrameCount() > 1) {
        const float zoom = UsesScaling() ? GetScale() : 1.0f;
        const int32_t shift = static_cast<int32_t>(std::lround(kCannonShift * zoom));
        Brisk::DrawListElement::MoveBy(shift, shift, false);
        SetLighting(true, false);
        SetFrame(1);
        for (const float offset : CannonOffsets()) {
            // fmod keeps the sign of its input: heading 2 with offset -5 gives -3, which becomes
            // 125.
            float angle = std::fmod(State().heading + offset, 128.0f);
            if (angle < 0.0f)
                angle += 128.0f;
            // A tiny negative angle plus 128 can round to 128 itself; the clamp keeps the whole
            // part within 0 to 127.
            angle = std::clamp(angle, kLowestAngle, kHighestAngle);
            // The light level carries the cannon's angle here, so each cannon needs its own value
            // before its draw.
            SetLightAlpha(static_cast<uint8_t>(angle));
            GObj::DrawToScreen();
        }
        Brisk::DrawListElement::MoveBy(-shift, -shift, false);
    }
    SetLighting(wasLit, false);
    SetLightAlpha(lightLevel);
    SetFrame(static_cast<uint32_t>(std::max(0, frame)));
}

void GBiodome::Move()
{
    SpaceWorld* shots = Roles().world;
    // Past this test GObj::Move is not called, so an armed, open dome with cannons turns but does
    // not take the base class's step.
    if (armed_ == 0 || closed_ != 0 || cannonCount_ == 0 || shots == nullptr) {
        GObj::Move();
        return;
    }
    if (targetId_ == -1)
        return;
    GObj* player = Viewpoint() ? Viewpoint()->PlayerShip() : nullptr;
    GObj* target = (player != nullptr && player->GetId() == targetId_) ? player : shots->FindObjectById(targetId_, false, false);
    if (target == nullptr) {
        targetId_ = -1;
        return;
    }
    const float dt = State().stepTime;
    const float d = (target->GetPosition() - GetPosition()).Length();
    float base = 0.0f;
    float rate = 0.0f;
    SpinRatesFromBytes(levelA_, levelB_, base, rate);
    const float lead = RotationIncrement(kShotSpeed, d, base, rate);
    // The lead is used as a time: 0.5 with a target moving at 100 aims 50 ahead of it.
    const Brisk::Vector2 aim = target->GetPosition() + target->GetVelocity() * lead;
    // About one step in 64 draws a new aiming error between -0.075 and 0.08375, which is kept
    // until the next draw.
    if ((Brisk::SharedCRand().Next() & 63) == 0)
        aimJitter_ = static_cast<float>(Brisk::SharedCRand().Next() & 127) * 0.00125f - 0.075f;
    // For unit vectors the cross product is the sine of the angle between them; its sign picks the
    // way to turn. Inside the dead band of 0.02, about 1.1 degrees, the dome rests instead of
    // swinging back and forth.
    const float error = Brisk::Unit(aim - GetPosition()).Cross(State().direction) + aimJitter_;
    if (error < -kDeadBand)
        Rotate(dt * kTurnRate);
    else if (error > kDeadBand)
        Rotate(-dt * kTurnRate);
}

void GBiodome::AcquireTarget()
{
    SpaceWorld* shots = Roles().world;
    if (shots == nullptr)
        return;
    const uint32_t now = static_cast<uint32_t>(Brisk::GetTickMs());
    float best = kSightRange;
    int32_t bestId = -1;
    shots->Registry().ForEachListed(ShotList::Ships, [&](GObj& ship) {
        if (!IsHostileTo(&ship))
            return true;
        if (ship.Is(ObjectKind::OtherShip)) {
            const uint32_t last = ship.GetLastUpdateTime();
            // Unsigned subtraction survives the wrap of the 32-bit tick: now 5 and last 4294967291
            // give an age of 10.
            if (last == 0 || now - last > kRemoteStateAge)
                return true;
        }
        // The lowest score wins. A random draw of 0.5 takes a tenth of the sight range off, so a
        // ship at 1.05 times the range can still be chosen, and a farther ship can beat a nearer
        // one.
        const float score = (ship.GetPosition() - GetPosition()).Length() - Brisk::RandomFloat(false) * kSightRange * kScoreSpread;
        if (score < best) {
            best = score;
            bestId = ship.GetId();
        }
        return true;
    });
    // Stored even when no ship qualified, so -1 clears the previous target.
    targetId_ = bestId;
}
